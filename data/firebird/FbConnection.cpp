/*
 * Opens, closes and creates Firebird databases through the engine's provider, and turns the
 * engine's usual connection failures into Portuguese messages. open checks the address, attaches
 * with a DPB filled by preencherLogin and records the parameters; close drops the cached
 * statements before detaching. run gives a callback either the ambient transaction or a new one
 * that it commits. handle hands the live attachment to callers and throws when none is open.
 */
#include "data/firebird/FbConnection.h"

#include "data/firebird/FbApi.h"
#include "data/firebird/FbTransaction.h"
#include "data/firebird/StatementCache.h"
#include "data/firebird/Xpb.h"

#include <QFileInfo>

#include <cerrno>

namespace fb {

namespace {

using namespace Firebird;

void preencherLogin(Xpb& dpb, const ConnectionParams& p)
{
    // The password is sent only when it is set, and the connect timeout only to a server and only
    // when it is positive; dialect 3 is always requested.
    dpb.texto(isc_dpb_user_name, p.user);
    if (!p.password.isEmpty())
        dpb.texto(isc_dpb_password, p.password);
    dpb.texto(isc_dpb_lc_ctype, p.charset);
    dpb.inteiro(isc_dpb_sql_dialect, 3);
    if (!p.local() && p.segundosParaConectar > 0)
        dpb.inteiro(isc_dpb_connect_timeout, p.segundosParaConectar);
    if (p.semGatilhosDoBanco)
        dpb.inteiro(isc_dpb_no_db_triggers, 1);
}

}  // namespace

// The engine's texts for these cases are in English and name system calls.
void relancarFalhaDeConexao(const Error& e, const ConnectionParams& params)
{
    const QString& database = params.database;
    const EnderecoBanco endereco(database);
    const QString& t = e.textoDoMotor();
    // Server cases are tried first because, for a server's database, this machine's files say
    // nothing. A failure that matches none of them falls through to the checks shared by both
    // kinds and, if none of those match either, is rethrown unchanged.
    if (!endereco.local()) {
        if (e.hasCode(isc_login))
            throw e.comMensagem(QStringLiteral("O servidor do banco de dados \"%1\" recusou o usuário \"%2\" ou a "
                                               "senha. Confira o usuário e a senha do banco de dados nas "
                                               "configurações.")
                                    .arg(endereco.host(), params.user));
        if (e.hasCode(isc_network_error) || e.hasCode(isc_net_connect_err))
            throw e.comMensagem(QStringLiteral("Não foi possível conectar ao servidor do banco de dados \"%1\". "
                                               "Verifique se o servidor está no ar, se o nome e a porta estão "
                                               "corretos e se a rede funciona, e tente de novo.")
                                    .arg(endereco.host()));
        // Also what a listener that never answers leaves when the wait ends.
        if (e.hasCode(isc_connect_reject))
            throw e.comMensagem(QStringLiteral("O servidor do banco de dados \"%1\" não respondeu em %2 segundos ou "
                                               "recusou a conexão. Confira se o nome e a porta são de um servidor "
                                               "Firebird e se ele está funcionando, e tente de novo.")
                                    .arg(endereco.host())
                                    .arg(params.segundosParaConectar > 0 ? params.segundosParaConectar : 180));
        // The file lives on the server: this machine's files say nothing about it.
        if ((e.hasCode(isc_io_error) || e.hasCode(isc_unavailable)) && t.contains(QLatin1String("open")))
            throw e.comMensagem(QStringLiteral("O banco de dados \"%1\" não foi encontrado no servidor \"%2\". "
                                               "Confira o caminho do banco de dados nas configurações.")
                                    .arg(endereco.caminho(), endereco.host()));
    }
    // For both kinds, a missing file is told apart from one locked by another program by the OS
    // error code or by words in the engine's text.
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

QString ConnectionParams::problemaNoCaminho() const
{
    return EnderecoBanco(database).problema();
}

Connection::Connection() : m_cache(std::make_unique<StatementCache>()) {}

Connection::~Connection()
{
    // Errors from close, including a transaction still in progress, are swallowed here so the
    // destructor never throws.
    try {
        close();
    } catch (...) {
    }
}

void Connection::open(const ConnectionParams& params)
{
    // Reopening closes the current attachment first, and that throws if an ambient transaction is
    // still in progress.
    close();
    if (const QString problema = params.problemaNoCaminho(); !problema.isEmpty())
        throw Error(problema);
    // A local file is checked here, before the engine is asked, so a missing file gets the plain
    // message at once.
    if (params.local() && !QFileInfo::exists(params.database))
        throw Error(QStringLiteral("O arquivo do banco de dados \"%1\" não foi encontrado.").arg(params.database));
    try {
        m_att = chamar([&](ThrowStatusWrapper* st) {
            Xpb dpb(st, IXpbBuilder::DPB);
            preencherLogin(dpb, params);
            const QByteArray nome = params.database.toUtf8();
            return api().provider()->attachDatabase(st, nome.constData(), dpb.tamanho(), dpb.buffer());
        });
    } catch (const Error& e) {
        relancarFalhaDeConexao(e, params);
    }
    // The parameters and the generation change only after a successful attach; the generation goes
    // up on every open.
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
    // The member is cleared before detaching, so the connection counts as closed even when detach
    // fails.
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

bool Connection::existe(const ConnectionParams& params)
{
    // A local file only needs to exist. A server's database is probed with a full open, which
    // returns false only for an I/O error about opening; the probe connection is closed when con
    // goes out of scope.
    if (params.local())
        return QFileInfo::exists(params.database);
    Connection con;
    try {
        con.open(params);
    } catch (const Error& e) {
        if (e.hasCode(isc_io_error) && e.textoDoMotor().contains(QLatin1String("open")))
            return false;
        throw;
    }
    return true;
}

void Connection::createDatabase(const ConnectionParams& params, const QString& defaultCharset, int pageSize)
{
    if (const QString problema = params.problemaNoCaminho(); !problema.isEmpty())
        throw Error(problema);
    // Refuses a local file that already exists; for a server's database nothing is checked here.
    params.exigirArquivoNovo();
    chamar([&](ThrowStatusWrapper* st) {
        Xpb dpb(st, IXpbBuilder::DPB);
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
    // Inside an ambient transaction f joins it and nothing is committed here. Otherwise f gets a
    // transaction of its own, which is committed only if f returns without throwing.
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
