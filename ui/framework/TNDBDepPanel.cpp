/*
 * Adds a button bar under the inherited grid with five dataset buttons. They are placed by hand,
 * centred on Editar, and swap between Incluir/Editar/Excluir and Ok/Cancelar according to the
 * dataset's state. A click runs the host's matching OnBtn event when one is set, otherwise the
 * button's own action; errors go to MostrarErroControle with OnErro. setDataSet rebinds the
 * buttons and ties state, scroll and reset signals to atualizarBotoes. An event filter on the bar
 * places the buttons again on each resize.
 */
#include "ui/framework/TNDBDepPanel.h"

#include "data/dataset/DataSet.h"
#include "ui/controls/ErroControle.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBGrid.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {
constexpr int LarguraBotao = 75;
constexpr int AlturaBotao = 23;
constexpr int TopoBotao = 2;
constexpr int AlturaBarra = 26;
}  // namespace

TNDBDepPanel::TNDBDepPanel(QWidget* parent) : TNDBGridPanel(parent)
{
    panelB = new QWidget(this);
    panelB->setObjectName(QStringLiteral("panelB"));
    panelB->setFixedHeight(AlturaBarra);
    // Relies on the QVBoxLayout that TNDBGridPanel creates, so the bar lands below the grid.
    static_cast<QVBoxLayout*>(layout())->addWidget(panelB);

    // `evento` points to one of the OnBtn members and is read at click time, so an event set after
    // construction still takes over.
    const auto botao = [this](const QString& nome, TNDBBtnKind kind, std::function<void()> TNDBDepPanel::*evento) {
        auto* b = new TNDBBitBtn(panelB);
        b->setObjectName(nome);
        b->setKind(kind);
        b->setFixedSize(LarguraBotao, AlturaBotao);
        // The host's event, when it gives one, replaces the button's own action.
        b->OnClick = [this, b, evento] {
            if (this->*evento)
                (this->*evento)();
            else
                b->acaoPadrao();
        };
        // OnErro is read when an error happens, not when the button is made.
        b->OnErro = [this](const QString& mensagem) { MostrarErroControle(this, mensagem, OnErro); };
        return b;
    };
    btnInc = botao(QStringLiteral("btnInc"), TNDBBtnKind::dbInserir, &TNDBDepPanel::OnBtnInc);
    btnEdt = botao(QStringLiteral("btnEdt"), TNDBBtnKind::dbEditar, &TNDBDepPanel::OnBtnEdt);
    btnExc = botao(QStringLiteral("btnExc"), TNDBBtnKind::dbExcluir, &TNDBDepPanel::OnBtnExc);
    btnOk = botao(QStringLiteral("btnOk"), TNDBBtnKind::dbOk, &TNDBDepPanel::OnBtnOk);
    btnCcl = botao(QStringLiteral("btnCcl"), TNDBBtnKind::dbCancelar, &TNDBDepPanel::OnBtnCcl);
    // Ok and Cancelar start hidden; atualizarBotoes shows them while a record is edited.
    btnOk->setVisible(false);
    btnCcl->setVisible(false);
    panelB->installEventFilter(this);

    // A double click presses Editar only while it is shown and enabled, so it does nothing during
    // an edit.
    connect(FDBGrid, &TNDBGrid::duploClique, this, [this] {
        if (!btnEdt->isHidden() && btnEdt->isEnabled())
            btnEdt->click();
    });
    // Placed once here; after that, each resize of the bar places the buttons again through
    // eventFilter.
    posicionar();
}

void TNDBDepPanel::setDataSet(ds::DataSet* dataSet)
{
    // The old dataset's connections are dropped first, so that dataset no longer changes the bar.
    for (const auto& c : m_conexoes)
        disconnect(c);
    m_conexoes.clear();
    // m_dataSet is a QPointer, so a dataset destroyed elsewhere reads as null, and atualizarBotoes
    // then shows the browse buttons.
    m_dataSet = dataSet;
    TNDBGridPanel::setDataSet(dataSet);
    for (TNDBBitBtn* b : {btnInc, btnEdt, btnExc, btnOk, btnCcl})
        b->setDataSet(dataSet);
    if (dataSet) {
        m_conexoes << connect(dataSet, &ds::DataSet::stateChanged, this, &TNDBDepPanel::atualizarBotoes)
                   << connect(dataSet, &ds::DataSet::scrolled, this, &TNDBDepPanel::atualizarBotoes)
                   << connect(dataSet, &ds::DataSet::layoutReset, this, &TNDBDepPanel::atualizarBotoes);
    }
    // Brings the bar into line with the new dataset's current state, or with browsing when there
    // is no dataset.
    atualizarBotoes();
}

bool TNDBDepPanel::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == panelB && e->type() == QEvent::Resize)
        posicionar();
    return TNDBGridPanel::eventFilter(obj, e);
}

void TNDBDepPanel::posicionar()
{
    // With a bar 400 wide, Editar sits at x=162, Incluir at 162-20-75=67 and Excluir at
    // 162+75+20=257. Ok sits at 67+40=107 and Cancelar at 257-40=217.
    const int editar = (panelB->width() - LarguraBotao) / 2;
    const int incluir = editar - Espaco - LarguraBotao;
    const int excluir = editar + LarguraBotao + Espaco;
    btnEdt->move(editar, TopoBotao);
    btnInc->move(incluir, TopoBotao);
    btnExc->move(excluir, TopoBotao);
    btnOk->move(incluir + 2 * Espaco, TopoBotao);
    btnCcl->move(excluir - 2 * Espaco, TopoBotao);
}

void TNDBDepPanel::atualizarBotoes()
{
    const ds::DataSet* d = m_dataSet;
    // Only Edit and Insert count as editing; every other state, and no dataset at all, shows the
    // browse buttons.
    const bool editando = d && (d->state() == ds::DataSetState::Edit || d->state() == ds::DataSetState::Insert);
    btnOk->setVisible(editando);
    btnCcl->setVisible(editando);
    btnInc->setVisible(!editando);
    btnEdt->setVisible(!editando);
    btnExc->setVisible(!editando);
}
