#pragma once

#include <QDialog>
#include <QList>

class TfmParam;
class Tfm2btnHorz;
class QVBoxLayout;

// Base of the dialogs that collect optional parameters: hosts place their
// parameter frames in pnlParams and check them before accepting.
class TdlgParam : public QDialog {
    Q_OBJECT

public:
    explicit TdlgParam(QWidget* parent = nullptr);

    // Check of each frame in order; false at the first that fails.
    static bool Check_fmParams(const QList<TfmParam*>& fmParams);

    QWidget* pnlParams;
    QVBoxLayout* layoutParams;
    Tfm2btnHorz* fm2btnHorz1;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void centrarVertical();
};
