#pragma once

#include "data/dic/TNDBDicDomain.h"

// The display domains of the program's columns.
extern const TNDBDicDomain dmPKInt;
extern const TNDBDicDomain dmInt;
extern const TNDBDicDomain dmDH;
extern const TNDBDicDomain dmNome;
extern const TNDBDicDomain dmRS;
extern const TNDBDicDomain dmCidade;
extern const TNDBDicDomain dmCNPJ;
extern const TNDBDicDomain dmUF;
extern const TNDBDicDomain dmFone;
extern const TNDBDicDomain dmTipForm;
extern const TNDBDicDomain dmOtimizStatus;
extern const TNDBDicDomain dmUnProp;  // unit of a nutrient content
extern const TNDBDicDomain dmUnPropAdub;  // unit of a nutrient quantity in fertilising
extern const TNDBDicDomain dmMoneyMultiCurrency;
extern const TNDBDicDomain dmCliProdAtual;
extern const TNDBDicDomain dmCodigo;
extern const TNDBDicDomain dmBOOL;

// Display texts of the flag domains: "atualizada"/"não-atualizada" and
// "Sim"/"Não"/"".
void CliProdAtualGetText(const ds::Field& Sender, QString& Text, bool DisplayText);
void BoolGetText(const ds::Field& Sender, QString& Text, bool DisplayText);
