/*
 * Runs one SQL statement through the engine's object API and converts values between QVariant and
 * the engine's message buffers. A Query takes a prepared statement from the connection's
 * StatementCache, keyed by its original text, or prepares one after SqlParametros turns named
 * parameters into positional ones. When it is destroyed it hands the statement back, if the
 * connection is still open in the same generation. Values are bound by name or position;
 * montarEntrada packs them into an input message at execute() or open(), and lerLinha unpacks each
 * fetched row into m_linha, which value() reads. Row-returning statements need open() and then
 * next(); execute() refuses them.
 */
#include "data/firebird/FbQuery.h"

#include "data/firebird/Decimal.h"
#include "data/firebird/FbApi.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbTransaction.h"
#include "data/firebird/SqlParametros.h"
#include "data/firebird/StatementCache.h"

#include <QDateTime>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace fb {

using namespace Firebird;

namespace {

// Character-set id given to every text parameter that montarEntrada retypes, matching the bytes
// produced by toUtf8.
constexpr unsigned kCharsetUtf8 = 4;
// Size of the pieces that blobs are written and read in; lerLinha keeps one such piece on the
// stack.
constexpr unsigned kSegmento = 32 * 1024;

// Most bytes one character can take in the column's charset, used to turn a text column's byte
// length into characters. For example, a UTF8 CHAR(10) has length 40 and charLength 40 / 4 = 10.
// Any charset not listed counts as one byte per character.
int bytesPorCaractere(unsigned charset)
{
    switch (charset) {
    case 3:  // UNICODE_FSS
        return 3;
    case kCharsetUtf8:
        return 4;
    default:
        return 1;
    }
}

// Parameter types that montarEntrada resends as a VARCHAR of the value's own length; SQL_NULL is
// included so an untyped parameter that has a value is sent as text.
bool ehTexto(unsigned tipo)
{
    return tipo == SQL_TEXT || tipo == SQL_VARYING || tipo == SQL_NULL;
}

// memcpy makes no alignment or aliasing assumptions about the byte buffer.
template <typename T> void escrever(unsigned char* destino, T valor)
{
    std::memcpy(destino, &valor, sizeof valor);
}

template <typename T> T ler(const unsigned char* origem)
{
    T valor;
    std::memcpy(&valor, origem, sizeof valor);
    return valor;
}

// Bytes for a text or blob parameter: a byte array as it is, a Decimal as its string form,
// anything else through toString, all as UTF-8.
QByteArray bytesDoValor(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toString().toUtf8();
    return v.toString().toUtf8();
}

// Turns a bound value into a Decimal with escala digits after the point. Integers and booleans are
// rescaled from scale 0, doubles go through fromDouble, and strings are parsed. For example, 12
// bound to a scale-2 parameter becomes Decimal(12, 0) rescaled to 2, whose unscaled 1200 goes into
// the buffer. Range and parse failures become fb::Error naming the parameter.
Decimal decimalDoValor(const QVariant& v, int escala, const QString& nome)
{
    try {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return Decimal(v.toLongLong(), 0).rescaled(escala);
        case QMetaType::ULongLong:
            // toLongLong would turn these values negative, so they are refused as out of range.
            if (v.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
                throw std::out_of_range("fora da faixa");
            return Decimal(v.toLongLong(), 0).rescaled(escala);
        case QMetaType::Bool:
            return Decimal(v.toBool() ? 1 : 0, 0).rescaled(escala);
        case QMetaType::Double:
        case QMetaType::Float:
            return Decimal::fromDouble(v.toDouble(), escala);
        case QMetaType::QString:
            return Decimal::fromString(v.toString()).rescaled(escala);
        // Any other type, a QDate for example, is reported as not numeric.
        default:
            if (v.typeId() == qMetaTypeId<Decimal>())
                return v.value<Decimal>().rescaled(escala);
            throw std::invalid_argument("tipo");
        }
    } catch (const std::out_of_range&) {
        throw Error(QStringLiteral("Valor fora da faixa para o parâmetro %1: %2").arg(nome, v.toString()));
    } catch (const std::invalid_argument&) {
        throw Error(QStringLiteral("Valor não numérico para o parâmetro %1: %2").arg(nome, v.toString()));
    }
}

ISC_TIMESTAMP timestampDe(const QDateTime& dt)
{
    ISC_TIMESTAMP ts;
    const QDate d = dt.date();
    const QTime t = dt.time();
    ts.timestamp_date = api().util()->encodeDate(d.year(), d.month(), d.day());
    // The engine counts time fractions in ten-thousandths of a second, so milliseconds are
    // multiplied by 10: 250 ms becomes 2500.
    ts.timestamp_time = api().util()->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
    return ts;
}

QDate dataDe(ISC_DATE d)
{
    unsigned a, m, dia;
    api().util()->decodeDate(d, &a, &m, &dia);
    return QDate(a, m, dia);
}

QTime horaDe(ISC_TIME t)
{
    unsigned h, m, s, frac;
    api().util()->decodeTime(t, &h, &m, &s, &frac);
    // Back to milliseconds; the last digit is dropped, so 2507 reads as 250 ms.
    return QTime(h, m, s, frac / 10);
}

}  // namespace

// The generation is recorded now so the destructor can tell whether the connection was reopened in
// the meantime.
Query::Query(Transaction& transaction, const QString& sql)
    : m_tr(&transaction), m_con(&transaction.connection()), m_geracao(m_con->generation()), m_sqlOriginal(sql)
{
    // A cached statement brings its metadata, parameter names and columns, so nothing is prepared
    // again; only the value vector, the row vector and the output buffer are rebuilt for this
    // Query.
    if (std::unique_ptr<PreparedStatement> p = m_con->statementCache().take(sql)) {
        m_stmt = std::move(p->stmt);
        m_inMeta = std::move(p->inMeta);
        m_outMeta = std::move(p->outMeta);
        m_tipo = p->tipo;
        m_nomes = std::move(p->nomes);
        m_colunas = std::move(p->colunas);
        m_valores = QVector<QVariant>(m_nomes.size());
        m_linha = QVector<QVariant>(m_colunas.size());
        m_bufferSaida = QByteArray(
            static_cast<int>(chamar([&](ThrowStatusWrapper* st) { return m_outMeta->getMessageLength(st); })), '\0');
        return;
    }
    preparar(sql);
}

Query::~Query()
{
    // The cursor is released before its statement is cached or freed.
    close();
    // Kept for the next Query of the same text while the attachment lives;
    // otherwise freed with the statement's own destructor.
    auto p = std::make_unique<PreparedStatement>();
    p->stmt = std::move(m_stmt);
    p->inMeta = std::move(m_inMeta);
    p->outMeta = std::move(m_outMeta);
    p->tipo = m_tipo;
    p->nomes = std::move(m_nomes);
    p->colunas = std::move(m_colunas);
    // Cached only when the attachment is open and has not been reopened since this Query was made;
    // a statement prepared on an earlier attachment is never reused.
    if (p->stmt && m_con->isOpen() && m_con->generation() == m_geracao)
        m_con->statementCache().give(m_sqlOriginal, std::move(p));
}

// The statement stays prepared and the bindings are kept; only the open cursor is dropped. Later
// runs and blob reads use the new transaction.
void Query::setTransaction(Transaction& transaction)
{
    close();
    m_tr = &transaction;
}

void Query::preparar(const QString& sql)
{
    // SqlParametros gives the positional text and the names in order; a name used twice appears
    // twice, and bind(name) sets every one of those positions.
    const SqlParametros p = SqlParametros::converter(sql);
    const QByteArray texto = p.sql.toUtf8();
    IAttachment* att = m_tr->connection().handle();
    ITransaction* tra = m_tr->handle();
    chamar([&](ThrowStatusWrapper* st) {
        // 3 is the SQL dialect; the flag asks for the statement's metadata together with the
        // prepare.
        m_stmt.reset(att->prepare(st, tra, texto.size(), texto.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA));
        m_tipo = m_stmt->getType(st);
        m_inMeta.reset(m_stmt->getInputMetadata(st));
        m_outMeta.reset(m_stmt->getOutputMetadata(st));

        const unsigned nParam = m_inMeta->getCount(st);
        // A count different from the parsed names means the two readings of the text disagree, and
        // binding by name would fill the wrong positions.
        if (nParam != static_cast<unsigned>(p.nomes.size()))
            throw Error(QStringLiteral("Parâmetros do comando não reconhecidos: %1").arg(sql));
        m_nomes = p.nomes;
        m_valores = QVector<QVariant>(nParam);

        const unsigned nCol = m_outMeta->getCount(st);
        m_colunas.resize(nCol);
        for (unsigned i = 0; i < nCol; ++i) {
            Column& c = m_colunas[i];
            // The alias is what columnIndex and value(name) compare; relation and field keep the
            // table column behind it.
            c.name = QString::fromUtf8(m_outMeta->getAlias(st, i));
            c.relation = QString::fromUtf8(m_outMeta->getRelation(st, i));
            c.field = QString::fromUtf8(m_outMeta->getField(st, i));
            c.type = m_outMeta->getType(st, i);
            c.subType = m_outMeta->getSubType(st, i);
            c.scale = m_outMeta->getScale(st, i);
            c.length = m_outMeta->getLength(st, i);
            c.nullable = m_outMeta->isNullable(st, i);
            if (c.type == SQL_TEXT || c.type == SQL_VARYING)
                c.charLength = static_cast<int>(c.length) / bytesPorCaractere(m_outMeta->getCharSet(st, i));
        }
        // Sized once and reused for every fetched row and for the single row of execute().
        m_bufferSaida = QByteArray(static_cast<int>(m_outMeta->getMessageLength(st)), '\0');
    });
    m_linha = QVector<QVariant>(m_colunas.size());
}

int Query::paramCount() const
{
    return m_valores.size();
}

bool Query::hasParam(const QString& name) const
{
    // Parameter names are kept upper-case, so the case of name does not matter.
    return m_nomes.contains(name.toUpper());
}

void Query::bind(const QString& name, const QVariant& value)
{
    const QString chave = name.toUpper();
    bool achou = false;
    // Every position with this name gets the value. An unknown name raises fb::Error rather than
    // being ignored.
    for (int i = 0; i < m_nomes.size(); ++i) {
        if (m_nomes[i] == chave) {
            m_valores[i] = value;
            achou = true;
        }
    }
    if (!achou)
        throw Error(QStringLiteral("Parâmetro %1 não encontrado no comando.").arg(name));
}

void Query::bind(int index, const QVariant& value)
{
    // Positions count from 0, but the error shows them counted from 1.
    if (index < 0 || index >= m_valores.size())
        throw Error(QStringLiteral("Parâmetro %1 não existe no comando.").arg(index + 1));
    m_valores[index] = value;
}

void Query::clearBindings()
{
    // The count is kept; each value becomes null, so the next run sends NULL for any parameter
    // that is not bound again.
    for (QVariant& v : m_valores)
        v = QVariant();
}

// Fills buffer with the input message for the current values and returns the metadata that
// describes it. The prepared input metadata is used as it is unless some text parameter has a
// value; in that case a builder copies it and retypes those parameters.
Ref<IMessageMetadata> Query::montarEntrada(QByteArray& buffer)
{
    return chamar([&](ThrowStatusWrapper* st) -> Ref<IMessageMetadata> {
        const unsigned n = m_inMeta->getCount(st);
        Ref<IMessageMetadata> meta;
        bool ajustar = false;
        // Stops at the first text parameter that has a value. With none, the prepared layout is
        // used.
        for (unsigned i = 0; i < n && !ajustar; ++i)
            ajustar = ehTexto(m_inMeta->getType(st, i)) && !m_valores[i].isNull();
        QVector<QByteArray> textos(n);
        if (ajustar) {
            // Texts travel as VARCHAR of their own length, so a value that is
            // too long reaches the engine and gets its own truncation message.
            Ref<IMetadataBuilder> b(m_inMeta->getBuilder(st));
            for (unsigned i = 0; i < n; ++i) {
                if (!ehTexto(m_inMeta->getType(st, i)) || m_valores[i].isNull())
                    continue;
                textos[i] = bytesDoValor(m_valores[i]);
                b->setType(st, i, SQL_VARYING);
                b->setCharSet(st, i, kCharsetUtf8);
                // At least 1 byte, so an empty string still gets a valid VARCHAR: '' is declared
                // with length 1 and written with a stored length of 0.
                b->setLength(st, i, std::max<unsigned>(1, textos[i].size()));
            }
            meta.reset(b->getMetadata(st));
        } else {
            m_inMeta->addRef();
            meta.reset(m_inMeta.get());
        }

        // Zero-filled to the length of the chosen metadata, which differs from the prepared one
        // when texts were retyped.
        buffer = QByteArray(static_cast<int>(meta->getMessageLength(st)), '\0');
        auto* base = reinterpret_cast<unsigned char*>(buffer.data());
        for (unsigned i = 0; i < n; ++i) {
            const QVariant& v = m_valores[i];
            // A parameter without a name is reported by its position counted from 1.
            const QString nome = m_nomes[i].isEmpty() ? QString::number(i + 1) : m_nomes[i];
            unsigned char* dado = base + meta->getOffset(st, i);
            const bool nulo = v.isNull();
            // Every parameter gets a null indicator, -1 for null and 0 otherwise; the data bytes
            // of a null stay zero.
            escrever<short>(base + meta->getNullOffset(st, i), nulo ? -1 : 0);
            if (nulo)
                continue;
            const unsigned tipo = meta->getType(st, i);
            switch (tipo) {
            case SQL_VARYING: {
                // Every non-null VARYING here was retyped above, so textos[i] holds its bytes: a
                // 2-byte length, then the UTF-8 text.
                const QByteArray& b = textos[i];
                escrever<unsigned short>(dado, static_cast<unsigned short>(b.size()));
                std::memcpy(dado + 2, b.constData(), b.size());
                break;
            }
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                // The engine's scale is negative for decimals, so -scale is the number of digits
                // after the point: 3.5 for a scale -2 parameter becomes 350.
                const std::int64_t x = decimalDoValor(v, -meta->getScale(st, i), nome).unscaled();
                // Then narrowed to the parameter's own width, refusing values that do not fit,
                // such as 40000 for a SMALLINT.
                if (tipo == SQL_SHORT) {
                    if (x < std::numeric_limits<short>::min() || x > std::numeric_limits<short>::max())
                        throw Error(
                            QStringLiteral("Valor fora da faixa para o parâmetro %1: %2").arg(nome, v.toString()));
                    escrever<short>(dado, static_cast<short>(x));
                } else if (tipo == SQL_LONG) {
                    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
                        throw Error(
                            QStringLiteral("Valor fora da faixa para o parâmetro %1: %2").arg(nome, v.toString()));
                    escrever<int>(dado, static_cast<int>(x));
                } else {
                    escrever<std::int64_t>(dado, x);
                }
                break;
            }
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT: {
                bool ok = false;
                // A Decimal converts directly; any other value must parse as a number or fb::Error
                // is raised.
                const double x = v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toDouble() : v.toDouble(&ok);
                if (v.typeId() != qMetaTypeId<Decimal>() && !ok)
                    throw Error(QStringLiteral("Valor não numérico para o parâmetro %1: %2").arg(nome, v.toString()));
                if (tipo == SQL_FLOAT)
                    escrever<float>(dado, static_cast<float>(x));
                else
                    escrever<double>(dado, x);
                break;
            }
            case SQL_BOOLEAN:
                // Any value that QVariant::toBool reads as true is sent as true.
                escrever<FB_BOOLEAN>(dado, v.toBool() ? FB_TRUE : FB_FALSE);
                break;
            case SQL_TIMESTAMP: {
                QDateTime dt = v.toDateTime();
                // Values that do not convert to a valid date and time, such as an arbitrary
                // string, are refused here.
                if (!dt.isValid())
                    throw Error(QStringLiteral("Data inválida para o parâmetro %1: %2").arg(nome, v.toString()));
                escrever<ISC_TIMESTAMP>(dado, timestampDe(dt));
                break;
            }
            case SQL_TYPE_DATE: {
                const QDate d = v.toDate();
                if (!d.isValid())
                    throw Error(QStringLiteral("Data inválida para o parâmetro %1: %2").arg(nome, v.toString()));
                escrever<ISC_DATE>(dado, api().util()->encodeDate(d.year(), d.month(), d.day()));
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime t = v.toTime();
                escrever<ISC_TIME>(dado, api().util()->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10));
                break;
            }
            // The value is written to a new blob in this Query's transaction, in kSegmento pieces,
            // and only the blob id goes into the message. An empty value makes an empty blob.
            case SQL_BLOB: {
                const QByteArray b = bytesDoValor(v);
                ISC_QUAD id;
                Ref<IBlob> blob(m_tr->connection().handle()->createBlob(st, m_tr->handle(), &id, 0, nullptr));
                for (int pos = 0; pos < b.size(); pos += kSegmento) {
                    const unsigned tam = std::min<unsigned>(kSegmento, b.size() - pos);
                    blob->putSegment(st, tam, b.constData() + pos);
                }
                blob->close(st);  // frees the handle
                blob.soltar();
                escrever<ISC_QUAD>(dado, id);
                break;
            }
            default:
                // Types not handled above fail with the engine's type number and the parameter's
                // name.
                throw Error(QStringLiteral("Tipo de parâmetro não suportado (%1) em %2.").arg(tipo).arg(nome));
            }
        }
        return meta;
    });
}

// Decodes one output message into m_linha using the offsets in m_outMeta. Every fetch overwrites
// the buffer, so each value is copied out here.
void Query::lerLinha(const unsigned char* buffer)
{
    chamar([&](ThrowStatusWrapper* st) {
        for (int i = 0; i < m_colunas.size(); ++i) {
            const Column& c = m_colunas[i];
            if (ler<short>(buffer + m_outMeta->getNullOffset(st, i)) != 0) {
                m_linha[i] = QVariant();
                continue;
            }
            const unsigned char* dado = buffer + m_outMeta->getOffset(st, i);
            switch (c.type) {
            case SQL_TEXT: {
                // CHAR columns arrive padded with blanks.
                QString s = QString::fromUtf8(reinterpret_cast<const char*>(dado), c.length);
                qsizetype fim = s.size();
                while (fim > 0 && s[fim - 1] == u' ')
                    --fim;
                s.truncate(fim);
                m_linha[i] = s;
                break;
            }
            case SQL_VARYING:
                // A 2-byte length, then that many bytes of text.
                m_linha[i] = QString::fromUtf8(reinterpret_cast<const char*>(dado + 2), ler<unsigned short>(dado));
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                const std::int64_t x = c.type == SQL_SHORT  ? ler<short>(dado)
                                       : c.type == SQL_LONG ? ler<int>(dado)
                                                            : ler<std::int64_t>(dado);
                // A negative scale marks a decimal whose integer is unscaled, so 12345 with scale
                // -2 reads as Decimal 123.45. With scale 0, BIGINT gives qlonglong and the
                // narrower types give int.
                if (c.scale < 0)
                    m_linha[i] = QVariant::fromValue(Decimal(x, -c.scale));
                else if (c.type == SQL_INT64)
                    m_linha[i] = QVariant::fromValue<qlonglong>(x);
                else
                    m_linha[i] = static_cast<int>(x);
                break;
            }
            case SQL_FLOAT:
                m_linha[i] = static_cast<double>(ler<float>(dado));
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                m_linha[i] = ler<double>(dado);
                break;
            case SQL_BOOLEAN:
                m_linha[i] = ler<FB_BOOLEAN>(dado) != FB_FALSE;
                break;
            case SQL_TIMESTAMP: {
                const auto ts = ler<ISC_TIMESTAMP>(dado);
                m_linha[i] = QDateTime(dataDe(ts.timestamp_date), horaDe(ts.timestamp_time));
                break;
            }
            case SQL_TYPE_DATE:
                m_linha[i] = dataDe(ler<ISC_DATE>(dado));
                break;
            case SQL_TYPE_TIME:
                m_linha[i] = horaDe(ler<ISC_TIME>(dado));
                break;
            case SQL_BLOB: {
                ISC_QUAD id = ler<ISC_QUAD>(dado);
                // The whole blob is read into memory within this Query's transaction. Subtype 1
                // (text) is decoded as UTF-8; any other subtype stays as bytes.
                Ref<IBlob> blob(m_tr->connection().handle()->openBlob(st, m_tr->handle(), &id, 0, nullptr));
                QByteArray conteudo;
                char pedaco[kSegmento];
                for (;;) {
                    unsigned lidos = 0;
                    const int rc = blob->getSegment(st, sizeof pedaco, pedaco, &lidos);
                    // Partial segments are appended too; only the end of the data stops the loop.
                    if (rc == IStatus::RESULT_NO_DATA)
                        break;
                    conteudo.append(pedaco, lidos);
                }
                blob->close(st);
                blob.soltar();
                if (c.subType == 1)
                    m_linha[i] = QString::fromUtf8(conteudo);
                else
                    m_linha[i] = conteudo;
                break;
            }
            default:
                m_linha[i] = QVariant();
                break;
            }
        }
    });
}

// Does nothing without a trace callback. Otherwise it sends the action, the original SQL and one
// "name = value" line per parameter, with NULL for null values.
void Query::registrarTrace(const QString& acao) const
{
    const Connection& con = m_tr->connection();
    if (!con.tracing())
        return;
    QString texto = acao + QStringLiteral(": ") + m_sqlOriginal;
    for (int i = 0; i < m_valores.size(); ++i)
        texto += QStringLiteral("\n  %1 = %2")
                     .arg(m_nomes[i].isEmpty() ? QString::number(i + 1) : m_nomes[i],
                          m_valores[i].isNull() ? QStringLiteral("NULL") : m_valores[i].toString());
    con.trace(texto);
}

void Query::execute()
{
    // Row-returning statements must go through open() and next(); the type checked is the one
    // recorded at prepare time.
    if (m_tipo == isc_info_sql_stmt_select || m_tipo == isc_info_sql_stmt_select_for_upd)
        throw Error(QStringLiteral("Comando de consulta executado sem cursor: %1").arg(m_sqlOriginal));
    close();
    registrarTrace(QStringLiteral("EXECUTE"));
    QByteArray entrada;
    const Ref<IMessageMetadata> meta = montarEntrada(entrada);
    // A statement with output columns, such as EXECUTE PROCEDURE or INSERT ... RETURNING, gives
    // one row, which is read into m_linha right away.
    const bool comSaida = !m_colunas.isEmpty();
    chamar([&](ThrowStatusWrapper* st) {
        m_stmt->execute(st, m_tr->handle(), meta.get(), entrada.data(), comSaida ? m_outMeta.get() : nullptr,
                        comSaida ? m_bufferSaida.data() : nullptr);
        m_afetadas = m_stmt->getAffectedRecords(st);
    });
    if (comSaida)
        lerLinha(reinterpret_cast<const unsigned char*>(m_bufferSaida.constData()));
}

void Query::open()
{
    // Any earlier cursor is closed first, so reopening runs the statement again with the current
    // bindings.
    close();
    registrarTrace(QStringLiteral("OPEN"));
    QByteArray entrada;
    const Ref<IMessageMetadata> meta = montarEntrada(entrada);
    m_cursor.reset(chamar([&](ThrowStatusWrapper* st) {
        // The prepared output metadata is used, so the fetched rows fit m_bufferSaida.
        return m_stmt->openCursor(st, m_tr->handle(), meta.get(), entrada.data(), m_outMeta.get(), 0);
    }));
}

bool Query::next()
{
    if (!m_cursor)
        throw Error(QStringLiteral("O cursor não está aberto: %1").arg(m_sqlOriginal));
    const int rc = chamar([&](ThrowStatusWrapper* st) { return m_cursor->fetchNext(st, m_bufferSaida.data()); });
    // Any result other than a row, including the end of the rows, returns false and leaves m_linha
    // holding the last row read.
    if (rc != IStatus::RESULT_OK)
        return false;
    lerLinha(reinterpret_cast<const unsigned char*>(m_bufferSaida.constData()));
    return true;
}

void Query::close()
{
    // Only the cursor is released; the statement and the bindings stay for the next run.
    m_cursor.reset();
}

int Query::columnIndex(const QString& name) const
{
    // The first column whose alias matches, ignoring case; -1 when none does. Later columns with
    // the same alias can be reached only by index.
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Query::value(int i) const
{
    // A null QVariant for an index out of range.
    return m_linha.value(i);
}

QVariant Query::value(const QString& name) const
{
    const int i = columnIndex(name);
    // Unlike value(int), an unknown name raises fb::Error.
    if (i < 0)
        throw Error(QStringLiteral("Campo %1 não encontrado no resultado.").arg(name));
    return m_linha[i];
}

}  // namespace fb
