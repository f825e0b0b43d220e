#pragma once

#include <functional>

class QObject;
class QWidget;

namespace ds {
class DataSet;
}

// Controls that hold a typed value not yet written to their record register
// here, so that whoever posts the record can have it written first: a
// default button pressed with Enter does not take the focus away from them.
class TNGravacaoPendente {
public:
    using Gravar = std::function<bool()>;  // false: refused, the user was told

    static void registrar(const QObject* dono, ds::DataSet* dataSet, Gravar gravar);
    static void remover(const QObject* dono);
    // Writes what the controls of `dataSet` hold; false when one of them refused.
    static bool gravar(ds::DataSet* dataSet);

    // Buttons that throw away what is typed (Cancelar): a control left for
    // one of them writes nothing, so a text the field refuses cannot stop them.
    static void setDescarta(QWidget* botao, bool descarta);
    static bool descarta(const QWidget* w);
};
