#pragma once

#include <QVector>

// The identifiers 1 to n: every record of a kind the demo numbers so.
inline QVector<int> idsAte(int n)
{
    QVector<int> v;
    for (int i = 1; i <= n; ++i)
        v << i;
    return v;
}
