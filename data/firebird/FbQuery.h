#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "data/firebird/FbRef.h"

#include <memory>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}  // namespace Firebird

namespace fb {

class Connection;
class Transaction;

// Description of a result column as the engine reports it.
struct Column {
    QString name;  // alias, as the engine returns it (upper case unless quoted)
    QString relation;  // table it comes from, empty for expressions
    QString field;  // column in that table
    unsigned type = 0;  // SQL_* type without the nullable bit
    int subType = 0;
    int scale = 0;  // negative for NUMERIC/DECIMAL, as the engine has it
    unsigned length = 0;  // bytes in the message
    int charLength = 0;  // characters, for text columns
    bool nullable = true;
};

// A prepared statement with named parameters (":Name", case-insensitive) or
// "?" markers. Values travel as QVariant: NULL is an invalid QVariant, exact
// decimals are fb::Decimal, text BLOBs are QString, timestamps QDateTime.
// A parameter bound to a NUMERIC is rounded to the column's scale.
class Query {
public:
    Query(Transaction& transaction, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Runs later executions in another transaction of the same connection.
    void setTransaction(Transaction& transaction);

    int paramCount() const;
    bool hasParam(const QString& name) const;
    void bind(const QString& name, const QVariant& value);  // every occurrence of the name
    void bind(int index, const QVariant& value);
    void clearBindings();

    // Statements that return no cursor. An EXECUTE PROCEDURE (or a RETURNING
    // clause) leaves its output as the current row.
    void execute();
    quint64 rowsAffected() const { return m_afetadas; }

    void open();
    bool next();
    void close();
    bool isOpen() const { return static_cast<bool>(m_cursor); }

    int columnCount() const { return m_colunas.size(); }
    const Column& column(int i) const { return m_colunas.at(i); }
    int columnIndex(const QString& name) const;  // case-insensitive, -1 when absent
    QVariant value(int i) const;
    QVariant value(const QString& name) const;  // throws fb::Error when absent
    const QString& sql() const { return m_sqlOriginal; }

private:
    struct Mensagem;
    void preparar(const QString& sql);
    Ref<Firebird::IMessageMetadata> montarEntrada(QByteArray& buffer);
    void lerLinha(const unsigned char* buffer);
    void registrarTrace(const QString& acao) const;

    Transaction* m_tr;
    Connection* m_con;
    quint64 m_geracao;
    QString m_sqlOriginal;
    QStringList m_nomes;
    QVector<QVariant> m_valores;
    Ref<Firebird::IStatement> m_stmt;
    Ref<Firebird::IMessageMetadata> m_inMeta;
    Ref<Firebird::IMessageMetadata> m_outMeta;
    Ref<Firebird::IResultSet> m_cursor;
    QByteArray m_bufferSaida;
    QVector<Column> m_colunas;
    QVector<QVariant> m_linha;
    unsigned m_tipo = 0;
    quint64 m_afetadas = 0;
};

}  // namespace fb
