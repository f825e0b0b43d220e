/*
 * A frame holding one TNDBGrid that fills it. The data, read-only and config setters pass straight
 * through to that grid, and the grid's double click is relayed as the panel's own duploClique.
 */
#include "ui/framework/TNDBGridPanel.h"

#include "ui/controls/TNDBGrid.h"

#include <QVBoxLayout>

TNDBGridPanel::TNDBGridPanel(QWidget* parent) : QFrame(parent)
{
    auto* l = new QVBoxLayout(this);
    // There is no right margin, and with spacing 0 a widget added below the grid, as TNDBDepPanel
    // adds its bar, sits against it.
    l->setContentsMargins(4, 4, 0, 4);
    l->setSpacing(0);
    FDBGrid = new TNDBGrid(this);
    FDBGrid->setObjectName(QStringLiteral("FDBGrid"));
    // Stretch 1 gives the grid all the spare height.
    l->addWidget(FDBGrid, 1);
    connect(FDBGrid, &TNDBGrid::duploClique, this, &TNDBGridPanel::duploClique);
}

void TNDBGridPanel::setDataSet(ds::DataSet* dataSet)
{
    FDBGrid->setDataSet(dataSet);
}

ds::DataSet* TNDBGridPanel::dataSet() const
{
    return FDBGrid->dataSet();
}

void TNDBGridPanel::setReadOnly(bool on)
{
    FDBGrid->setReadOnly(on);
}

bool TNDBGridPanel::readOnly() const
{
    return FDBGrid->readOnly();
}

void TNDBGridPanel::setNConfig(TNConfig* c)
{
    FDBGrid->setNConfig(c);
}
