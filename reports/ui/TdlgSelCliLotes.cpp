/*
 * A multi-selection dialog that picks one client first and then ticks some of that client's
 * formulations. The client list is loaded in the constructor. Each change of client reloads the
 * formulation list through the base class's Abrir. formatarCampos labels the columns and prepares
 * a filter for up-to-date rows, which the checkbox turns on and off. done refuses OK without a
 * client or a ticked formulation. Exb reads the choices back after an accepted exec.
 */
#include "reports/ui/TdlgSelCliLotes.h"

#include "data/Formatacao.h"
#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/Field.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBLookupComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The subquery counts each client's formulations for the "Soluções" column; the rows are ordered
// by client name.
const QString SqlCli = QStringLiteral("select C.Cli_Id, C.Cli_Nome,\n"
                                      "  (select count(*) from Form F where F.Cli_Id = C.Cli_Id) as Solucoes\n"
                                      "from Cli C\n"
                                      "order by C.Cli_Nome");

// The id is a number taken from the client list, never typed text.
QString sqlSolucoes(int cliId)
{
    return QStringLiteral("select Form_Id, Form_Nome, Form_OtimizStatus, Form_Tipo\n"
                          "from Form\n"
                          "where Cli_Id = %1\n"
                          "order by Form_Nome")
        .arg(cliId);
}

// The handler keeps a reference to textos, so the list passed in must outlive the field that uses
// it.
void mostrarTextos(ds::Field& f, const QStringList& textos)
{
    f.onGetText = [&textos](const ds::Field& campo, QString& texto, bool) {
        texto = TextoDoIndice(campo.value(), textos);
    };
}

}  // namespace

// sdCli is opened in the constructor, so an error from the client query escapes the constructor
// and no dialog is built.
TdlgSelCliLotes::TdlgSelCliLotes(QWidget* parent)
    : TNdlgListaMultiSel(parent), sdCli(std::make_unique<TNSimpleDataSet>(Tdtm::instancia()->sqlCon()))
{
    setObjectName(QStringLiteral("dlgSelCliLotes"));
    setWindowTitle(QStringLiteral("Seleção de Cliente e Soluções"));

    sdCli->setCommandText(SqlCli);
    sdCli->open();
    sdCli->fieldByName(QStringLiteral("CLI_ID")).setVisible(false);
    sdCli->fieldByName(QStringLiteral("CLI_NOME")).setDisplayLabel(QStringLiteral("Cliente / Grupo de Soluções"));
    sdCli->fieldByName(QStringLiteral("SOLUCOES")).setDisplayLabel(QStringLiteral("Soluções"));

    lkpCli = new TNDBLookupComboBox(this);
    lkpCli->setObjectName(QStringLiteral("lkpCli"));
    lkpCli->setGridDataSource(sdCli.get());
    lkpCli->setGridKeyField(QStringLiteral("CLI_ID"));
    lkpCli->setGridTextField(QStringLiteral("CLI_NOME"));
    lkpCli->setSomenteLista(true);
    // Each change of client reloads the list; an error in that load goes through
    // TratadorErros::executar instead of leaving the handler.
    lkpCli->OnChange = [this] { TratadorErros::executar([this] { carregarSolucoes(); }); };
    chkAtualizadas = new QCheckBox(QStringLiteral("exibir só atualizadas"), this);
    chkAtualizadas->setObjectName(QStringLiteral("chkAtualizadas"));
    // The filter is toggled only while the list is open; formatarCampos applies the checkbox's
    // current state when a list opens.
    connect(chkAtualizadas, &QCheckBox::toggled, this, [this](bool so) {
        if (cdsMestre->active())
            cdsMestre->setFiltered(so);
    });

    auto* topo = new QWidget(this);
    auto* f = new QFormLayout(topo);
    f->setContentsMargins(0, 0, 0, 0);
    f->addRow(QStringLiteral("Cliente / Grupo de Soluções"), lkpCli);
    f->addRow(QString(), chkAtualizadas);
    // The client row is inserted at index 0, above what the base class's layout already holds.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, topo);
    setMinimumWidth(480);
    resize(480, 460);
}

TdlgSelCliLotes::~TdlgSelCliLotes() = default;

int TdlgSelCliLotes::cliId() const
{
    const QVariant v = lkpCli->keyValue();
    // No chosen key gives 0, which the rest of the class reads as "no client".
    return v.isNull() ? 0 : v.toInt();
}

QString TdlgSelCliLotes::cliNome() const
{
    return lkpCli->keyText();
}

void TdlgSelCliLotes::carregarSolucoes()
{
    // Clearing the client closes the formulation list instead of querying with id 0.
    if (cliId() == 0) {
        cdsMestre->close();
        return;
    }
    // The id inserted into the SQL comes from cliId(), which is always an int.
    Abrir(Tdtm::instancia()->sqlCon(), windowTitle(), sqlSolucoes(cliId()), nullptr);
    // The list's columns arrive with the client: the window widens to show them.
    if (isVisible())
        resize(std::max(width(), larguraAjustada()), height());
}

void TdlgSelCliLotes::formatarCampos()
{
    cdsMestre->fieldByName(QStringLiteral("FORM_ID")).setVisible(false);
    ds::Field& nome = cdsMestre->fieldByName(QStringLiteral("FORM_NOME"));
    nome.setDisplayLabel(QStringLiteral("Solução"));
    nome.setDisplayWidth(50);
    ds::Field& status = cdsMestre->fieldByName(QStringLiteral("FORM_OTIMIZSTATUS"));
    status.setDisplayLabel(QStringLiteral("Otimiz"));
    mostrarTextos(status, TextoOtimizStatus);
    ds::Field& tipo = cdsMestre->fieldByName(QStringLiteral("FORM_TIPO"));
    tipo.setDisplayLabel(QStringLiteral("Tipo"));
    mostrarTextos(tipo, TextoTipForm);
    // The filter expression is always set, but it is enabled only when "exibir só atualizadas" is
    // ticked.
    cdsMestre->setFilter(QStringLiteral("FORM_OTIMIZSTATUS = 1"));
    cdsMestre->setFiltered(chkAtualizadas->isChecked());
}

void TdlgSelCliLotes::done(int resultado)
{
    if (resultado == QDialog::Accepted) {
        Interacao& i = Tdtm::instancia()->interacao();
        // Each refusal returns before the base done, so the dialog stays open after the message.
        if (cliId() == 0) {
            i.informar(QStringLiteral("Selecione um Cliente / Grupo de Soluções para continuar."));
            return;
        }
        QVector<int> ids;
        QString nomes;
        // The ids are collected here only to test for an empty selection; Exb collects them again
        // after exec returns.
        ColetarSelecionados(QStringLiteral("FORM_ID"), QStringLiteral("FORM_NOME"), ids, nomes);
        if (ids.isEmpty()) {
            i.informar(QStringLiteral("Selecione alguma Solução para continuar."));
            return;
        }
    }
    TNdlgListaMultiSel::done(resultado);
}

bool TdlgSelCliLotes::Exb(const QString& Caption, int& Cli_Id, QVector<int>& vetForm_Id, QString& vetForm_Nome,
                          QString& Cli_Nome, QWidget* parent)
{
    // With no parent given, the active window becomes the parent.
    TdlgSelCliLotes dlg(parent ? parent : QApplication::activeWindow());
    dlg.setWindowTitle(Caption);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    Cli_Id = dlg.cliId();
    Cli_Nome = dlg.cliNome();
    dlg.ColetarSelecionados(QStringLiteral("FORM_ID"), QStringLiteral("FORM_NOME"), vetForm_Id, vetForm_Nome);
    return true;
}
