/*
 * Builds a read-only grid that sorts by title over a button bar. The bar holds three hidden host
 * commands on the left and Incluir, Editar and Excluir on the right. setDataSet binds a dataset to
 * the grid and connects its state, scroll, layout-reset and destruction signals to
 * atualizarBotoes, which works out every button's enabling from the current dataset. A
 * double-click on the grid clicks Editar, but only while it is enabled.
 */
#include "ui/framework/TNframeGridDep.h"

#include "data/dataset/DataSet.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TNframeGridDep::TNframeGridDep(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frameGridDep"));
    grdFrame = new TNDBGrid(this);
    grdFrame->setObjectName(QStringLiteral("grdFrame"));
    grdFrame->setReadOnly(true);
    grdFrame->setTitleSort(true);

    pnlB = new QWidget(this);
    pnlB->setObjectName(QStringLiteral("pnlB"));
    auto* barra = new QHBoxLayout(pnlB);
    barra->setContentsMargins(4, 4, 4, 4);

    FlowPanel1 = new QWidget(pnlB);
    FlowPanel1->setObjectName(QStringLiteral("FlowPanel1"));
    auto* fluxo = new QHBoxLayout(FlowPanel1);
    fluxo->setContentsMargins(0, 0, 0, 0);
    const auto botao = [](const QString& nome, const QString& texto, QWidget* pai) {
        auto* b = new TNBitBtn(texto, pai);
        b->setObjectName(nome);
        // Every button starts disabled; enabling comes only from atualizarBotoes.
        b->setEnabled(false);
        return b;
    };
    btnCmd1 = botao(QStringLiteral("btnCmd1"), QStringLiteral("Cmd 1"), FlowPanel1);
    btnCmd2 = botao(QStringLiteral("btnCmd2"), QStringLiteral("Cmd 2"), FlowPanel1);
    btnCmd3 = botao(QStringLiteral("btnCmd3"), QStringLiteral("Cmd 3"), FlowPanel1);
    for (TNBitBtn* b : {btnCmd1, btnCmd2, btnCmd3}) {
        b->setVisible(false);  // until the host gives it a caption
        fluxo->addWidget(b);
    }
    btnInc = botao(QStringLiteral("btnInc"), QStringLiteral("&Incluir"), pnlB);
    btnEdt = botao(QStringLiteral("btnEdt"), QStringLiteral("&Editar"), pnlB);
    btnExc = botao(QStringLiteral("btnExc"), QStringLiteral("E&xcluir"), pnlB);
    barra->addWidget(FlowPanel1);
    barra->addStretch(1);
    barra->addWidget(btnInc);
    barra->addWidget(btnEdt);
    barra->addWidget(btnExc);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(grdFrame, 1);
    l->addWidget(pnlB);

    // Going through the button runs the host's Editar handler and respects its enabling.
    connect(grdFrame, &TNDBGrid::duploClique, this, [this] {
        if (btnEdt->isEnabled())
            btnEdt->click();
    });
}

void TNframeGridDep::setDataSet(ds::DataSet* dataSet)
{
    // Dropping the old connections stops a replaced dataset from driving the buttons, and keeps a
    // repeated call with the same dataset from connecting twice.
    for (const auto& c : m_conexoes)
        disconnect(c);
    m_conexoes.clear();
    m_dataSet = dataSet;
    grdFrame->setDataSet(dataSet);
    if (dataSet) {
        // destroyed is queued so that the slot runs after the QPointer has been cleared; the null
        // dataset then disables every button.
        m_conexoes << connect(dataSet, &ds::DataSet::stateChanged, this, &TNframeGridDep::atualizarBotoes)
                   << connect(dataSet, &ds::DataSet::scrolled, this, &TNframeGridDep::atualizarBotoes)
                   << connect(dataSet, &ds::DataSet::layoutReset, this, &TNframeGridDep::atualizarBotoes)
                   << connect(dataSet, &QObject::destroyed, this, &TNframeGridDep::atualizarBotoes,
                              Qt::QueuedConnection);
    }
    // Runs at once so the buttons match the new binding; a null dataset leaves them all disabled.
    atualizarBotoes();
}

void TNframeGridDep::atualizarBotoes()
{
    const ds::DataSet* d = m_dataSet;
    // Only the Browse state counts, so while a record is inserted or edited every button is off.
    const bool navegando = d && d->state() == ds::DataSetState::Browse;
    btnInc->setEnabled(navegando);
    // d is non-null here because navegando is false without it. Excluir always follows Editar, so
    // both need a non-empty list.
    btnEdt->setEnabled(navegando && !d->isEmpty());
    btnExc->setEnabled(btnEdt->isEnabled());
    // The host's commands act on the list as a whole or on its current row;
    // each one does nothing on an empty list.
    for (TNBitBtn* b : {btnCmd1, btnCmd2, btnCmd3})
        b->setEnabled(navegando);
}
