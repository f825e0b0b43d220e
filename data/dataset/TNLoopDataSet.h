#pragma once

#include <functional>

namespace ds {
class DataSet;
class Field;
}  // namespace ds

using TNDataSetProc = std::function<void(ds::DataSet&)>;

// Runs a procedure on every record of a dataset and puts the cursor back
// where it was, with the views frozen meanwhile (also when the procedure fails).
class TNLoopDataSet {
public:
    explicit TNLoopDataSet(ds::DataSet& dataSet) : DataSet(dataSet) {}

    void LoopProc(const TNDataSetProc& Proc);

    ds::DataSet& DataSet;
};

// Selection operations on a boolean field that marks the chosen records.
class TNLoopDataSet_BoolSel : public TNLoopDataSet {
public:
    TNLoopDataSet_BoolSel(ds::DataSet& dataSet, ds::Field& sel) : TNLoopDataSet(dataSet), fldSel(sel) {}

    static void SelTudo(ds::DataSet& dataSet, ds::Field& fldSel);
    static void SelNada(ds::DataSet& dataSet, ds::Field& fldSel);
    static void InvSel(ds::DataSet& dataSet, ds::Field& fldSel);
    static void SetSel(ds::DataSet& dataSet, ds::Field& fldSel, bool SelValue);

    ds::Field& fldSel;

private:
    static void marcar(ds::DataSet& dataSet, ds::Field& fldSel, const std::function<bool(bool)>& valor);
};
