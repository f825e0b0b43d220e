#pragma once

#include "data/dataset/TCadRet.h"

namespace ds {
class DataSet;
}

// After a record entry point returns: reopens the dataset a list or a detail
// grid shows, keeps the sort the user chose and moves to the record the
// result names. Returns whether it reopened (not for faCon and faErr).
bool ReabrirLocalizar(ds::DataSet& DataSet, const TCadRet& Ret);
