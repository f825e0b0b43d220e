#pragma once

#include <QSplitterHandle>

class TNSplitter;

// The handle of a TNSplitter: painted by the splitter's rules.
class TNSplitterHandle : public QSplitterHandle {
    Q_OBJECT

public:
    TNSplitterHandle(Qt::Orientation orientation, TNSplitter* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TNSplitter* m_splitter;
};
