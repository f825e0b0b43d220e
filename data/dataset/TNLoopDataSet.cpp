/*
 * Runs a procedure once per record over a snapshot of bookmarks taken up front. The boolean
 * selection operations are built on it: each edits, sets and posts the selection field of every
 * record.
 */
#include "data/dataset/TNLoopDataSet.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"

#include "data/dataset/DataSetCongelado.h"

#include <QVector>

void TNLoopDataSet::LoopProc(const TNDataSetProc& Proc)
{
    ds::DataSet& d = DataSet;
    // Held until the function returns, also when Proc throws.
    const ds::DataSetCongelado congelado(d);

    // The records are taken before the first call: a procedure that changes
    // the sorted or filtered field moves records, and none may be visited
    // twice or skipped.
    QVector<ds::DataSet::Bookmark> registros;
    registros.reserve(d.recordCount());
    for (d.first(); !d.eof(); d.next())
        registros.append(d.bookmark());
    for (const ds::DataSet::Bookmark b : registros) {
        // A record removed by an earlier call, for example by a delete, leaves a bookmark that is
        // skipped.
        if (!d.bookmarkValid(b))
            continue;
        d.gotoBookmark(b);
        Proc(d);
    }
}

void TNLoopDataSet_BoolSel::marcar(ds::DataSet& dataSet, ds::Field& fldSel, const std::function<bool(bool)>& valor)
{
    TNLoopDataSet(dataSet).LoopProc([&](ds::DataSet& d) {
        d.edit();
        // valor receives this record's current flag, so InvSel flips each record on its own.
        fldSel.setValue(valor(fldSel.asBoolean()));
        d.post();
    });
}

void TNLoopDataSet_BoolSel::SelTudo(ds::DataSet& dataSet, ds::Field& fldSel)
{
    marcar(dataSet, fldSel, [](bool) { return true; });
}

void TNLoopDataSet_BoolSel::SelNada(ds::DataSet& dataSet, ds::Field& fldSel)
{
    marcar(dataSet, fldSel, [](bool) { return false; });
}

void TNLoopDataSet_BoolSel::InvSel(ds::DataSet& dataSet, ds::Field& fldSel)
{
    marcar(dataSet, fldSel, [](bool v) { return !v; });
}

void TNLoopDataSet_BoolSel::SetSel(ds::DataSet& dataSet, ds::Field& fldSel, bool SelValue)
{
    if (SelValue)
        SelTudo(dataSet, fldSel);
    else
        SelNada(dataSet, fldSel);
}
