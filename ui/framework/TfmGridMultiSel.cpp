/*
 * Shows a grid over a 33-pixel bar with two buttons that tick or untick every row. campoSelecao
 * finds the first visible boolean field of the grid's open dataset. marcar sets that field on all
 * rows through TNLoopDataSet_BoolSel::SetSel, run inside ExecutarNoControle. The bar has no
 * layout, so its resize events are filtered to centre the two buttons again.
 */
#include "ui/framework/TfmGridMultiSel.h"

#include "data/EUserException.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/dataset/TNLoopDataSet.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/ErroControle.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace {
constexpr int AlturaBarra = 33;
}  // namespace

TfmGridMultiSel::TfmGridMultiSel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmGridSel1"));
    grdMultiSel = new TNDBGrid(this);
    grdMultiSel->setObjectName(QStringLiteral("grdMultiSel"));
    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->setFixedHeight(AlturaBarra);
    btnSelTodos = new TNBitBtn(QStringLiteral("Selecionar Todos"), pnlBotoes);
    btnSelTodos->setObjectName(QStringLiteral("btnSelTodos"));
    btnLimparSel = new TNBitBtn(QStringLiteral("Limpar Seleção"), pnlBotoes);
    btnLimparSel->setObjectName(QStringLiteral("btnLimparSel"));
    for (TNBitBtn* b : {btnSelTodos, btnLimparSel})
        b->setFixedSize(110, 25);
    // The bar has no layout of its own; its buttons are placed by hand in posicionar whenever it
    // resizes.
    pnlBotoes->installEventFilter(this);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(grdMultiSel, 1);
    l->addWidget(pnlBotoes);

    connect(btnSelTodos, &QPushButton::clicked, this, &TfmGridMultiSel::SelecionarTodos);
    connect(btnLimparSel, &QPushButton::clicked, this, &TfmGridMultiSel::LimparSelecao);
    posicionar();
}

ds::Field* TfmGridMultiSel::campoSelecao() const
{
    ds::DataSet* d = grdMultiSel->dataSet();
    if (!d || !d->active())
        return nullptr;
    // Fields are searched in field order, so the first visible boolean wins even when the dataset
    // has several.
    for (int i = 0; i < d->fieldCount(); ++i) {
        ds::Field& f = d->field(i);
        if (f.visible() && f.type() == ds::FieldType::Boolean)
            return &f;
    }
    return nullptr;
}

void TfmGridMultiSel::SelecionarTodos()
{
    marcar(true);
}

void TfmGridMultiSel::LimparSelecao()
{
    marcar(false);
}

void TfmGridMultiSel::marcar(bool valor)
{
    ds::Field* f = campoSelecao();
    // With no open dataset or no visible boolean field, both buttons do nothing.
    if (!f)
        return;
    ExecutarNoControle(this, {}, [&] { TNLoopDataSet_BoolSel::SetSel(f->dataSet(), *f, valor); });
}

bool TfmGridMultiSel::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == pnlBotoes && e->type() == QEvent::Resize)
        posicionar();
    // The event is still passed on, so the panel handles its own resize as usual.
    return QWidget::eventFilter(obj, e);
}

void TfmGridMultiSel::posicionar()
{
    const int centro = pnlBotoes->width() / 2;
    // Example: a 33-pixel bar and 25-pixel buttons give a top of (33 − 25) / 2 = 4.
    const int topo = (pnlBotoes->height() - btnSelTodos->height()) / 2;
    btnSelTodos->move(centro - Afastamento - btnSelTodos->width(), topo);
    btnLimparSel->move(centro + Afastamento, topo);
}
