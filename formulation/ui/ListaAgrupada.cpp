/*
 * Hooks a grid's cell painting so that rows of a list with a TIPO column are painted as group
 * headers when TIPO is not 2, and lose their check indicator.
 */
#include "formulation/ui/ListaAgrupada.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/CabecalhoGrupo.h"

#include <QStyleOptionViewItem>

namespace {

bool LinhaDeGrupo(const ds::DataSet* d, int linha)
{
    // False with no record, a closed record, or a row out of range.
    if (!d || !d->active() || linha < 0 || linha >= d->recordCount())
        return false;
    bool grupo = false;
    // Any TIPO other than 2 counts as a header, not just 1.
    d->readRow(linha, [&] { grupo = d->fieldByName(QStringLiteral("TIPO")).asInteger() != 2; });
    return grupo;
}

}  // namespace

void LigarListaAgrupada(TNDBGrid& grade)
{
    grade.OnCustomCanvasCell = [](TNDBGrid& g, QStyleOptionViewItem& o, const QModelIndex& i, bool) {
        const bool grupo = LinhaDeGrupo(g.dataSet(), i.row());
        PintarLinhaAgrupada(g, o, i, grupo);
        if (grupo)
            o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    };
}
