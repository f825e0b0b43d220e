#pragma once

#include <QWidget>

class QFrame;
class QPushButton;

// OK and Cancel under a line, placed symmetrically about the centre. OK
// accepts the dialog it sits in (which may still refuse), Cancel rejects it.
class Tfm2btnHorz : public QWidget {
    Q_OBJECT

public:
    explicit Tfm2btnHorz(QWidget* parent = nullptr);

    // Gap between each button and the centre line.
    static constexpr int Afastamento = 60;

    QFrame* linha;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void posicionar();
};
