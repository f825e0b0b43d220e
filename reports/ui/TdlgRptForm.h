#pragma once

#include <QDialog>
#include <QVector>

class QTabWidget;
class TNBitBtn;
class TframeSelForm;

// The choice of the formulations of the analytical report: formulations
// under their clients, each with a tick box.
class TdlgRptForm : public QDialog {
    Q_OBJECT

public:
    explicit TdlgRptForm(QWidget* parent = nullptr);

    // Shows the dialog; on OK the report of the ticked formulations.
    static void Exb(QWidget* parent = nullptr);
    // The report of these formulations in the viewer (the formulation
    // window's "Analítico" passes its own).
    static void exbRelatorio(const QVector<int>& vetForm);

    QVector<int> vetSelForm;

    QTabWidget* pgc;
    TframeSelForm* frameSelForm;
    TNBitBtn* btnCancelar;
    TNBitBtn* btnSelTudo;
    TNBitBtn* btnLimparSel;
    TNBitBtn* btnInvSel;
    TNBitBtn* btnOk;

    void done(int resultado) override;

protected:
    // The same choice for another report, under its caption.
    TdlgRptForm(const QString& caption, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
};
