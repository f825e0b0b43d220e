/*
 * Dialog that clones a formulation. It owns a CopiaFormulacao built for the source id, shows the
 * source client and name read-only, and offers a destination client list loaded from Cli, with the
 * source name prefilled. accept writes the chosen client and name into the copy's destination
 * dataset and runs Copiar. Exb wraps the whole exchange and returns the new id.
 */
#include "formulation/ui/TdlgCopiarForm.h"

#include "formulation/CopiaFormulacao.h"

#include "data/EUserException.h"
#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/Field.h"
#include "data/firebird/FbQuery.h"
#include "ui/framework/Tfm2btnHorz.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString TdlgCopiarForm::Caption = QStringLiteral("Clonar Formulação");

TdlgCopiarForm::TdlgCopiarForm(int origFormId, QWidget* parent)
    : QDialog(parent), m_copia(std::make_unique<CopiaFormulacao>(*Tdtm::instancia(), origFormId))
{
    setObjectName(QStringLiteral("dlgCopiarForm"));
    setWindowTitle(Caption);
    setMinimumWidth(420);

    const auto linha = [](const char* nome, QWidget* pai) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    auto* gOrig = new QGroupBox(QStringLiteral("Campos na Origem"), this);
    edtCliOrig = linha("edtCliOrig", gOrig);
    edtNomeOrig = linha("edtNomeOrig", gOrig);
    for (QLineEdit* e : {edtCliOrig, edtNomeOrig})
        e->setReadOnly(true);
    edtCliOrig->setText(m_copia->origCliNome());
    edtNomeOrig->setText(m_copia->origFormNome());
    auto* fOrig = new QFormLayout(gOrig);
    fOrig->addRow(QStringLiteral("Cliente"), edtCliOrig);
    fOrig->addRow(QStringLiteral("Nome da Formulação"), edtNomeOrig);

    auto* gDest = new QGroupBox(QStringLiteral("Campos Destino"), this);
    cboCliDest = new QComboBox(gDest);
    cboCliDest->setObjectName(QStringLiteral("cboCliDest"));
    // Each entry's data is its Cli_Id, which lets findData preselect the source client and lets
    // accept read the chosen id. Entries are sorted by client name.
    Tdtm::instancia()->executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select Cli_Id, Cli_Nome from Cli order by Cli_Nome"));
        q.open();
        while (q.next())
            cboCliDest->addItem(q.value(1).toString(), q.value(0));
    });
    // If the source client is not in the list, findData gives -1 and the combo starts with no
    // selection.
    cboCliDest->setCurrentIndex(cboCliDest->findData(m_copia->origCliId()));
    edtNomeDest = linha("edtNomeDest", gDest);
    // Names longer than 50 characters cannot be typed.
    edtNomeDest->setMaxLength(50);
    edtNomeDest->setText(m_copia->origFormNome());
    auto* fDest = new QFormLayout(gDest);
    fDest->addRow(QStringLiteral("Cliente"), cboCliDest);
    fDest->addRow(QStringLiteral("Nome da Formulação"), edtNomeDest);

    auto* botoes = new Tfm2btnHorz(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(gOrig);
    l->addWidget(gDest);
    l->addWidget(botoes);
}

TdlgCopiarForm::~TdlgCopiarForm() = default;

void TdlgCopiarForm::accept()
{
    ds::DataSet& d = m_copia->destino();
    try {
        // edit is called only from Browse. In any other state the fields are written as they
        // stand.
        if (d.state() == ds::DataSetState::Browse)
            d.edit();
        d.fieldByName(QStringLiteral("CLI_ID")).setValue(cboCliDest->currentData());
        d.fieldByName(QStringLiteral("FORM_NOME")).setValue(edtNomeDest->text());
        // m_novo changes only when Copiar returns. On an EUserException it keeps its previous
        // value and the dialog does not close.
        m_novo = m_copia->Copiar();
    } catch (const EUserException& e) {
        Tdtm::instancia()->interacao().erro(e.mensagem());
        return;  // stays open for another name or client
    }
    QDialog::accept();
}

int TdlgCopiarForm::Exb(int origFormId, QWidget* parent)
{
    TdlgCopiarForm dlg(origFormId, parent);
    // A cancelled dialog yields 0, matching NovoFormId before any copy.
    return dlg.exec() == QDialog::Accepted ? dlg.NovoFormId() : 0;
}
