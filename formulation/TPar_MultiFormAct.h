#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// What a parameter frame returns: whether the parameter was switched on and
// its value.
struct TftEnum {
    bool Ativo = false;
    short Enum = 0;

    int AtivoInt() const { return Ativo ? 1 : 0; }
    QString AtivoStr() const { return Ativo ? QStringLiteral("T") : QStringLiteral("F"); }
};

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
