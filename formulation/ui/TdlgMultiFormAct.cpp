/*
 * Parameter dialog for a batch action over one client's formulations. It has three collapsible
 * groups: field changes (optional raw materials, integer solution, nutrient tolerance) with "apply
 * to ingredients" boxes, a mandatory multi-selection of formulations, and the "update raw
 * materials" and "optimise" actions. accept validates the fields and, when updating raw materials
 * would override an applied field, asks for confirmation. Parametros packs the choices into a
 * TPar_MultiFormAct, and Exb returns them only after OK.
 */
#include "formulation/ui/TdlgMultiFormAct.h"

#include "data/Formatacao.h"
#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "ui/framework/Tfm2btnHorz.h"
#include "ui/framework/TfmParam_DBMultiSel.h"
#include "ui/framework/TfmParam_EnumComboBox_editNum.h"
#include "ui/framework/TNdlgListaMultiSel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

const QString TdlgMultiFormAct::Caption = QStringLiteral("Alteração em várias Formulações");
const QString TdlgMultiFormAct::MsgSobreposicao = QStringLiteral(
    "A opção de Atualizar Matérias-Primas está ativada junto com alguma das opções de Aplicar nos Ingredientes as "
    "alterações de Solução de Inteiros ou de Ingredientes Opcionais. As definições de Solução de Inteiros e "
    "Ingredientes Opcionais nas Matérias-Primas do Cliente iram sobrepor as definições da janela. \n"
    "Deseja continuar?");

namespace {

// Creates a checkable group that starts checked and has its own layout, which campo and caixa fill
// through layout(). Unchecking it hides its direct child widgets, and checking shows them again.
QGroupBox* grupo(const QString& titulo, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setCheckable(true);  // collapsible: unchecking hides the contents
    g->setChecked(true);
    new QVBoxLayout(g);
    QObject::connect(g, &QGroupBox::toggled, g, [g](bool aberto) {
        for (QWidget* w : g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            w->setVisible(aberto);
    });
    return g;
}

// Creates a parameter frame of type Fm in the group's layout. Fm must provide chkAtivo, lblEnum
// and setNomeParametro.
template <typename Fm> Fm* campo(const char* nome, const QString& titulo, QGroupBox* g)
{
    auto* fm = new Fm(g);
    fm->setObjectName(QLatin1String(nome));
    fm->chkAtivo->setText(QStringLiteral("Alterar Campo"));
    fm->setNomeParametro(titulo);
    fm->lblEnum->setText(titulo);
    g->layout()->addWidget(fm);
    return fm;
}

// Every check box made here starts checked and is appended to the parent's layout.
QCheckBox* caixa(const char* nome, const QString& texto, QWidget* pai)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(true);
    pai->layout()->addWidget(c);
    return c;
}

}  // namespace

TdlgMultiFormAct::TdlgMultiFormAct(int cliId, QWidget* parent) : TdlgParam(parent), Cli_Id(cliId)
{
    setObjectName(QStringLiteral("dlgMultiFormAct"));
    setWindowTitle(Caption);

    QGroupBox* gCampos = grupo(QStringLiteral("Alterar Campos"), pnlParams);
    fmPar_Opc = campo<TfmParam_EnumComboBox>("fmPar_Opc", QStringLiteral("Matérias-Primas Opcionais"), gCampos);
    chkPar_Opc_MatPrm = caixa("chkPar_Opc_MatPrm", QStringLiteral("Aplicar nos Ingredientes"), gCampos);
    fmPar_SolInt = campo<TfmParam_EnumComboBox>("fmPar_SolInt", QStringLiteral("Solução de Inteiros"), gCampos);
    chkPar_SolInt_MatPrm = caixa("chkPar_SolInt_MatPrm", QStringLiteral("Aplicar nos Ingredientes"), gCampos);
    fmPar_TolNutr =
        campo<TfmParam_EnumComboBox_editNum>("fmPar_TolNutr", QStringLiteral("Tolerância de Nutrientes"), gCampos);
    fmPar_TolNutr->lblNum->setText(QStringLiteral("Mínimo para Máximo"));
    // The cast gives the braced list a single element type. All three combos then get the
    // BoolTexto choices.
    for (TfmParam_EnumComboBox* fm : {fmPar_Opc, fmPar_SolInt, static_cast<TfmParam_EnumComboBox*>(fmPar_TolNutr)})
        fm->cboEnum->addItems(BoolTexto);
    // Each box follows its field's activation.
    const auto seguir = [](TfmParam* fm, QCheckBox* c) {
        // Each "apply to ingredients" box starts disabled. After that, it is enabled or disabled
        // with each toggle of its field's chkAtivo.
        c->setEnabled(false);
        connect(fm->chkAtivo, &QCheckBox::toggled, c, &QWidget::setEnabled);
    };
    seguir(fmPar_Opc, chkPar_Opc_MatPrm);
    seguir(fmPar_SolInt, chkPar_SolInt_MatPrm);

    QGroupBox* gForms = grupo(QStringLiteral("Selecione as Formulações"), pnlParams);
    fmPar_Forms = new TfmParam_DBMultiSel(gForms);
    fmPar_Forms->setObjectName(QStringLiteral("fmPar_Forms"));
    fmPar_Forms->chkAtivo->setText(QStringLiteral("Formulações"));
    fmPar_Forms->lblParam->setText(QStringLiteral("Formulações"));
    fmPar_Forms->setObrig(true);
    gForms->layout()->addWidget(fmPar_Forms);
    connect(fmPar_Forms->btnSel, &QToolButton::clicked, this, &TdlgMultiFormAct::SelecionarFormulacoes);

    QGroupBox* gOutras = grupo(QStringLiteral("Outras Ações"), pnlParams);
    chkAtualizar_Prod = caixa("chkAtualizar_Prod", QStringLiteral("Atualizar Matérias-Primas"), gOutras);
    chkOtimizar = caixa("chkOtimizar", QStringLiteral("Otimizar"), gOutras);

    for (QGroupBox* g : {gCampos, gForms, gOutras})
        layoutParams->addWidget(g);
}

void TdlgMultiFormAct::SelecionarFormulacoes()
{
    // Cli_Id is an integer of this dialog, never typed text.
    const QString sql =
        QStringLiteral("select F.Form_Id, F.Form_Nome, F.Form_DHUA, F.Form_OtimizStatus, F.Form_Tipo, "
                       "F.Form_CliProdAtual, F.Form_CliProdTodos, F.Form_Custo, F.Form_Preco, U.Usr_Nome "
                       "from Form F left join Usr U on (U.Usr_Id = F.Usr_Id) where F.Cli_Id = %1 order by F.Form_Nome")
            .arg(Cli_Id);
    // The current selection seeds the list dialog. It is replaced only when the dialog returns
    // true, so a cancel keeps the previous choice.
    QVector<int> ids = fmPar_Forms->vet_Id;
    QString texto = fmPar_Forms->Texto;
    if (TNdlgListaMultiSel::Exb(Tdtm::instancia()->sqlCon(), QStringLiteral("Selecione as Formulações"), sql,
                                QStringLiteral("Form_Id"), QStringLiteral("Form_Nome"), nullptr, ids, texto))
        fmPar_Forms->DefinirSelecao(ids, texto);
}

TPar_MultiFormAct TdlgMultiFormAct::Parametros() const
{
    TPar_MultiFormAct par;
    par.Forms = TftArrayInteger{true, fmPar_Forms->vet_Id};
    par.SolInt = fmPar_SolInt->Filtro(BoolTexto, 0);
    par.Opc = fmPar_Opc->Filtro(BoolTexto, 0);
    par.TolNutr = fmPar_TolNutr->Filtro(BoolTexto, 0);
    // An empty number leaves TolNutr_MinMax at its default. Any other text is taken through
    // Numero().
    if (!fmPar_TolNutr->edtNum->text().trimmed().isEmpty())
        par.TolNutr_MinMax = fmPar_TolNutr->Numero();
    par.Atualizar_Prod = chkAtualizar_Prod->isChecked();
    par.Otimizar = chkOtimizar->isChecked();
    par.SolInt_MatPrm = chkPar_SolInt_MatPrm->isChecked();
    par.Opc_MatPrm = chkPar_Opc_MatPrm->isChecked();
    return par;
}

void TdlgMultiFormAct::accept()
{
    // A failing check on the mandatory formulation list or either combo stops here, and the dialog
    // stays open.
    if (!Check_fmParams({fmPar_Forms, fmPar_SolInt, fmPar_Opc}))
        return;
    // The number is read only when the field changes; an unreadable one would be lost silently.
    if (!fmPar_TolNutr->Check())
        return;
    // For example, with the raw-material update checked and the integer-solution field active with
    // its box checked, the question is asked. If neither active field has its box checked, no
    // question is asked.
    const bool sobrepoe = chkAtualizar_Prod->isChecked()
                          && ((fmPar_SolInt->Ativo() && chkPar_SolInt_MatPrm->isChecked())
                              || (fmPar_Opc->Ativo() && chkPar_Opc_MatPrm->isChecked()));
    if (sobrepoe && Tdtm::instancia()->interacao().perguntar(MsgSobreposicao) != Interacao::Resposta::Sim)
        return;
    TdlgParam::accept();
}

bool TdlgMultiFormAct::Exb(int cliId, TPar_MultiFormAct& par, QWidget* parent)
{
    // par is reset first, so a cancelled dialog leaves the caller with default parameters.
    par = TPar_MultiFormAct{};
    TdlgMultiFormAct dlg(cliId, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    par = dlg.Parametros();
    return true;
}
