/*
 * Builds a formulation's record dialog. The master page is built here, and four page widgets
 * (nutrients, raw materials, results, sensitivity) share the same TfchForm; each opens its data
 * when entered and closes it when left. Three commands go on the button bar: optimize, and two
 * library commands that first update the ingredients and then recalculate. Signals from the master
 * dataset keep the caption, the cost and price labels, and the results page current. Optimization
 * hooks AoGravarSolucao for the length of the run, and the destructor clears that hook.
 */
#include "formulation/ui/TfchFormDlg.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/TfchCli.h"
#include "formulation/ui/PaginaMateriasPrimasForm.h"
#include "formulation/ui/PaginaNutrientesForm.h"
#include "formulation/ui/PaginaResultadosForm.h"
#include "formulation/ui/PaginaSensibilidadeForm.h"

#include "data/Formatacao.h"
#include "data/Interacao.h"
#include "data/dataset/Field.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBCheckBox.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/framework/ControlesFicha.h"
#include "ui/framework/CursorEspera.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

// Labels sit right-aligned against their boxes in the grid layout.
QLabel* rotulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

TfchFormDlg::TfchFormDlg(const TNFichaTipo& tipo, TfchForm& ficha, QWidget* parent)
    : TNdlgFichaPags(tipo, ficha, parent), m_form(ficha)
{
    // Tab 0 is the base class's master page; only its title is changed here.
    pgc->setTabText(0, QStringLiteral("Formulação"));
    criarPaginaMestre();
    pgNutr = new PaginaNutrientesForm(ficha, pgc);
    pgc->addTab(pgNutr, QStringLiteral("Nutrientes Requeridos"));
    pgProd = new PaginaMateriasPrimasForm(ficha, pgc);
    pgc->addTab(pgProd, QStringLiteral("Matérias-Primas"));
    pgResultados = new PaginaResultadosForm(ficha, pgc);
    pgc->addTab(pgResultados, QStringLiteral("Resultados"));
    // Choosing a requirement on the results page jumps to its row on the nutrients or
    // raw-materials page.
    connect(pgResultados, &PaginaResultadosForm::requisitoEscolhido, this, &TfchFormDlg::irParaRequisito);
    pgSensibilidade = new PaginaSensibilidadeForm(ficha, pgc);
    pgc->addTab(pgSensibilidade, QStringLiteral("Análise de Sensibilidade"));

    // Left of Ok, Cancelar and Aplicar, in this order.
    btnOtimizar = novoComando("btnOtimizar", QStringLiteral("Otimizar"), &TfchFormDlg::otimizar);
    btnAtualizarBiblio =
        novoComando("btnAtualizarBiblio", QStringLiteral("Atualizar Biblioteca"), &TfchFormDlg::atualizarBiblioteca);
    btnImportarBiblio = novoComando("btnImportarBiblio", QStringLiteral("Importar Biblioteca do Cliente"),
                                    &TfchFormDlg::importarBiblioteca);
    // A formulation shown for reading is not changed from here.
    for (TNBitBtn* b : {btnOtimizar, btnAtualizarBiblio, btnImportarBiblio})
        b->setEnabled(ficha.mestre().autoEdit());

    ds::DataSet& m = ficha.mestre();
    // State, record and layout changes all refresh the caption, the cost and price labels, and the
    // results page.
    connect(&m, &ds::DataSet::stateChanged, this, &TfchFormDlg::atualizarCaption);
    connect(&m, &ds::DataSet::recordChanged, this, &TfchFormDlg::atualizarCaption);
    connect(&m, &ds::DataSet::layoutReset, this, &TfchFormDlg::atualizarCaption);
    atualizarCaption();
}

TfchFormDlg::~TfchFormDlg()
{
    // The record object takes a reference and may outlive the dialog, so no callback that captures
    // this dialog is left behind.
    m_form.AoGravarSolucao = nullptr;
}

QSize TfchFormDlg::sizeHint() const
{
    return QSize(1220, 680);
}

void TfchFormDlg::criarPaginaMestre()
{
    ds::DataSet* m = &mestre();
    QWidget* p = pgMestre;
    const ControlesFicha c(p, m);
    // Each lookup shows names from the record's list and stores the id; the callback opens that
    // list when needed.
    lkpCli = c.lookup("lkpCli", "CLI_ID", "CLI_NOME", m_form.ListaClientes(), [this] { m_form.AbrirListaClientes(); });
    lkpUsr = c.lookup("lkpUsr", "USR_ID", "USR_NOME", m_form.ListaUsuarios(), [this] { m_form.AbrirListaUsuarios(); });
    ControlesFicha::comListaDoCadastro(lkpCli, TfchCliTipo::instancia().nomeClasse(), TfchCliTipo::CaptionLista);
    // The user register lives in a layer this one may not include: named by its class.
    ControlesFicha::comListaDoCadastro(lkpUsr, QStringLiteral("TfchUsr"), QStringLiteral("Cadastro de Usuários"));
    edtNome = c.editor("edtNome", "FORM_NOME");
    edtCod = c.editor("edtCod", "FORM_COD");
    cboTipo = c.combo("cboTipo", "FORM_TIPO", TextoTipForm);
    cboTipo->setEnabled(false);  // chosen when the formulation was created
    edtCotDolar = c.editor("edtCotDolar", "FORM_COTDOLAR");
    edtArea = c.editor("edtArea", "FORM_AREA");
    edtUnidArea = c.editor("edtUnidArea", "FORM_UNIDAREA");
    edtDataCad = c.editor("edtDataCad", "FORM_DATACAD");
    edtDHUA = c.editor("edtDHUA", "FORM_DHUA");
    edtStatus = c.editor("edtStatus", "FORM_OTIMIZSTATUS");
    edtCusto = c.editor("edtCusto", "FORM_CUSTO");
    edtCustoDolar = c.editor("edtCustoDolar", "CUSTODOLAR");
    edtPreco = c.editor("edtPreco", "FORM_PRECO");
    edtQt = c.editor("edtQt", "FORM_QT");
    // These fields show stored or computed values and are not typed into.
    for (TNDBEdit* e : {edtDataCad, edtDHUA, edtStatus, edtCusto, edtCustoDolar, edtPreco, edtQt})
        e->setSomenteLeitura(true);
    // No length limit in the boxes: a text too long is refused with a
    // message instead of being cut where the box stops taking it.
    for (TNDBEdit* e : {edtNome, edtCod, edtUnidArea})
        e->setMaxLength(32767);
    memoObs = c.memo("memoObs", "FORM_OBS");
    lblCusto = rotulo(QString(), p);
    lblPreco = rotulo(QString(), p);

    gbOpcoes = new QGroupBox(QStringLiteral("Opções de Restrição do Otimizador"), p);
    gbOpcoes->setObjectName(QStringLiteral("gbOpcoes"));
    const ControlesFicha o(gbOpcoes, m);
    chkRestrIcp = o.marca("chkRestrIcp",
                          QStringLiteral("incompatibilidade de matérias-primas\n"
                                         "(pode desabilitar a Análise de Sensibilidade)"),
                          "FORM_RESTRICP");
    chkRestrProd = o.marca("chkRestrProd", QStringLiteral("quantidade de matérias-primas"), "FORM_RESTRPROD");
    chkRestrProdOpc = o.marca("chkRestrProdOpc", QStringLiteral("matérias-primas opcionais"), "FORM_RESTRPRODOPC");
    chkRestrProdInt =
        o.marca("chkRestrProdInt", QStringLiteral("quantidade de matérias-primas em inteiros"), "FORM_RESTRPRODINT");
    auto* lo = new QVBoxLayout(gbOpcoes);
    for (TNDBCheckBox* k : {chkRestrIcp, chkRestrProd, chkRestrProdOpc, chkRestrProdInt})
        lo->addWidget(k);

    chkCliProdAtual = c.marca("chkCliProdAtual", QStringLiteral("Biblioteca atualizada"), "FORM_CLIPRODATUAL");
    chkCliProdAtual->setToolTip(QStringLiteral("Status de atualização das Matérias-Primas.\nIndica que os custos e "
                                               "as composições estão iguais às da Biblioteca do Cliente."));
    chkCliProdTodos =
        c.marca("chkCliProdTodos", QStringLiteral("Matérias-Primas atualizadas com a Biblioteca do Cliente"),
                "FORM_CLIPRODTODOS");
    chkCliProdTodos->setToolTip(QStringLiteral("Indica que os ingredientes da biblioteca do cliente foram "
                                               "selecionados na formulação, ainda que tenham sido removidos em um "
                                               "segundo momento."));
    for (TNDBCheckBox* k : {chkCliProdAtual, chkCliProdTodos})
        k->setSomenteLeitura(true);

    auto* g = new QGridLayout(p);
    g->setContentsMargins(12, 12, 12, 12);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // Label and box, two pairs to a row; a lookup takes the whole row.
    struct Par {
        QWidget* rotulo;
        QWidget* caixa;
        int colunas = 1;
    };
    const auto r = [p](const char* texto) { return rotulo(QString::fromUtf8(texto), p); };
    const std::vector<std::vector<Par>> linhas = {
        {{r("Cliente / Grupo de Soluções"), lkpCli, 3}},
        {{r("Usuário"), lkpUsr, 3}},
        {{r("Formulação"), edtNome}, {r("Código"), edtCod}},
        {{r("Tipo de Formulação"), cboTipo}, {r("Cotação US$"), edtCotDolar}},
        {{r("Área"), edtArea}, {r("Unidade"), edtUnidArea}},
        {{r("Data de Cadastro"), edtDataCad}, {r("Data e Hora de Modificação"), edtDHUA}},
        {{r("Otimização"), edtStatus}, {r("Quantidade"), edtQt}},
        {{lblCusto, edtCusto}, {r("Custo (US$)"), edtCustoDolar}},
        {{lblPreco, edtPreco}},
    };
    // Pair i of a row goes to column 2i for the label and 2i+1 for the box. For example,
    // "Formulação"/"Código" fills columns 0–3, and a lookup puts its label in column 0 and its box
    // in columns 1–3.
    int linha = 0;
    for (const std::vector<Par>& pares : linhas) {
        for (int i = 0; i < int(pares.size()); ++i) {
            g->addWidget(pares[i].rotulo, linha, 2 * i);
            g->addWidget(pares[i].caixa, linha, 2 * i + 1, 1, pares[i].colunas);
        }
        ++linha;
    }
    auto* flags = new QVBoxLayout;
    flags->addWidget(chkCliProdAtual);
    flags->addWidget(chkCliProdTodos);
    flags->addStretch(1);
    // After the nine rows, row 9 holds the options group in columns 0–1 and the flags in columns
    // 2–3. The notes row below it absorbs extra height.
    g->addWidget(gbOpcoes, linha, 0, 1, 2);
    g->addLayout(flags, linha, 2, 1, 2);
    ++linha;
    g->addWidget(rotulo(QStringLiteral("Observações"), p), linha, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(memoObs, linha, 1, 1, 3);
    g->setRowStretch(linha, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
}

// The action is connected without an error wrapper, because otimizar and comandoBiblioteca call
// TratadorErros::executar themselves.
TNBitBtn* TfchFormDlg::novoComando(const char* nome, const QString& caption, void (TfchFormDlg::*acao)())
{
    TNBitBtn* b = novoBotaoBarra(nome, caption);
    connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
    return b;
}

PaginaForm* TfchFormDlg::pagina(int indice) const
{
    // Returns null when the tab's widget is not a PaginaForm, and callers then do nothing for that
    // page.
    return qobject_cast<PaginaForm*>(pgc->widget(indice));
}

void TfchFormDlg::atualizarCaption()
{
    setWindowTitle(m_form.Caption());
    const ds::DataSet& m = mestre();
    // With the master closed, type 0 is used to pick the cost and price labels.
    const int tipo = m.active() ? m.fieldByName(QStringLiteral("FORM_TIPO")).asInteger() : 0;
    lblCusto->setText(ExibicaoForm::RotuloCusto(tipo));
    lblPreco->setText(ExibicaoForm::RotuloPreco(tipo));
    pgResultados->atualizar();
}

bool TfchFormDlg::podeSairDaPagina(int indice)
{
    if (indice == 0)
        return TNdlgFichaPags::podeSairDaPagina(0);
    // Pages other than the master close their data on leave, and leaving is always allowed from
    // here.
    if (PaginaForm* p = pagina(indice))
        p->fechar();  // a refused row keeps the page
    return true;
}

void TfchFormDlg::aoEntrarNaPagina(int indice)
{
    if (PaginaForm* p = pagina(indice))
        p->abrir();
}

void TfchFormDlg::mostrarResultados()
{
    const int indice = pgc->indexOf(pgResultados);
    if (pgc->currentIndex() != indice)
        pgc->setCurrentIndex(indice);
}

// Nutrient min and max requirements go to the nutrients grid, keyed by NUTR_ID; all others go to
// the raw-materials grid. For example, MateriaPrimaMax with Id 7 opens the raw-materials page,
// locates PROD_ID 7, and selects RELFORMPROD_MAX. Incompatibilidade locates by group with no
// column, so the first column is chosen. Soma locates nothing and stays on the current row.
void TfchFormDlg::irParaRequisito(const RequisitoForm& r)
{
    const bool nutriente = r.tipo == RequisitoForm::NutrienteMin || r.tipo == RequisitoForm::NutrienteMax;
    TNDBGrid* grade = nutriente ? pgNutr->grdRFN : pgProd->grdRFP;
    QString chave = nutriente ? QStringLiteral("NUTR_ID") : QStringLiteral("PROD_ID");
    QString coluna;
    switch (r.tipo) {
    case RequisitoForm::NutrienteMin:
        coluna = QStringLiteral("RELFORMNUTR_MIN");
        break;
    case RequisitoForm::NutrienteMax:
        coluna = QStringLiteral("RELFORMNUTR_MAX");
        break;
    case RequisitoForm::MateriaPrimaMin:
        coluna = QStringLiteral("RELFORMPROD_MIN");
        break;
    case RequisitoForm::MateriaPrimaMax:
        coluna = QStringLiteral("RELFORMPROD_MAX");
        break;
    case RequisitoForm::PassoInteiro:
        coluna = QStringLiteral("RELFORMPROD_SOLINT");
        break;
    case RequisitoForm::Incompatibilidade:
        chave = QStringLiteral("GRPPROD_ID");  // the group's heading row comes first
        break;
    case RequisitoForm::Soma:
        chave.clear();
        break;
    }
    const int indice = pgc->indexOf(nutriente ? static_cast<QWidget*>(pgNutr) : pgProd);
    if (pgc->currentIndex() != indice)
        pgc->setCurrentIndex(indice);
    // The index is read again because the page-leave check can refuse the switch.
    if (pgc->currentIndex() != indice)
        return;  // the page could not be left
    ds::DataSet* d = grade->dataSet();
    if (!d || !d->active())
        return;
    if (!chave.isEmpty())
        d->locate(chave, r.Id);
    const ds::Field* campo = coluna.isEmpty() ? nullptr : d->findField(coluna);
    const int col = campo ? grade->columnOfField(campo->index()) : grade->columnAt(0);
    // recNo is 1-based, so the model row is recNo - 1; a value of 0 or less means there is no row
    // to select.
    if (d->recNo() > 0 && col >= 0)
        grade->setCurrentIndex(grade->model()->index(d->recNo() - 1, col));
    grade->setFocus();
}

// Saves first, then optimizes with painting off and a wait cursor. The optional lets the solution
// callback end the cursor before the user is told. The scope guard clears the callback, painting
// and cursor whether Otimizar returns or throws; resetting an empty optional does nothing.
void TfchFormDlg::otimizar()
{
    if (!gravarControles())  // the detail lists too
        return;
    // The run paints nothing on the way: the window shows the outcome once,
    // on its results page, before the user is told.
    std::optional<CursorEspera> espera;
    espera.emplace();
    setUpdatesEnabled(false);
    // The callback captures espera by reference, so it is valid only during Otimizar; the guard
    // below removes it when the run ends.
    m_form.AoGravarSolucao = [this, &espera](bool resolvido) {
        setUpdatesEnabled(true);
        // An infeasible one shows which requirements clash.
        if (resolvido || !m_form.Explicacao().Itens.isEmpty())
            mostrarResultados();
        atualizarCaption();
        espera.reset();
    };
    TratadorErros::executar([&] {
        // Undone before an error is shown: no hourglass over the message.
        const auto fim = qScopeGuard([&] {
            m_form.AoGravarSolucao = nullptr;
            setUpdatesEnabled(true);
            espera.reset();
        });
        m_form.Otimizar();
    });
}

// Runs only when the answer is Sim and the controls were saved. Under one wait cursor it updates
// the ingredients, runs the copy step, and recalculates. The results page is shown only when
// executar returns true.
void TfchFormDlg::comandoBiblioteca(const QString& pergunta, const std::function<void()>& copiar)
{
    if (m_form.interacao().perguntar(pergunta) != Interacao::Resposta::Sim || !gravarControles())
        return;
    if (TratadorErros::executar([&] {
            CursorEspera espera;
            m_form.Atualizar_Prod();
            copiar();
            m_form.RecalcularSolucao();
        }))
        mostrarResultados();
}

void TfchFormDlg::atualizarBiblioteca()
{
    // The empty copy step leaves just the ingredient update and the recalculation.
    comandoBiblioteca(QStringLiteral("Este comando atualiza os preços, restrições de mínimo e máximo e composição "
                                     "nutricional de todos os ingredientes da formulação.\r\nDeseja continuar?"),
                      [] {});
}

void TfchFormDlg::importarBiblioteca()
{
    // The client's new ingredients are imported between the ingredient update and the
    // recalculation.
    comandoBiblioteca(QStringLiteral("Este comando copia novos ingredientes do cliente para a formulação; e atualiza "
                                     "os preços, restrições e composição nutricional.\r\nDeseja continuar?"),
                      [this] { m_form.ImportarBiblioCli(); });
}
