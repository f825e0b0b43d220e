#pragma once

#include <QWidget>

// The program's name drawn large in the middle of the client area.
class LogoKavenor : public QWidget {
    Q_OBJECT

public:
    explicit LogoKavenor(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
