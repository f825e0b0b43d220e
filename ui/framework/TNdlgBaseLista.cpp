/*
 * A list dialog with a filter box on top, a grid over a TNSimpleDataSet with a column of detail
 * buttons beside it, and navigation buttons, a record counter and Fechar below. Typing goes
 * through a 500 ms single-shot timer; when it fires, aplicarFiltro rebuilds m_filtro and switches
 * the dataset's filter, whose onFilterRecord asks m_filtro about each row. Dataset callbacks drive
 * the rest. Opening formats the fields, gives the filter its fields, restores the filter flag
 * saved at close and fits the columns. Scrolling, state changes and resets update the counter and
 * the detail buttons.
 */
#include "ui/framework/TNdlgBaseLista.h"

#include "data/Tdtm.h"
#include "data/dataset/DataSetCongelado.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/dic/FormatacaoLista.h"
#include "ui/TratadorErros.h"
#include "ui/controls/RecursosControles.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNJvDBUltimGrid.h"
#include "ui/framework/CursorEspera.h"
#include "ui/framework/JanelaModal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

// The buttons take no focus, so clicking them leaves the keyboard in the grid or the filter box.
QToolButton* botaoNavegacao(QWidget* pai, const char* nome, QStyle::StandardPixmap icone, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setIcon(pai->style()->standardIcon(icone));
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TNdlgBaseLista::TNdlgBaseLista(fb::Connection& conexao, QWidget* parent)
    : QDialog(parent), m_cds(std::make_unique<TNSimpleDataSet>(conexao))
{
    iniciarRecursosControles();
    m_cds->setObjectName(QStringLiteral("cdsMestre"));
    // Dic may be null; formatarCampos then leaves the fields as they are.
    Dic = Tdtm::DicPadrao();

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(33);
    auto* topo = new QHBoxLayout(pnlTop);
    topo->setContentsMargins(8, 4, 8, 4);
    Label1 = new QLabel(QStringLiteral("Digite para Filtrar"), pnlTop);
    edtFiltro = new QLineEdit(pnlTop);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setClearButtonEnabled(true);
    // The filter box and the grid both pass their key presses through eventFilter below.
    edtFiltro->installEventFilter(this);
    Label1->setBuddy(edtFiltro);
    topo->addWidget(Label1);
    topo->addWidget(edtFiltro, 1);
    raiz->addWidget(pnlTop);

    auto* meio = new QHBoxLayout;
    meio->setContentsMargins(0, 0, 0, 0);
    meio->setSpacing(0);
    grdMestre = new TNJvDBUltimGrid(this);
    grdMestre->setObjectName(QStringLiteral("grdMestre"));
    grdMestre->setDataSet(m_cds.get());
    grdMestre->installEventFilter(this);
    meio->addWidget(grdMestre, 1);
    pnlDBBtn = new QFrame(this);
    pnlDBBtn->setObjectName(QStringLiteral("pnlDBBtn"));
    pnlDBBtn->setFixedWidth(96);
    m_layoutBotoes = new QVBoxLayout(pnlDBBtn);
    m_layoutBotoes->setContentsMargins(8, 4, 8, 4);
    m_layoutBotoes->setSpacing(0);
    // The stretch stays last, so adicionarBotao inserts each button before it and the buttons
    // stack at the top.
    m_layoutBotoes->addStretch(1);
    meio->addWidget(pnlDBBtn);
    raiz->addLayout(meio, 1);

    panelB = new QFrame(this);
    panelB->setObjectName(QStringLiteral("panelB"));
    panelB->setFixedHeight(32);
    auto* baixo = new QHBoxLayout(panelB);
    baixo->setContentsMargins(8, 2, 8, 2);
    baixo->setSpacing(2);
    navPrimeiro = botaoNavegacao(panelB, "navPrimeiro", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"));
    navAnterior = botaoNavegacao(panelB, "navAnterior", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"));
    navProximo = botaoNavegacao(panelB, "navProximo", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"));
    navUltimo = botaoNavegacao(panelB, "navUltimo", QStyle::SP_MediaSkipForward, QStringLiteral("Último"));
    for (QToolButton* b : {navPrimeiro, navAnterior, navProximo, navUltimo})
        baixo->addWidget(b);
    // Each move runs through TratadorErros::executar, so a failing move does not escape the slot.
    connect(navPrimeiro, &QToolButton::clicked, this, [this] { TratadorErros::executar([this] { m_cds->first(); }); });
    connect(navAnterior, &QToolButton::clicked, this, [this] { TratadorErros::executar([this] { m_cds->prior(); }); });
    connect(navProximo, &QToolButton::clicked, this, [this] { TratadorErros::executar([this] { m_cds->next(); }); });
    connect(navUltimo, &QToolButton::clicked, this, [this] { TratadorErros::executar([this] { m_cds->last(); }); });
    baixo->addSpacing(12);
    // Placeholder text until the first count is written.
    lblRecs = new QLabel(QStringLiteral("00000 / 00000"), panelB);
    lblRecs->setObjectName(QStringLiteral("lblRecs"));
    baixo->addWidget(lblRecs);
    baixo->addStretch(1);
    btnFch = new TNBitBtn(panelB);
    btnFch->setObjectName(QStringLiteral("btnFch"));
    btnFch->setText(QStringLiteral("&Fechar"));
    btnFch->setIcon(QIcon(QStringLiteral(":/icones/BTN_CCL.svg")));
    btnFch->setFixedSize(79, 25);
    // Fechar closes the dialog the same way the window's own close button does.
    connect(btnFch, &QAbstractButton::clicked, this, &QDialog::close);
    baixo->addWidget(btnFch);
    raiz->addWidget(panelB);

    timerFiltro = new QTimer(this);
    timerFiltro->setObjectName(QStringLiteral("timerFiltro"));
    timerFiltro->setSingleShot(true);
    timerFiltro->setInterval(500);
    connect(timerFiltro, &QTimer::timeout, this, &TNdlgBaseLista::aplicarFiltro);
    // Restarted on every key: the filter runs once, after the user pauses.
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] {
        timerFiltro->stop();
        timerFiltro->start();
    });

    // While filtered, the dataset asks m_filtro about each row, and m_filtro decides from the
    // fields and text given in aoAbrir and aplicarFiltro.
    m_cds->onFilterRecord = [this](ds::DataSet& d) { return m_filtro.aceita(d); };
    m_cds->afterOpen = [this](ds::DataSet&) { aoAbrir(); };
    m_cds->afterClose = [this](ds::DataSet&) { aoFechar(); };
    m_cds->afterScroll = [this](ds::DataSet&) { atualizarContador(); };
    // Starts from the dataset's current flag; aoFechar saves it and aoAbrir puts it back.
    m_reabrirFiltrado = m_cds->filtered();
    connect(m_cds.get(), &ds::DataSet::stateChanged, this, [this] { AtualizarBotoes(); });
    connect(m_cds.get(), &ds::DataSet::scrolled, this, [this] {
        AtualizarBotoes();
        atualizarContador();
    });
    connect(m_cds.get(), &ds::DataSet::layoutReset, this, [this] {
        AtualizarBotoes();
        atualizarContador();
    });

    setSizeGripEnabled(true);
    resize(600, 420);
}

TNdlgBaseLista::~TNdlgBaseLista()
{
    // The grid must let go of the dataset before the dataset goes.
    grdMestre->setDataSet(nullptr);
}

// The text is kept so that abrir can set it again before each open.
void TNdlgBaseLista::setSQL(const QString& sql)
{
    m_sql = sql;
    m_cds->setCommandText(sql);
}

void TNdlgBaseLista::abrir()
{
    // The wait cursor lasts for the open and is restored even if the open throws.
    const CursorEspera espera;
    // Set again from m_sql, so each open uses the text setSQL last gave.
    m_cds->setCommandText(m_sql);
    m_cds->open();
}

void TNdlgBaseLista::formatarCampos()
{
    if (Dic)
        FormatarCamposLista(*m_cds, *Dic);
}

void TNdlgBaseLista::aoAbrir()
{
    formatarCampos();
    // The filter learns the new field set before the flag is restored, because the flag makes the
    // dataset call onFilterRecord.
    m_filtro.definirCampos(*m_cds);
    m_cds->setFiltered(m_reabrirFiltrado);
    grdMestre->ajustarLarguras();
    atualizarContador();
    AtualizarBotoes();
}

void TNdlgBaseLista::aoFechar()
{
    // Saves whether the rows were filtered, then turns the filter off, so the next open reads rows
    // without consulting a filter that does not yet know the new fields.
    m_reabrirFiltrado = m_cds->filtered();
    m_cds->setFiltered(false);
}

void TNdlgBaseLista::atualizarContador()
{
    if (!m_cds->active())
        return;
    // Shows the current row and the count; row 3 of 120 reads "3 / 120".
    lblRecs->setText(QStringLiteral("%1 / %2").arg(m_cds->recNo()).arg(m_cds->recordCount()));
}

void TNdlgBaseLista::aplicarFiltro()
{
    // Stops the timer, so an Enter that filters at once is not followed by a second run when the
    // timer fires.
    timerFiltro->stop();
    if (!m_cds->active())
        return;
    const CursorEspera espera;
    // Back to the row the user was on when it still passes; else the first.
    const ds::DataSetCongelado congelado(*m_cds);
    TratadorErros::executar([this] {
        // The filter is off while the new text is set, so no row is tested half-built. It comes
        // back on only when the text gives some condition, so an empty box shows every row.
        m_cds->setFiltered(false);
        m_filtro.definirTexto(edtFiltro->text());
        m_cds->setFiltered(!m_filtro.vazio());
    });
}

bool TNdlgBaseLista::navegando() const
{
    return m_cds->active() && m_cds->state() == ds::DataSetState::Browse;
}

bool TNdlgBaseLista::vazio() const
{
    // bof and eof both true at once means there are no rows.
    return m_cds->bof() && m_cds->eof();
}

void TNdlgBaseLista::AtualizarBotoes()
{
    // Detail buttons are enabled only while browsing an open dataset that has at least one row;
    // during an edit or insert they are disabled.
    const bool comLinha = navegando() && !vazio();
    for (const auto& d : m_detalhes)
        d.first->setEnabled(comLinha);
}

// With two buttons already added the layout holds 3 items, so the new button goes in at index 2,
// just above the stretch.
void TNdlgBaseLista::adicionarBotao(QWidget* botao)
{
    // Before the stretch that keeps the buttons at the top.
    m_layoutBotoes->insertWidget(m_layoutBotoes->count() - 1, botao);
}

void TNdlgBaseLista::criarBotoesDetalhe(const QVector<TNdlgListaBtnDet>& botoes)
{
    for (const TNdlgListaBtnDet& det : botoes) {
        auto* b = new TNBitBtn(pnlDBBtn);
        b->setText(det.Caption);
        b->setIcon(QIcon(QStringLiteral(":/icones/%1.svg").arg(det.ResName)));
        b->setFixedSize(79, 25);
        b->setContentsMargins(0, 4, 4, 0);
        adicionarBotao(b);
        // m_detalhes pairs each button with its procedure so AtualizarBotoes can reach every
        // button.
        m_detalhes.append({b, det.proc});
        // The procedure is copied into the slot, so the list passed in need not outlive this call.
        const TNdlgListaProcDet proc = det.proc;
        connect(b, &QAbstractButton::clicked, this, [this, proc] { executarDetalhe(proc); });
    }
    // Sets the new buttons' state at once instead of waiting for the next dataset signal.
    AtualizarBotoes();
}

void TNdlgBaseLista::executarDetalhe(const TNdlgListaProcDet& proc)
{
    // An empty procedure makes the button do nothing.
    if (!proc)
        return;
    // refresh() comes back to the same row by its key.
    TratadorErros::executar([&] {
        // If the procedure throws, refresh is skipped and the error goes to
        // TratadorErros::executar.
        proc(*m_cds);
        m_cds->refresh();
    });
}

void TNdlgBaseLista::RedimWindow()
{
    // The width is the columns' total plus 170, kept between 350 and the screen's available width;
    // the height is unchanged. Columns of 500 give 670, and columns of 1200 on a 1024-wide screen
    // give 1024.
    const int soma = grdMestre->larguraColunas();
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    // 1024 is used when no screen is found. qMax keeps the upper bound at least 350, so qBound's
    // minimum never exceeds its maximum.
    const int maximo = tela ? tela->availableGeometry().width() : 1024;
    resize(qBound(350, soma + 170, qMax(350, maximo)), height());
}

bool TNdlgBaseLista::eventFilter(QObject* obj, QEvent* e)
{
    if ((obj == grdMestre || obj == edtFiltro) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter never reaches the window's default button: in the filter it
        // filters now, on a row it opens the row as a double click does.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            if (obj == edtFiltro)
                aplicarFiltro();
            else
                emit grdMestre->duploClique();
            // The key is consumed here, so the dialog's default button never sees it.
            return true;
        }
    }
    // Typing in the grid types into the filter.
    if (obj == grdMestre && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString texto = k->text();
        // Keys with Ctrl, Alt or Meta stay with the grid as shortcuts, while Shift alone still
        // types.
        const bool comando = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Only printable text moves to the filter box; arrows, Tab and other keys with empty or
        // control text still act in the grid. The insert sets off textChanged and so restarts the
        // filter timer.
        if (!comando && !texto.isEmpty() && texto.at(0).isPrint()) {
            edtFiltro->insert(texto);
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

void TNdlgBaseLista::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Runs after the base handling, so a minimise of this modal dialog becomes a minimise of the
    // whole program.
    JanelaModal::aoMudarEstado(this, e);
}
