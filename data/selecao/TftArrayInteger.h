#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A chosen set of records as a parameter frame returns it: whether it was
// switched on and the identifiers.
struct TftArrayInteger {
    bool Ativo = false;
    QVector<int> vet_Id;

    int AtivoInt() const { return Ativo ? 1 : 0; }
    // For an SQL "in" list; integers only, so nothing typed reaches the statement.
    QString AsSQL() const
    {
        if (vet_Id.isEmpty())
            return QStringLiteral("(NULL)");
        QStringList ids;
        for (int id : vet_Id)
            ids << QString::number(id);
        return QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    }
};
