#pragma once

#include "data/dataset/DataSetTypes.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace fb {
class Transaction;
}

namespace ds {

class DeltaRecord;
class Field;

// One column of the table written to, as the statement is built from it:
// the provider flags of its field and its old and new value in the change log.
struct CampoAtualizacao {
    QString nome;  // column in the statement; its parameters are named after it
    bool blob = false;
    bool inUpdate = true;
    bool inWhere = true;
    bool inKey = false;
    DeltaValue antigo;
    DeltaValue novo;
};

struct ParametroSql {
    QString nome;
    QVariant valor;  // null QVariant: NULL
};

// A statement with "?" markers and its parameters in marker order. An empty
// text means there was nothing to write.
struct ComandoSql {
    QString sql;
    QVector<ParametroSql> params;
    int paramsSet = 0;  // leading parameters that belong to the SET part
};

// Builds the INSERT, UPDATE or DELETE of one change for one table. The
// provider's own resolving and TNSQLUpdate both go through here, so the
// rules of the three statements live in one place. Errors are fb::Error.
class AtualizacaoSql {
public:
    // The column `nome` with the flags of `flags` and the values of field
    // `indiceDelta` of `delta`.
    static CampoAtualizacao campo(const QString& nome, const Field& flags, const DeltaRecord& delta, int indiceDelta);

    static ComandoSql montar(UpdateKind kind, const QString& tabela, UpdateMode modo,
                             const QVector<CampoAtualizacao>& campos);

    // A WHERE comparison with a NULL old value can never match "=": it
    // becomes "is NULL" and its parameter goes away.
    static void reescreverNulos(ComandoSql& comando);

    // Runs the statement in `tr`; a statement that touches no row means the
    // record was changed or deleted by someone else meanwhile.
    static quint64 executar(fb::Transaction& tr, const ComandoSql& comando);
};

}  // namespace ds
