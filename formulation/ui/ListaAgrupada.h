#pragma once

class TNDBGrid;

// A grid over item rows (TIPO 2) under their group header rows (TIPO 1):
// headers painted as group headers, with no check boxes of their own.
void LigarListaAgrupada(TNDBGrid& grade);
