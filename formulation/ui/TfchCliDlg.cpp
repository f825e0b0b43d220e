/*
 * Builds a client's record with four pages: master data, contacts, raw materials, and
 * formulations. Contacts and formulations are dependent grids that open their own record types,
 * prefilled with the client's id and name. On page changes, the page being left closes its dataset
 * and the page entered reopens it. The formulation commands (clone, update all, multi) save the
 * client first. Batch runs reload the formulation list even when they fail, and changes to
 * formulations mark the client as edited.
 */
#include "formulation/ui/TfchCliDlg.h"

#include "formulation/TfchCliCont.h"
#include "formulation/TfchForm.h"
#include "formulation/LoteFormulacoes.h"
#include "formulation/ui/DlgProgressoLote.h"
#include "formulation/ui/GrupoAjustePrecos.h"
#include "formulation/ui/TdlgCopiarForm.h"
#include "formulation/ui/TdlgMultiFormAct.h"
#include "formulation/ui/TdlgSolMicro.h"
#include "formulation/ui/TfchSelCliProdDlg.h"

#include "data/Formatacao.h"
#include "reports/ui/TdlgRptCliProd.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "data/dataset/ReabrirLocalizar.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/framework/CabecalhoGrupo.h"
#include "ui/framework/ControlesCadastro.h"
#include "ui/framework/ControlesFicha.h"
#include "ui/framework/GradeDependentes.h"
#include "ui/framework/MenuMarcarTodos.h"
#include "ui/framework/TNframeGridDep.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These two raw-material fields are shown as check columns, and each gets a mark-all menu.
const QStringList CamposMarcaveis{QStringLiteral("RELCLIPROD_SOLINT"), QStringLiteral("RELCLIPROD_OPC")};

TNBitBtn* botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new TNBitBtn(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumHeight(27);
    return b;
}

}  // namespace

TfchCliDlg::TfchCliDlg(const TNFichaTipo& tipo, TfchCli& ficha, QWidget* parent)
    : TNdlgFichaPags(tipo, ficha, parent), m_cli(ficha)
{
    setWindowTitle(TfchCliTipo::Caption);
    ds::DataSet* m = &mestre();
    const ControlesFicha c(pgMestre, m);
    edtNome = c.editor("edtNome", "CLI_NOME");
    memoObs = c.memo("memoObs", "CLI_OBS");
    auto* gbInfo = new QGroupBox(QStringLiteral("Informações de Cliente"), pgMestre);
    gbInfo->setObjectName(QStringLiteral("gbInfo"));
    gbInfo->setLayout(ControlesCadastro(gbInfo, m, QStringLiteral("CLI")));
    auto* l = new QVBoxLayout(pgMestre);
    l->setContentsMargins(12, 12, 12, 12);
    auto* nome = new QHBoxLayout;
    nome->addWidget(new QLabel(QStringLiteral("Nome do Cliente / Grupo"), pgMestre));
    nome->addWidget(edtNome, 1);
    l->addLayout(nome);
    l->addWidget(new QLabel(QStringLiteral("Observações"), pgMestre));
    l->addWidget(memoObs, 1);
    l->addWidget(gbInfo);

    pgCont = novaPagina(QStringLiteral("Contatos"));
    pgCont->setObjectName(QStringLiteral("pgCont"));
    frameCont = new TNframeGridDep(pgCont);
    frameCont->setDataSet(&ficha.contatos());
    (new QVBoxLayout(pgCont))->addWidget(frameCont);
    // Returns the master's Cli_Id and Cli_Nome so a new contact or formulation starts linked to
    // this client.
    const auto preset = [this] { return m_cli.valoresDe(QStringLiteral("Cli_Id; Cli_Nome")); };
    LigarDependentes(*frameCont, {[]() -> const TNFichaTipo* { return &TfchCliContTipo::instancia(); },
                                  QStringLiteral("CliCont_Id"),
                                  QStringLiteral("Cli_Id; Cli_Nome"),
                                  preset,
                                  QStringLiteral("CliCont_Id"),
                                  {}});

    criarPaginaMateriasPrimas();

    pgForm = novaPagina(QStringLiteral("Formulações"));
    pgForm->setObjectName(QStringLiteral("pgForm"));
    frameForm = new TNframeGridDep(pgForm);
    frameForm->setDataSet(&ficha.formulacoes());
    (new QVBoxLayout(pgForm))->addWidget(frameForm);
    criarComandosFormulacoes();
    // Unlike the contacts list, the formulations list gets a callback for each returned record,
    // which flags the client as changed.
    LigarDependentes(*frameForm, {[]() -> const TNFichaTipo* { return &TfchFormTipo::instancia(); },
                                  QStringLiteral("Form_Id"), QStringLiteral("Cli_Id; Cli_Nome"), preset,
                                  QStringLiteral("Form_Id"), [this](const TCadRet&) { formulacoesAlteradas(); }});
}

// Only a plain query result (faCon) is raised to faEdt; an insert or any other action already
// recorded is kept.
void TfchCliDlg::formulacoesAlteradas()
{
    // The client list shows the count of formulations.
    if (m_cli.CadRet.DBAction == faCon)
        m_cli.CadRet.DBAction = faEdt;
}

void TfchCliDlg::criarComandosFormulacoes()
{
    // A single progress dialog is created here and reused by every batch run.
    dlgProgresso = new DlgProgressoLote(this);
    // Takes one of the frame's spare command buttons, gives it text and a tooltip, shows it, and
    // runs the member function inside TratadorErros::executar.
    const auto comando = [this](TNBitBtn* b, const QString& texto, const QString& dica, void (TfchCliDlg::*f)()) {
        b->setText(texto);
        b->setToolTip(dica);
        b->setVisible(true);
        connect(b, &QPushButton::clicked, this, [this, f] { TratadorErros::executar([this, f] { (this->*f)(); }); });
    };
    comando(frameForm->btnCmd1, QStringLiteral("Clonar Formulação"), QString(), &TfchCliDlg::clonarFormulacao);
    comando(frameForm->btnCmd2, QStringLiteral("Atualizar Todas"),
            QStringLiteral("Atualiza todas as formulações com restrições e preços dos ingredientes e recalcula."),
            &TfchCliDlg::atualizarTodas);
    comando(frameForm->btnCmd3, QStringLiteral("Multi-Comandos"), QString(), &TfchCliDlg::multiComandos);
}

bool TfchCliDlg::gravarAntesDoLote()
{
    // gravarControles is passed as the saving step; a false result means the caller must stop.
    return m_cli.GravarAntesDeContinuar([this] { return gravarControles(); });
}

// Does nothing when the list is closed, empty, or the client could not be saved. A copy returns a
// nonzero id, so the list is reopened with faInc and that Form_Id. A cancelled copy returns 0, and
// the list is reopened with faCon and the client is not marked.
void TfchCliDlg::clonarFormulacao()
{
    ds::DataSet& forms = m_cli.formulacoes();
    if (!forms.active() || forms.isEmpty() || !gravarAntesDoLote())
        return;
    const int novo = TdlgCopiarForm::Exb(forms.fieldByName(QStringLiteral("FORM_ID")).asInteger(), this);
    const TCadRet ret{novo != 0 ? faInc : faCon, QString(), QVariant(), QStringLiteral("Form_Id"), novo};
    ReabrirLocalizar(forms, ret);
    if (novo != 0)
        formulacoesAlteradas();
}

void TfchCliDlg::executarLote(const std::function<void(LoteFormulacoes&)>& lote)
{
    // The batch uses the global data module and reports through the shared progress dialog.
    LoteFormulacoes l(*Tdtm::instancia(), *dlgProgresso);
    const auto recarregar = [this] {
        m_cli.abrirFormulacoes();
        formulacoesAlteradas();
    };
    // On failure, the list is reloaded and the client marked before the exception is rethrown to
    // the command wrapper that reports it.
    try {
        lote(l);
    } catch (...) {
        recarregar();
        throw;
    }
    recarregar();
}

void TfchCliDlg::atualizarTodas()
{
    if (!gravarAntesDoLote())
        return;
    executarLote([this](LoteFormulacoes& l) { l.AtualizarTodas(m_cli.CliId()); });
}

void TfchCliDlg::multiComandos()
{
    if (!gravarAntesDoLote())
        return;
    // par is filled by the dialog; the batch runs only when that dialog returns true.
    TPar_MultiFormAct par;
    if (!TdlgMultiFormAct::Exb(m_cli.CliId(), par, this))
        return;
    // par is captured by reference; executarLote runs the batch synchronously, before par leaves
    // scope.
    executarLote([&par](LoteFormulacoes& l) { l.MultiComandos(par); });
}

void TfchCliDlg::criarPaginaMateriasPrimas()
{
    pgProd = novaPagina(QStringLiteral("Matérias Primas"));
    pgProd->setObjectName(QStringLiteral("pgProd"));

    // The price-adjustment group is bound to the master using the "CLI" prefix, and the select
    // button goes on its row.
    gbAjustePrecos = new GrupoAjustePrecos(mestre(), "CLI", pgProd);
    btnSelProd = botao("btnSelProd", QStringLiteral("Selecionar Matérias Primas"), gbAjustePrecos);
    connect(btnSelProd, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { m_cli.SelecionarMateriasPrimas(&TfchSelCliProdDlg::exb); }); });
    gbAjustePrecos->linha->addWidget(btnSelProd);

    auto* splitter = new QSplitter(Qt::Horizontal, pgProd);
    auto* gbSel = new QGroupBox(QStringLiteral("Matérias Primas selecionadas"), splitter);
    grdCliProd = new TNDBGrid(gbSel);
    grdCliProd->setObjectName(QStringLiteral("grdCliProd"));
    grdCliProd->setTitleSort(false);
    grdCliProd->setDataSet(&m_cli.materiasPrimas());
    LigarListaAgrupada(*grdCliProd);
    // A mark-all choice sets the whole column through m_cli.MarcarTodos, with errors routed
    // through TratadorErros.
    m_marcar = new MenuMarcarTodos(*grdCliProd, CamposMarcaveis, [this](const QString& campo, bool valor) {
        TratadorErros::executar([&] { m_cli.MarcarTodos(campo, valor); });
    });
    (new QVBoxLayout(gbSel))->addWidget(grdCliProd);
    auto* gbComp = new QGroupBox(QStringLiteral("Composição"), splitter);
    grdComposicao = new TNDBGrid(gbComp);
    grdComposicao->setObjectName(QStringLiteral("grdComposicao"));
    grdComposicao->setTitleSort(false);
    grdComposicao->setDataSet(&m_cli.composicao());
    (new QVBoxLayout(gbComp))->addWidget(grdComposicao);
    gbComp->setMinimumWidth(200);
    splitter->setStretchFactor(0, 1);
    // The splitter starts at 760/220. Extra width goes to the selected raw materials, while the
    // composition panel keeps at least 200.
    splitter->setSizes({760, 220});

    btnSolMicro = botao("btnSolMicro", QStringLiteral("Procurar Soluções de Micronutrientes"), pgProd);
    btnNovaProd = botao("btnNovaProd", QStringLiteral("Nova Matéria-Prima"), pgProd);
    btnRptCliProd = botao("btnRptCliProd", QStringLiteral("Matérias-Primas"), pgProd);
    connect(btnRptCliProd, &QPushButton::clicked, this, [this] { TdlgRptCliProd::Exb(m_cli.CliId(), this); });
    connect(btnSolMicro, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { solucaoMicronutrientes(); }); });
    // The button appears only when a record type named TfchProd is registered; novaMateriaPrima
    // checks this again.
    btnNovaProd->setVisible(TNFichaTipo::registrado(QStringLiteral("TfchProd")) != nullptr);
    connect(btnNovaProd, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { novaMateriaPrima(); }); });
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(btnSolMicro);
    baixo->addWidget(btnNovaProd);
    baixo->addStretch(1);
    baixo->addWidget(btnRptCliProd);

    auto* l = new QVBoxLayout(pgProd);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(gbAjustePrecos);
    l->addWidget(splitter, 1);
    l->addLayout(baixo);
}

QMenu* TfchCliDlg::menuMarcar(const QString& campo)
{
    return m_marcar->menu(campo);
}

void TfchCliDlg::novaMateriaPrima()
{
    const TNFichaTipo* prod = TNFichaTipo::registrado(QStringLiteral("TfchProd"));
    if (!prod)
        return;
    // Opens the product record modally for an insert. Anything other than a completed insert
    // leaves the list as it was.
    const TCadRet ret = prod->exbModalProp(faInc, QString(), QVariant(), QString(), QVariant(),
                                           QStringLiteral("Prod_Id"), Tdtm::DicPadrao());
    if (ret.DBAction != faInc)
        return;
    // The list is closed while the new product (its id read from ret.FieldValues) is linked to the
    // client, then reopened so the new row shows.
    m_cli.fecharMateriasPrimas();
    Tdtm::instancia()->CP_Prod_CliProd(ret.FieldValues.toInt(), m_cli.CliId());
    m_cli.abrirMateriasPrimas();
}

void TfchCliDlg::solucaoMicronutrientes()
{
    // Closed meanwhile, so the raw materials linked there show up.
    m_cli.fecharMateriasPrimas();
    const auto reabrir = [this] {
        m_cli.abrirMateriasPrimas();
        m_cli.abrirComposicao();
    };
    // Both lists are reopened whether the dialog closes normally or throws; the exception is then
    // passed on.
    try {
        TdlgSolMicro::Exb(m_cli.CliId(), this);
    } catch (...) {
        reabrir();
        throw;
    }
    reabrir();
}

// Leaving the master page needs the base check and a confirmed save of a pending insert. The other
// pages close their datasets and always allow leaving.
bool TfchCliDlg::podeSairDaPagina(int pagina)
{
    if (pagina == 0)
        return TNdlgFichaPags::podeSairDaPagina(0) && ConfirmSaveInsert();
    if (pagina == pgc->indexOf(pgProd)) {
        // A value typed there is saved first; one refused keeps the user on it.
        m_cli.fecharMateriasPrimas();
    } else if (pagina == pgc->indexOf(pgCont)) {
        m_cli.contatos().close();
    } else if (pagina == pgc->indexOf(pgForm)) {
        m_cli.formulacoes().close();
    }
    return true;
}

// Reopens the entered page's datasets. On the raw-material page, the check columns and the
// currency pick list are reapplied after every reopen.
void TfchCliDlg::aoEntrarNaPagina(int pagina)
{
    if (pagina == pgc->indexOf(pgCont)) {
        m_cli.abrirContatos();
    } else if (pagina == pgc->indexOf(pgForm)) {
        m_cli.abrirFormulacoes();
    } else if (pagina == pgc->indexOf(pgProd)) {
        m_cli.abrirMateriasPrimas();
        m_cli.abrirComposicao();
        ds::DataSetModel* gm = grdCliProd->modelo();
        for (const QString& campo : CamposMarcaveis)
            gm->setCheckColumn(gm->columnOf(campo), true);
        grdCliProd->setPickList(m_cli.materiasPrimas().fieldByName(QStringLiteral("RELCLIPROD_MOEDA")).index(),
                                NomeMoeda);
    }
}
