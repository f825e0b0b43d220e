#pragma once

#include "data/dataset/TCadRet.h"

#include <QString>
#include <QVariant>

#include <functional>

class TNFichaTipo;
class TNframeGridDep;

// What Incluir, Editar and Excluir of a grid of dependent records open: the
// record type (found when clicked, so it may live in a layer the window
// cannot include), the key of a row, the fields an include presets with
// the master's values, and the field an include returns.
struct GradeDependentes {
    std::function<const TNFichaTipo*()> tipo;
    QString chave;
    QString camposPadrao;
    std::function<QVariant()> valoresPadrao;
    QString retorno;
    // After each, once the grid shows the record concerned.
    std::function<void(const TCadRet&)> depois;
};

// Wires the frame's three buttons to `g`; errors are shown, the grid reopened.
void LigarDependentes(TNframeGridDep& frame, GradeDependentes g);
