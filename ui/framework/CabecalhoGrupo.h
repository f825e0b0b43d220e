#pragma once

class QModelIndex;
class QStyleOptionViewItem;
class TNDBGrid;

// A cell of a list grouped under header rows: header rows in bold italic 10
// on the grid's fixed colour (a darker shade when current), item rows in
// size 8, both over the grid's default colours.
void PintarLinhaAgrupada(const TNDBGrid& grade, QStyleOptionViewItem& option, const QModelIndex& index, bool cabecalho);

// A grid over item rows (TIPO 2) under their group header rows (TIPO 1):
// headers painted as group headers, with no check boxes of their own.
void LigarListaAgrupada(TNDBGrid& grade);
