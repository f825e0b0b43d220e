#pragma once

#include "data/selecao/TftArrayInteger.h"
#include "data/selecao/TftEnum.h"

#include <QVariant>

// The choices of the batch-change dialog ("Alteração em várias Formulações").
// The three value lists offer BoolTexto ("Não", "Sim"); the stored flag is
// BoolChar of the same index.
struct TPar_MultiFormAct {
    TftArrayInteger Forms{true, {}};
    TftEnum SolInt;
    TftEnum Opc;
    TftEnum TolNutr;
    QVariant TolNutr_MinMax;  // may be empty
    bool Atualizar_Prod = true;
    bool Otimizar = true;
    bool SolInt_MatPrm = true;
    bool Opc_MatPrm = true;
};
