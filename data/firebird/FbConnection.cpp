#include "data/firebird/FbConnection.h"

#include "data/firebird/FbApi.h"
#include "data/firebird/FbTransaction.h"
#include "data/firebird/StatementCache.h"

#include <QFileInfo>

#include <cerrno>

namespace fb {

namespace {

using namespace Firebird;

class Dpb {
public:
    explicit Dpb(ThrowStatusWrapper* st) : m_st(st), m_b(api().util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0))
    {
    }
    ~Dpb() { m_b->dispose(); }
    void texto(unsigned char tag, const QString& valor)
    {
        const QByteArray b = valor.toUtf8();
        m_b->insertString(m_st, tag, b.constData());
    }
    void inteiro(unsigned char tag, int valor) { m_b->insertInt(m_st, tag, valor); }
    unsigned tamanho() { return m_b->getBufferLength(m_st); }
    const unsigned char* buffer() { return m_b->getBuffer(m_st); }

private:
    ThrowStatusWrapper* m_st;
    IXpbBuilder* m_b;
};

void preencherLogin(Dpb& dpb, const ConnectionParams& p)
{
    dpb.texto(isc_dpb_user_name, p.user);
    if (!p.password.isEmpty())
        dpb.texto(isc_dpb_password, p.password);
    dpb.texto(isc_dpb_lc_ctype, p.charset);
    dpb.inteiro(isc_dpb_sql_dialect, 3);
}

// The engine's texts for these cases are in English and name system calls.
[[noreturn]] void relancarComoMensagemDoUsuario(const Error& e, const QString& database)
{
    const QString& t = e.textoDoMotor();
    if (e.hasCode(isc_io_error) || e.hasCode(isc_unavailable)) {
        if (e.hasOsCode(ENOENT) || (t.contains(QLatin1String("open")) && !QFileInfo::exists(database)))
            throw e.comMensagem(QStringLiteral("O arquivo do banco de dados \"%1\" não foi encontrado.").arg(database));
        if (t.contains(QLatin1String("lock")) || t.contains(QLatin1String("in use"))
            || t.contains(QLatin1String("busy")))
            throw e.comMensagem(mensagemEmUso(database));
    }
    if (e.hasCode(isc_bad_db_format))
        throw e.comMensagem(QStringLiteral("O arquivo \"%1\" não é um banco de dados do Kavenor.").arg(database));
    throw e;
}

}  // namespace

QString mensagemEmUso(const QString& database)
{
    return QStringLiteral("O banco de dados \"%1\" está em uso por outro programa. Feche o outro programa e tente "
                          "de novo.")
        .arg(database);
}

void ConnectionParams::exigirArquivoNovo() const
{
    if (local() && QFileInfo::exists(database))
        throw Error(QStringLiteral("O arquivo \"%1\" já existe.").arg(database));
}

Connection::Connection() : m_cache(std::make_unique<StatementCache>()) {}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
}

void Connection::open(const ConnectionParams& params)
{
    close();
    if (params.local() && !QFileInfo::exists(params.database))
        throw Error(QStringLiteral("O arquivo do banco de dados \"%1\" não foi encontrado.").arg(params.database));
    try {
        m_att = chamar([&](ThrowStatusWrapper* st) {
            Dpb dpb(st);
            preencherLogin(dpb, params);
            const QByteArray nome = params.database.toUtf8();
            return api().provider()->attachDatabase(st, nome.constData(), dpb.tamanho(), dpb.buffer());
        });
    } catch (const Error& e) {
        relancarComoMensagemDoUsuario(e, params.database);
    }
    m_params = params;
    ++m_geracao;
    trace(QStringLiteral("CONNECT %1").arg(params.database));
}

void Connection::close()
{
    if (!m_att)
        return;
    if (m_ambient)
        throw Error(QStringLiteral("A conexão não pode ser fechada com uma transação em andamento."));
    m_cache->clear();  // statements must go while the attachment is alive
    IAttachment* att = m_att;
    m_att = nullptr;
    trace(QStringLiteral("DISCONNECT %1").arg(m_params.database));
    try {
        chamar([&](ThrowStatusWrapper* st) { att->detach(st); });
    } catch (const Error&) {
        // A successful detach frees the handle itself; a failed one must not leak it.
        att->release();
        throw;
    }
}

void Connection::createDatabase(const ConnectionParams& params, const QString& defaultCharset, int pageSize)
{
    params.exigirArquivoNovo();
    chamar([&](ThrowStatusWrapper* st) {
        Dpb dpb(st);
        preencherLogin(dpb, params);
        dpb.inteiro(isc_dpb_page_size, pageSize);
        dpb.texto(isc_dpb_set_db_charset, defaultCharset);
        const QByteArray nome = params.database.toUtf8();
        IAttachment* att = api().provider()->createDatabase(st, nome.constData(), dpb.tamanho(), dpb.buffer());
        att->detach(st);  // frees the handle
    });
}

void Connection::run(const std::function<void(Transaction&)>& f)
{
    if (m_ambient) {
        f(*m_ambient);
        return;
    }
    Transaction tr(*this);
    f(tr);
    tr.commit();
}

Firebird::IAttachment* Connection::handle() const
{
    if (!m_att)
        throw Error(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return m_att;
}

}  // namespace fb
