/*
 * Builds a three-tab dialog over one SolucaoMicro made for a client, with grids bound to its
 * requirement, candidate, solution and composition datasets. The radio buttons set the model's
 * solution type, and the five selection buttons apply selection rules to the candidates. Each time
 * the candidates tab becomes current, the relevant candidates are marked. "Procurar Solução" locks
 * the two editable grids while the model searches and moves to the solution tab on success. Save
 * and link are enabled only while the model reports a solved mix.
 */
#include "formulation/ui/TdlgSolMicro.h"

#include "formulation/SolucaoMicro.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/CabecalhoGrupo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TdlgSolMicro::Caption = QStringLiteral("Solução de micronutrientes");

namespace {

// Every button made here gets an object name and the same minimum height of 27.
TNBitBtn* botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new TNBitBtn(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumHeight(27);
    return b;
}

// Clicking a column title does not sort these grids.
TNDBGrid* grade(const char* nome, ds::DataSet& d, QWidget* pai)
{
    auto* g = new TNDBGrid(pai);
    g->setObjectName(QLatin1String(nome));
    g->setTitleSort(false);
    g->setDataSet(&d);
    return g;
}

// The field is found by name in the grid's model, and that column is then shown as check boxes.
void marcarColuna(TNDBGrid* g, const char* campo)
{
    ds::DataSetModel* m = g->modelo();
    m->setCheckColumn(m->columnOf(QLatin1String(campo)), true);
}

}  // namespace

// m_sol is created in the initializer list, before any widget, because the grids below bind to its
// datasets as they are built.
TdlgSolMicro::TdlgSolMicro(int cliId, QWidget* parent)
    : QDialog(parent), m_sol(std::make_unique<SolucaoMicro>(*Tdtm::instancia(), cliId))
{
    setObjectName(QStringLiteral("dlgSolMicro"));
    setWindowTitle(Caption);
    resize(960, 600);
    pgc = new QTabWidget(this);
    pgc->setDocumentMode(true);  // flat tab buttons

    // A page of one list: its bar, the grid, "Procurar Solução" and "Cancelar".
    const auto paginaLista = [this](QWidget* pagina, const QString& titulo, QLayout* barra, TNDBGrid* g,
                                    const char* nomeSol) {
        // The requirements page and the candidates page each get their own button, and both run
        // the same BuscarSolucao.
        TNBitBtn* sol = botao(nomeSol, QStringLiteral("Procurar Solução"), pagina);
        TNBitBtn* ccl = botao("btnCancelar", QStringLiteral("Cancelar"), pagina);
        connect(sol, &QPushButton::clicked, this, &TdlgSolMicro::BuscarSolucao);
        connect(ccl, &QPushButton::clicked, this, &QDialog::reject);
        auto* rodape = new QHBoxLayout;
        rodape->addStretch(1);
        rodape->addWidget(sol);
        rodape->addWidget(ccl);
        auto* l = new QVBoxLayout(pagina);
        l->addLayout(barra);
        l->addWidget(g, 1);
        l->addLayout(rodape);
        pgc->addTab(pagina, titulo);
        return sol;
    };

    // Requirements
    pgNutr = new QWidget(pgc);
    pgNutr->setObjectName(QStringLiteral("pgNutr"));
    radForm = new QRadioButton(QStringLiteral("Formulação"), pgNutr);
    radForm->setObjectName(QStringLiteral("radForm"));
    radAdub = new QRadioButton(QStringLiteral("Adubação"), pgNutr);
    radAdub->setObjectName(QStringLiteral("radAdub"));
    // The radio button is checked before the toggled connections exist, so this call does not
    // reach AplicarTipoSol. The end of the constructor applies the initial type instead.
    radForm->setChecked(true);
    for (QRadioButton* r : {radForm, radAdub})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            // toggled fires for the button being cleared as well as the one being set. The check
            // makes each switch apply the type once.
            if (marcado)
                AplicarTipoSol();
        });
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo de Solução:"), pgNutr));
    tipo->addWidget(radForm);
    tipo->addWidget(radAdub);
    tipo->addStretch(1);
    grdNutr = grade("grdNutr", m_sol->nutrientes(), pgNutr);
    LigarListaAgrupada(*grdNutr);
    marcarColuna(grdNutr, "RESTR");
    btnSolNutr = paginaLista(pgNutr, QStringLiteral("Requisitos Nutricionais"), tipo, grdNutr, "btnSolNutr");

    // Candidates
    pgProd = new QWidget(pgc);
    pgProd->setObjectName(QStringLiteral("pgProd"));
    auto* barra = new QHBoxLayout;
    btnSelRelevantes = botao("btnSelRelevantes", QStringLiteral("Selecionar Relevantes"), pgProd);
    btnLimparIrrelevantes = botao("btnLimparIrrelevantes", QStringLiteral("Limpar Seleção de Irrelevantes"), pgProd);
    btnSelTodos = botao("btnSelTodos", QStringLiteral("Selecionar Todos"), pgProd);
    btnInverterSel = botao("btnInverterSel", QStringLiteral("Inverter Seleção"), pgProd);
    btnLimparSel = botao("btnLimparSel", QStringLiteral("Limpar Seleção"), pgProd);
    // Each button is paired with the rule it applies. A click runs m_sol->AplicarSelecao with that
    // rule inside TratadorErros::executar.
    const std::pair<TNBitBtn*, SolucaoMicro::Selecao> regras[] = {
        {btnSelRelevantes, SolucaoMicro::Selecao::Relevantes},
        {btnLimparIrrelevantes, SolucaoMicro::Selecao::LimparIrrelevantes},
        {btnSelTodos, SolucaoMicro::Selecao::Todos},
        {btnInverterSel, SolucaoMicro::Selecao::Inverter},
        {btnLimparSel, SolucaoMicro::Selecao::Limpar}};
    for (const auto& [b, regra] : regras) {
        connect(b, &QPushButton::clicked, this,
                [this, r = regra] { TratadorErros::executar([&] { m_sol->AplicarSelecao(r); }); });
        barra->addWidget(b);
        // The gap separates the two relevance-based buttons from the three plain selection
        // buttons.
        if (b == btnLimparIrrelevantes)
            barra->addSpacing(16);
    }
    barra->addStretch(1);
    grdProd = grade("grdProd", m_sol->candidatos(), pgProd);
    marcarColuna(grdProd, "SEL");
    btnSolProd = paginaLista(pgProd, QStringLiteral("Restrições de Matérias-Primas"), barra, grdProd, "btnSolProd");

    // Solution
    pgSol = new QWidget(pgc);
    pgSol->setObjectName(QStringLiteral("pgSol"));
    auto* divisor = new QSplitter(Qt::Horizontal, pgSol);
    auto* gbProd = new QGroupBox(QStringLiteral("Matérias-Primas"), divisor);
    grdSolProd = grade("grdSolProd", m_sol->solucao(), gbProd);
    grdSolProd->setReadOnly(true);
    (new QVBoxLayout(gbProd))->addWidget(grdSolProd);
    auto* gbNutr = new QGroupBox(QStringLiteral("Composição Nutricional"), divisor);
    grdSolNutr = grade("grdSolNutr", m_sol->composicao(), gbNutr);
    grdSolNutr->setReadOnly(true);
    (new QVBoxLayout(gbNutr))->addWidget(grdSolNutr);
    // Extra width is split 3:1, so the raw-material group gets three quarters of it.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    // Makes a bold value label. The placeholders "qt" and "$" stay until ExibirResultado sees a
    // solved mix.
    const auto valor = [this](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, pgSol);
        l->setObjectName(QLatin1String(nome));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblQtTotal = valor("lblQtTotal", QStringLiteral("qt"));
    lblCusto = valor("lblCusto", QStringLiteral("$"));
    btnSalvarProd = botao("btnSalvarProd", QStringLiteral("Salvar como &Produto"), pgSol);
    btnVincCli = botao("btnVincCli", QStringLiteral("Vincular ao &Cliente"), pgSol);
    btnFechar = botao("btnFechar", QStringLiteral("&Fechar"), pgSol);
    // Both buttons start disabled and follow Resolvida() after each search.
    btnSalvarProd->setEnabled(false);
    btnVincCli->setEnabled(false);
    connect(btnSalvarProd, &QPushButton::clicked, this, &TdlgSolMicro::SalvarComoProduto);
    connect(btnVincCli, &QPushButton::clicked, this, &TdlgSolMicro::VincularAoCliente);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(new QLabel(QStringLiteral("Quantidade Total:"), pgSol));
    baixo->addWidget(lblQtTotal);
    baixo->addSpacing(24);
    baixo->addWidget(new QLabel(QStringLiteral("Custo da Solução:"), pgSol));
    baixo->addWidget(lblCusto);
    baixo->addStretch(1);
    baixo->addWidget(btnSalvarProd);
    baixo->addWidget(btnVincCli);
    baixo->addWidget(btnFechar);
    auto* lSol = new QVBoxLayout(pgSol);
    lSol->addWidget(divisor, 1);
    lSol->addLayout(baixo);
    pgc->addTab(pgSol, QStringLiteral("Solução"));

    // The candidates are re-marked every time their tab is entered, so changes made on the
    // requirements tab are reflected there.
    connect(pgc, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgc->widget(i) == pgProd)
            TratadorErros::executar([this] { m_sol->MarcarRelevantes(); });
    });
    (new QVBoxLayout(this))->addWidget(pgc);
    // Sets the initial "Formulação" type on the model. The radio button was checked before its
    // connection existed.
    AplicarTipoSol();
}

TdlgSolMicro::~TdlgSolMicro() = default;

// Every show starts on the requirements page, including a reshow of the same dialog.
void TdlgSolMicro::showEvent(QShowEvent* e)
{
    pgc->setCurrentWidget(pgNutr);
    QDialog::showEvent(e);
}

// The model's type follows radForm alone; any other state means tfAdub.
void TdlgSolMicro::AplicarTipoSol()
{
    m_sol->setTipoSol(radForm->isChecked() ? tfForm : tfAdub);
}

// Only the two editable grids are locked; the read-only solution grids are left as they are.
void TdlgSolMicro::habilitarListas(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(grdNutr), static_cast<QWidget*>(grdProd)})
        w->setEnabled(on);
}

// When the mix is not solved, only the buttons change, and the labels keep the text they already
// had.
void TdlgSolMicro::ExibirResultado()
{
    const bool ok = m_sol->Resolvida();
    btnSalvarProd->setEnabled(ok);
    btnVincCli->setEnabled(ok);
    if (ok) {
        lblQtTotal->setText(m_sol->TextoQuantidade());
        lblCusto->setText(m_sol->TextoCusto());
    }
}

// The page moves to the solution tab only when the model's BuscarSolucao returns true. The
// buttons, labels and grids are refreshed after executar returns, whatever the search gave.
void TdlgSolMicro::BuscarSolucao()
{
    habilitarListas(false);
    TratadorErros::executar([this] {
        if (m_sol->BuscarSolucao())
            pgc->setCurrentWidget(pgSol);
    });
    ExibirResultado();
    habilitarListas(true);
}

void TdlgSolMicro::SalvarComoProduto()
{
    TratadorErros::executar([this] {
        // The message appears only when the model's SalvarComoProduto returns a nonzero value.
        if (m_sol->SalvarComoProduto() != 0)
            Tdtm::instancia()->interacao().informar(
                QStringLiteral("A solução foi salva como matéria-prima e vinculada ao cliente."));
    });
}

void TdlgSolMicro::VincularAoCliente()
{
    // The message is shown only after VincularAoCliente returns inside the same executar call.
    TratadorErros::executar([this] {
        m_sol->VincularAoCliente();
        Tdtm::instancia()->interacao().informar(
            QStringLiteral("As matérias-primas da solução foram vinculadas ao cliente."));
    });
}

// Runs the dialog modally and returns true for any exec result other than Rejected. Cancelar,
// Fechar and closing the window all reject.
bool TdlgSolMicro::Exb(int cliId, QWidget* parent)
{
    TdlgSolMicro dlg(cliId, parent);
    return dlg.exec() != QDialog::Rejected;
}
