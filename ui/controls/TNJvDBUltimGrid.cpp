#include "ui/controls/TNJvDBUltimGrid.h"

TNJvDBUltimGrid::TNJvDBUltimGrid(QWidget* parent) : TNDBGrid(parent)
{
    setReadOnly(true);
    setTitleSort(true);
    setRowSelect(true);
    setRowHeight(AlturaLinha);
    setGreyReadOnlyFields(true);
    setPrimeiraLinhaImpar(true);
}
