/*
 * Reads a Firebird query into a DataSet and writes the dataset's pending changes back. fetch binds
 * the statement's named parameters and creates fields for result columns the dataset lacks. New
 * fields take their origin, required flag and update, where and key flags from the first table
 * after the outer FROM and its primary key. fetch then maps every data field to a column, and
 * loads the rows only after all of them are read. applyUpdates runs each pending change in a
 * nested scope inside one outer transaction scope, lets the record handlers replace or follow the
 * default SQL, reports failures to the reconcile handler, and marks changes applied only after the
 * outer commit.
 */
#include "data/dataset/Provider.h"

#include "data/firebird/LexicoSql.h"

#include "data/EUserException.h"
#include "data/dataset/AtualizacaoSql.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DeltaRecord.h"
#include "data/dataset/Field.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"
#include "data/firebird/SqlParametros.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <ibase.h>

#include <optional>

namespace ds {

namespace {

// --- the statement -----------------------------------------------------------

qsizetype pularBrancos(const QString& sql, qsizetype i)
{
    // Skips spaces and the pieces fb::fimDoTrecho recognizes at a '-' or '/'. A '-' or '/' where
    // no such piece starts ends the scan, as does any other character.
    while (i < sql.size()) {
        if (sql[i].isSpace()) {
            ++i;
            continue;
        }
        const bool comentario = sql[i] == u'-' || sql[i] == u'/';
        const qsizetype j = comentario ? fb::fimDoTrecho(sql, i) : i;
        if (j == i)
            break;
        i = j;
    }
    return i;
}

// The first table named after the FROM of the outer statement (a FROM inside
// parentheses belongs to a sub-select or to a function such as EXTRACT).
QString primeiraTabela(const QString& sql)
{
    // Pieces that fb::fimDoTrecho spans are passed over whole, parentheses change the nesting
    // level, and each name is read in full before it is tested for FROM. For example, "select
    // extract(year from d) from VENDAS v" gives VENDAS.
    const qsizetype n = sql.size();
    int nivel = 0;
    for (qsizetype i = 0; i < n;) {
        const qsizetype j = fb::fimDoTrecho(sql, i);
        if (j != i) {
            i = j;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'(') {
            ++nivel;
            ++i;
        } else if (c == u')') {
            --nivel;
            ++i;
        } else if (fb::ehLetraDeNome(c)) {
            qsizetype fim = i;
            while (fim < n && fb::ehLetraDeNome(sql[fim]))
                ++fim;
            // A word right after a name character, a '.' or a ':' is part of a qualified name or a
            // parameter, not the keyword, so ":FROM" is skipped.
            const bool depoisDeNome =
                i > 0 && (fb::ehLetraDeNome(sql[i - 1]) || sql[i - 1] == u'.' || sql[i - 1] == u':');
            if (nivel == 0 && !depoisDeNome
                && QStringView(sql).mid(i, fim - i).compare(u"FROM", Qt::CaseInsensitive) == 0) {
                const qsizetype k = pularBrancos(sql, fim);
                // A quoted table name keeps its case, with the quotes removed and doubled quotes
                // made single. An unquoted one is upper-cased, so "from clientes c" gives
                // CLIENTES. No outer FROM gives an empty name.
                if (k < n && sql[k] == u'"') {
                    const qsizetype f = fb::fimDoTrecho(sql, k);
                    return sql.mid(k + 1, f - k - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                }
                qsizetype f = k;
                while (f < n && fb::ehLetraDeNome(sql[f]))
                    ++f;
                return sql.mid(k, f - k).toUpper();
            }
            i = fim;
        } else {
            ++i;
        }
    }
    return QString();
}

// Parameter names of the statement, once each, in order of appearance.
QStringList nomesDeParametros(const QString& sql)
{
    // A parameter used twice, as in ":D1 ... :D1", is listed once.
    QStringList r;
    for (const QString& nome : fb::SqlParametros::converter(sql).nomes)
        if (!nome.isEmpty() && !r.contains(nome))
            r << nome;
    return r;
}

// --- metadata ----------------------------------------------------------------

// Primary-key columns of a table. The program never alters structure, so they
// are read once per database file and table.
QStringList chavePrimaria(fb::Transaction& tr, const QString& tabela)
{
    // Keyed by database and table, with a newline between them. A table with no primary key caches
    // an empty list.
    static QHash<QString, QStringList> cache;
    const QString chave = tr.connection().database() + QLatin1Char('\n') + tabela;
    const auto it = cache.constFind(chave);
    if (it != cache.constEnd())
        return *it;
    fb::Query q(tr, QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                                   "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                   "where c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and c.RDB$RELATION_NAME = :TABELA "
                                   "order by s.RDB$FIELD_POSITION"));
    q.bind(QStringLiteral("TABELA"), tabela);
    q.open();
    QStringList colunas;
    while (q.next())
        colunas << q.value(0).toString().trimmed();
    q.close();
    cache.insert(chave, colunas);
    return colunas;
}

struct TipoCampo {
    FieldType tipo;
    int tamanho;
};

TipoCampo tipoDaColuna(const fb::Column& c)
{
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A scaled integer becomes a Decimal whose size is the scale, so a column of scale -2
        // becomes a Decimal of size 2.
        if (c.scale < 0)
            return {FieldType::Decimal, -c.scale};
        return {c.type == SQL_INT64 ? FieldType::LargeInt : FieldType::Integer, 0};
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return {FieldType::Float, 0};
    case SQL_TEXT:
    case SQL_VARYING:
        return {FieldType::String, c.charLength};
    case SQL_BLOB:
        // Only text blobs (subtype 1) are read, as Memo. Any other blob throws, as does any type
        // not listed.
        if (c.subType == 1)
            return {FieldType::Memo, 0};
        break;
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
        return {FieldType::DateTime, 0};
    case SQL_BOOLEAN:
        return {FieldType::Boolean, 0};
    default:
        break;
    }
    throw fb::Error(QStringLiteral("A coluna %1 tem um tipo que o programa não lê (%2).").arg(c.name).arg(c.type));
}

// Dates and times travel as date-times, as the fields hold them.
QVariant valorDoCampo(const QVariant& v)
{
    // A date becomes midnight of that day. A time is placed on 1899-12-30, so 14:30 becomes
    // 1899-12-30 14:30.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v;
}

bool mesmaTabela(const QString& a, const QString& b)
{
    // An empty relation never matches, so an expression column is never taken as part of the
    // update table.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Column name of a field in the update table: the origin's column when the
// query renamed it.
QString colunaDe(const Field& f)
{
    // The origin "CLIENTES.NOME" under the alias NOME_CLI gives NOME. A field without an origin
    // uses its own name.
    const qsizetype ponto = f.origin().lastIndexOf(QLatin1Char('.'));
    return ponto >= 0 ? f.origin().mid(ponto + 1) : f.fieldName();
}

}  // namespace

// --- Provider ------------------------------------------------------------------

Provider::Provider(fb::Connection& connection, const QString& sql) : m_con(&connection), m_sql(sql) {}

void Provider::setSql(const QString& sql)
{
    m_sql = sql;
}

QStringList Provider::paramNames() const
{
    return nomesDeParametros(m_sql);
}

void Provider::setParam(const QString& name, const QVariant& value)
{
    // Keys are stored upper-cased, so setParam("cliente") and param("CLIENTE") reach the same
    // value.
    m_params.insert(name.toUpper(), value);
}

QVariant Provider::param(const QString& name) const
{
    return m_params.value(name.toUpper());
}

void Provider::clearParams()
{
    m_params.clear();
}

QString Provider::updateTableName() const
{
    return m_tabela.isEmpty() ? primeiraTabela(m_sql) : m_tabela;
}

DataSet* Provider::dataSet() const
{
    return m_dataSet.data();
}

void Provider::fetch(DataSet& dataSet)
{
    if (m_sql.trimmed().isEmpty())
        throw fb::Error(QStringLiteral("Comando SQL não definido."));
    m_dataSet = &dataSet;
    const QString tabela = updateTableName();

    std::vector<QVector<QVariant>> linhas;
    // Reading and binding run inside m_con->run, which hands over the transaction. A parameter
    // with no value set binds an empty QVariant.
    m_con->run([&](fb::Transaction& tr) {
        fb::Query q(tr, m_sql);
        for (const QString& nome : nomesDeParametros(m_sql))
            q.bind(nome, m_params.value(nome));

        // Column of each result column's field; new fields get their
        // definition and flags from the column.
        QStringList chave;
        bool chaveLida = false;
        QHash<const Field*, int> colunaDoCampo;
        for (int i = 0; i < q.columnCount(); ++i) {
            const fb::Column& c = q.column(i);
            // A field already in the dataset keeps its definition and is only matched to a column
            // by name. Only new fields take their type, size, origin and flags from the column.
            Field* f = dataSet.findField(c.name);
            if (f && colunaDoCampo.contains(f))
                continue;  // a repeated column name: the first one wins
            if (!f) {
                const TipoCampo t = tipoDaColuna(c);
                f = &dataSet.addField(c.name, t.tipo, t.tamanho);
                if (!c.relation.isEmpty() && !c.field.isEmpty())
                    f->setOrigin(c.relation + QLatin1Char('.') + c.field);
                // Only a column of the update table is written. It is required when NOT NULL, and
                // it takes part in the WHERE unless it is a blob.
                const bool daTabela = mesmaTabela(c.relation, tabela);
                f->setRequired(daTabela && !c.nullable);
                f->setInUpdate(daTabela);
                f->setInWhere(daTabela && !f->isBlob());
                if (daTabela) {
                    // The primary key is read at most once per fetch, and only if some column
                    // comes from the update table.
                    if (!chaveLida) {
                        chave = chavePrimaria(tr, c.relation);
                        chaveLida = true;
                    }
                    f->setInKey(chave.contains(c.field, Qt::CaseInsensitive));
                }
            }
            colunaDoCampo.insert(f, i);
        }

        struct Destino {
            const Field* campo;
            int coluna;
            bool converter;
        };
        // Each Data field gets the result column it reads and whether its value needs converting.
        // Fields of other kinds stay out of the row vector.
        QVector<Destino> destinos;
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            const Field& f = dataSet.field(i);
            if (f.kind() != FieldKind::Data)
                continue;
            const auto it = colunaDoCampo.constFind(&f);
            // Every data field needs a column in the result. A field added for a column that the
            // current SQL no longer returns makes the fetch throw.
            if (it == colunaDoCampo.constEnd())
                throw fb::Error(QStringLiteral("Campo %1 não encontrado no resultado da consulta.").arg(f.fieldName()));
            const TipoCampo t = tipoDaColuna(q.column(*it));
            // Conversion is needed when the column's own type differs from the field's, for
            // example a field declared String over an integer column.
            destinos.append({&f, *it, t.tipo != f.type()});
        }

        q.open();
        while (q.next()) {
            QVector<QVariant> valores;
            valores.reserve(destinos.size());
            for (const Destino& d : destinos) {
                QVariant v = valorDoCampo(q.value(d.coluna));
                // Nulls stay null. Other values go through Field::converter, whose throw ends the
                // fetch.
                if (d.converter && !v.isNull())
                    v = d.campo->converter(v);
                valores.append(v);
            }
            linhas.push_back(std::move(valores));
        }
        q.close();
    });

    // Rows are read in full first, so a failed read leaves the dataset as it was.
    dataSet.beginLoad();
    for (const QVector<QVariant>& linha : linhas)
        dataSet.appendLoaded(linha);
    dataSet.endLoad();
}

int Provider::applyUpdates(DataSet& dataSet, int maxErrors)
{
    m_dataSet = &dataSet;
    // The changes are copied first. The dataset itself is only changed through changeCancelled and
    // changeApplied below.
    const std::vector<DataSet::PendingChange> alteracoes = dataSet.pendingChanges();
    if (alteracoes.empty())
        return 0;

    // The default resolving of one change: the same statement the update
    // writer builds, over the dataset's data fields and the update table.
    const auto resolver = [&](const DeltaRecord& delta, fb::Transaction& tr) {
        // The table is resolved per change, so a missing name fails each change through the
        // reconcile path instead of throwing out of the whole call.
        const QString tabela = updateTableName();
        if (tabela.isEmpty())
            throw fb::Error(QStringLiteral("Tabela de atualização não definida."));
        QVector<CampoAtualizacao> campos;
        for (int i = 0; i < delta.fieldCount(); ++i) {
            const Field& f = delta.field(i);
            if (f.kind() == FieldKind::Data)
                campos.append(AtualizacaoSql::campo(colunaDe(f), f, delta, i));
        }
        ComandoSql comando = AtualizacaoSql::montar(delta.kind(), tabela, m_updateMode, campos);
        // An empty statement means this change has nothing to write, and it counts as applied.
        if (comando.sql.isEmpty())
            return;
        // The null rewrite runs for updates and deletes only.
        if (delta.kind() != UpdateKind::Insert)
            AtualizacaoSql::reescreverNulos(comando);
        AtualizacaoSql::executar(tr, comando);
    };

    // erros counts the failed changes. When desfazer is set, the outer scope is left uncommitted.
    int erros = 0;
    bool desfazer = false;
    std::vector<DataSet::Bookmark> gravados;
    {
        fb::TransactionScope escopo(*m_con);
        for (const DataSet::PendingChange& a : alteracoes) {
            const DeltaRecord& delta = a.delta;
            std::optional<fb::Error> erro;
            try {
                // A savepoint per record: a failure undoes only what this record wrote.
                fb::TransactionScope registro(*m_con);
                fb::Transaction& tr = registro.transaction();
                bool aplicado = false;
                // A beforeUpdateRecord handler that sets aplicado replaces the default statement.
                // afterUpdateRecord runs in both cases, inside the same nested scope.
                if (beforeUpdateRecord)
                    beforeUpdateRecord(delta, delta.kind(), tr, aplicado);
                if (!aplicado)
                    resolver(delta, tr);
                if (afterUpdateRecord)
                    afterUpdateRecord(delta, delta.kind(), tr);
                registro.commit();
            } catch (const fb::Error& e) {
                erro = e;
            } catch (const EUserException& e) {
                // A user error becomes an fb::Error, so the reconcile handler always receives that
                // one type.
                erro = fb::Error(e.mensagem());
            }
            if (!erro) {
                gravados.push_back(a.record);
                continue;
            }
            ++erros;
            // With a negative maxErrors the count never undoes the batch. With maxErrors 0 the
            // first failure undoes it, and with 2 the third failure does.
            desfazer = maxErrors >= 0 && erros > maxErrors;
            // Without a handler, the failed change is skipped and stays pending.
            ReconcileAction acao = ReconcileAction::Skip;
            if (dataSet.onReconcileError)
                dataSet.onReconcileError(dataSet, *erro, delta, delta.kind(), acao);
            if (acao == ReconcileAction::Cancel)
                dataSet.changeCancelled(a.record);
            // Abort stops at this change but, unlike exceeding maxErrors, still commits what the
            // earlier changes wrote.
            if (desfazer || acao == ReconcileAction::Abort)
                break;
        }
        if (!desfazer)
            escopo.commit();
    }
    // Only now: a rolled-back change must stay pending.
    if (!desfazer)
        for (const DataSet::Bookmark b : gravados)
            dataSet.changeApplied(b);
    // Returns the number of failed changes, whether the handler cancelled, skipped or aborted
    // them.
    return erros;
}

}  // namespace ds
