/*
 * Reads the current value of a change's field and classifies what the change did to it, by index
 * or by name.
 */
#include "data/dataset/ValorAtual.h"

#include "data/dataset/DeltaRecord.h"

namespace {

bool nulo(const ds::DeltaValue& v)
{
    // An absent old value counts as NULL.
    return !v || v->isNull();
}

int tipo(const ds::DeltaValue& antigo, const ds::DeltaValue& novo)
{
    // No new value means the field was not changed, which gives 0. For example, old absent and new
    // 5 gives 2; old 5 and new 7 gives 1.
    if (!novo)
        return 0;
    const bool antigoNulo = nulo(antigo);
    const bool novoNulo = novo->isNull();
    if (antigoNulo && !novoNulo)
        return 2;
    if (!antigoNulo && novoNulo)
        return 3;
    return 1;
}

}  // namespace

ds::DeltaValue ValorAtual(const ds::DeltaRecord& delta, int indice)
{
    const ds::DeltaValue& novo = delta.newValue(indice);
    return novo ? novo : delta.oldValue(indice);
}

ds::DeltaValue ValorAtual(const ds::DeltaRecord& delta, const QString& fieldName)
{
    const ds::DeltaValue& novo = delta.newValue(fieldName);
    return novo ? novo : delta.oldValue(fieldName);
}

int TipoAlteracao(const ds::DeltaRecord& delta, int indice)
{
    return tipo(delta.oldValue(indice), delta.newValue(indice));
}

int TipoAlteracao(const ds::DeltaRecord& delta, const QString& fieldName)
{
    return tipo(delta.oldValue(fieldName), delta.newValue(fieldName));
}
