#include "ui/controls/TNJvDBUltimGrid.h"

#include <QHeaderView>

TNJvDBUltimGrid::TNJvDBUltimGrid(QWidget* parent) : TNDBGrid(parent)
{
    setReadOnly(true);
    setTitleSort(true);
    setRowSelect(true);
    setRowHeight(AlturaLinha);
    setGreyReadOnlyFields(true);
    setPrimeiraLinhaImpar(true);
    // A larger window widens the last column instead of leaving an empty band.
    horizontalHeader()->setStretchLastSection(true);
}
