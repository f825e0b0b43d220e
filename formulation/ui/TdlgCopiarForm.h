#pragma once

#include <QDialog>

#include <memory>

class CopiaFormulacao;
class QComboBox;
class QLineEdit;

// "Clonar Formulação": the copy of one formulation to a client (the same or
// another) under a name that client does not use yet.
class TdlgCopiarForm : public QDialog {
    Q_OBJECT

public:
    TdlgCopiarForm(int origFormId, QWidget* parent = nullptr);
    ~TdlgCopiarForm() override;

    // The new formulation's id, or 0 when nothing was copied.
    static int Exb(int origFormId, QWidget* parent = nullptr);

    int NovoFormId() const { return m_novo; }
    void accept() override;

    static const QString Caption;

    QLineEdit* edtCliOrig;
    QLineEdit* edtNomeOrig;
    QComboBox* cboCliDest;
    QLineEdit* edtNomeDest;

private:
    std::unique_ptr<CopiaFormulacao> m_copia;
    int m_novo = 0;
};
