/*
 * Turns one change record into a parameterized INSERT, UPDATE or DELETE and runs it. campo gathers
 * each column's flags and old and new values, montar picks the builder by kind, reescreverNulos
 * can swap WHERE comparisons against NULL for "is NULL", and executar binds the parameters in
 * order. Parameters are kept in marker order with the SET ones first, and paramsSet records where
 * they end so the rewrite can tell the two parts apart.
 */
#include "data/dataset/AtualizacaoSql.h"

#include "data/dataset/DeltaRecord.h"
#include "data/dataset/Field.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"

#include <QStringList>

namespace ds {

namespace {

// Every "=" comparison in UPDATE and DELETE text contains this, since " =?" does too, so
// reescreverNulos finds one occurrence per parameter, in order.
const QString kMarcador = QStringLiteral("=?");

QVariant valorOuNulo(const DeltaValue& v)
{
    return v ? *v : QVariant();
}

// Which fields identify the row in the WHERE part, by update mode. The
// UPDATE also keeps, under where-changed, the fields it changes.
bool entraNoWhere(const CampoAtualizacao& c, UpdateMode modo, bool atualizacao)
{
    if (c.blob || !c.inWhere)
        return false;
    switch (modo) {
    case UpdateMode::WhereAll:
        return true;
    case UpdateMode::WhereChanged:
        // Under WhereChanged a DELETE keeps every where field, and an UPDATE keeps only changed
        // fields and keys. For example, with a key ID and an unchanged NOME, the UPDATE gets
        // (ID=?) and the DELETE gets (ID =? and NOME =?).
        return !atualizacao || c.novo.has_value() || c.inKey;
    case UpdateMode::WhereKeyOnly:
        return c.inKey;
    }
    return false;
}

ComandoSql montarInsert(const QString& tabela, const QVector<CampoAtualizacao>& campos)
{
    ComandoSql r;
    QStringList colunas;
    QStringList marcadores;
    for (const CampoAtualizacao& c : campos) {
        if (!c.inUpdate)
            continue;
        // A field with only an old value still inserts that value; a field with neither value is
        // left out of the column list.
        const DeltaValue valor = c.novo ? c.novo : c.antigo;
        if (!valor)
            continue;
        colunas << c.nome;
        marcadores << QStringLiteral("?");
        r.params.append({c.nome, *valor});
    }
    if (colunas.isEmpty())
        throw fb::Error(QStringLiteral("Todos os campos estão vazios"));
    r.sql = QStringLiteral("INSERT INTO %1 %2 values %3")
                .arg(tabela, QLatin1Char('(') + colunas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                     QLatin1Char('(') + marcadores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return r;
}

// The comparisons that find the row, with its old values as parameters.
QStringList itensWhere(ComandoSql& r, UpdateMode modo, const QVector<CampoAtualizacao>& campos, bool paraUpdate,
                       const QString& marcador)
{
    QStringList where;
    for (const CampoAtualizacao& c : campos) {
        if (!entraNoWhere(c, modo, paraUpdate))
            continue;
        where << c.nome + marcador;
        // A missing old value becomes a null QVariant, which reescreverNulos can turn into "is
        // NULL".
        r.params.append({QStringLiteral("OLD_") + c.nome, valorOuNulo(c.antigo)});
    }
    return where;
}

ComandoSql montarUpdate(const QString& tabela, UpdateMode modo, const QVector<CampoAtualizacao>& campos)
{
    ComandoSql r;
    QStringList set;
    for (const CampoAtualizacao& c : campos) {
        if (!c.inUpdate || !c.novo)
            continue;
        set << c.nome + kMarcador;
        r.params.append({c.nome, *c.novo});
    }
    if (set.isEmpty())
        return ComandoSql();  // nothing changed that this table keeps
    // The WHERE parameters are appended right after this point.
    r.paramsSet = r.params.size();

    const QStringList where = itensWhere(r, modo, campos, true, kMarcador);
    if (where.isEmpty())
        throw fb::Error(QStringLiteral("Falta campos para WHERE"));
    r.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(tabela, set.join(QStringLiteral(", ")),
                     QLatin1Char('(') + where.join(QStringLiteral(" and ")) + QLatin1Char(')'));
    return r;
}

ComandoSql montarDelete(const QString& tabela, UpdateMode modo, const QVector<CampoAtualizacao>& campos)
{
    ComandoSql r;
    // A DELETE has no SET part, so paramsSet stays 0 and every parameter is a WHERE one.
    const QStringList where = itensWhere(r, modo, campos, false, QStringLiteral(" =?"));
    if (where.isEmpty())
        throw fb::Error(QStringLiteral("Todos os campos estão vazios"));
    r.sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                .arg(tabela, QLatin1Char('(') + where.join(QStringLiteral(" and ")) + QLatin1Char(')'));
    return r;
}

}  // namespace

CampoAtualizacao AtualizacaoSql::campo(const QString& nome, const Field& flags, const DeltaRecord& delta,
                                       int indiceDelta)
{
    CampoAtualizacao c;
    c.nome = nome;
    c.blob = flags.isBlob();
    c.inUpdate = flags.inUpdate();
    c.inWhere = flags.inWhere();
    c.inKey = flags.inKey();
    c.antigo = delta.oldValue(indiceDelta);
    c.novo = delta.newValue(indiceDelta);
    return c;
}

ComandoSql AtualizacaoSql::montar(UpdateKind kind, const QString& tabela, UpdateMode modo,
                                  const QVector<CampoAtualizacao>& campos)
{
    switch (kind) {
    case UpdateKind::Insert:
        return montarInsert(tabela, campos);
    case UpdateKind::Modify:
        return montarUpdate(tabela, modo, campos);
    case UpdateKind::Delete:
        return montarDelete(tabela, modo, campos);
    }
    return ComandoSql();
}

void AtualizacaoSql::reescreverNulos(ComandoSql& comando)
{
    QString sql;
    QVector<ParametroSql> params;
    qsizetype inicio = 0;
    int n = 0;
    // The n-th marker pairs with the n-th parameter. SET markers pass through unchanged; a WHERE
    // marker whose value is null becomes " is NULL " and drops its parameter, so the parameter
    // list shrinks in step with the markers that remain.
    for (qsizetype pos = comando.sql.indexOf(kMarcador); pos >= 0; pos = comando.sql.indexOf(kMarcador, inicio), ++n) {
        sql += QStringView(comando.sql).mid(inicio, pos - inicio);
        inicio = pos + kMarcador.size();
        // value() returns a default ParametroSql, with a null value, when the markers outnumber
        // the parameters.
        const ParametroSql& p = comando.params.value(n);
        if (n < comando.paramsSet) {
            sql += kMarcador;
            params.append(p);
        } else if (p.valor.isNull()) {
            sql += QStringLiteral(" is NULL ");
        } else {
            sql += QStringLiteral(" =? ");
            params.append(p);
        }
    }
    sql += QStringView(comando.sql).mid(inicio);
    comando.sql = sql;
    comando.params = params;
}

quint64 AtualizacaoSql::executar(fb::Transaction& tr, const ComandoSql& comando)
{
    fb::Query q(tr, comando.sql);
    for (int i = 0; i < comando.params.size(); ++i)
        q.bind(i, comando.params[i].valor);
    q.execute();
    // The WHERE part matches old values, so a row that has changed since it was read gives zero
    // rows, and this is reported as a change by someone else.
    if (q.rowsAffected() == 0)
        throw fb::Error::alteradoPorOutro(QStringLiteral("Erro de Atualização"));
    return q.rowsAffected();
}

}  // namespace ds
