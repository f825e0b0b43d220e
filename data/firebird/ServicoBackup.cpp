/*
 * Drives the engine's service manager for backup and restore, streaming the backup file over the
 * service connection. conectar attaches with user, password and, for a non-local database, a
 * connection timeout; iniciar starts the action with "stdout" or "stdin" as the backup file. Each
 * operation then loops on consultar, which sends one query and parses the answer with ler: copiar
 * writes the data that arrives, restaurar sends as many file bytes as the service last asked for,
 * until the service stops reporting work.
 */
#include "data/firebird/ServicoBackup.h"

#include "data/firebird/FbApi.h"
#include "data/firebird/Xpb.h"

#include <QFile>

#include <memory>

namespace fb {

namespace {

using namespace Firebird;

struct LiberarServico {
    // A failed detach still releases the reference, so the interface never leaks.
    void operator()(IService* s) const
    {
        try {
            chamar([&](ThrowStatusWrapper* st) { s->detach(st); });
        } catch (const Error&) {
            s->release();  // the connection is gone already
        }
    }
};
using Servico = std::unique_ptr<IService, LiberarServico>;

Servico conectar(const ConnectionParams& banco)
{
    const QByteArray nome = EnderecoBanco(banco.database).gerenciadorDeServicos().toUtf8();
    try {
        return Servico(chamar([&](ThrowStatusWrapper* st) {
            Xpb spb(st, IXpbBuilder::SPB_ATTACH);
            spb.texto(isc_spb_user_name, banco.user);
            if (!banco.password.isEmpty())
                spb.texto(isc_spb_password, banco.password);
            if (!banco.local() && banco.segundosParaConectar > 0)
                spb.inteiro(isc_spb_connect_timeout, banco.segundosParaConectar);
            return api().provider()->attachServiceManager(st, nome.constData(), spb.tamanho(), spb.buffer());
        }));
    } catch (const Error& e) {
        relancarFalhaDeConexao(e, banco);
    }
}

// An engine call of the service. The engine tells its failures in English:
// they are told as the operation that failed, the engine's text going to
// detalhes().
template <typename F> void chamarServico(const QString& operacao, F&& f)
{
    try {
        chamar(std::forward<F>(f));
    } catch (const Error& e) {
        // An error that already has details is rethrown as is; otherwise comMensagem(operacao)
        // gives the error that is thrown.
        if (!e.detalhes().isEmpty())
            throw;
        throw e.comMensagem(operacao);
    }
}

void iniciar(IService& servico, unsigned char acao, const ConnectionParams& banco, const char* arquivo, int opcoes,
             const QString& operacao)
{
    chamarServico(operacao, [&](ThrowStatusWrapper* st) {
        Xpb spb(st, IXpbBuilder::SPB_START);
        spb.tag(acao);
        spb.texto(isc_spb_dbname, EnderecoBanco(banco.database).caminho());
        spb.texto(isc_spb_bkp_file, QString::fromLatin1(arquivo));
        // Options are sent only when nonzero.
        if (opcoes)
            spb.inteiro(isc_spb_options, opcoes);
        servico.start(st, spb.tamanho(), spb.buffer());
    });
}

// The services' numbers are little-endian whatever the machine.
quint32 inteiro(const unsigned char* p, int bytes)
{
    quint32 v = 0;
    // Starts at the last byte and shifts each earlier one in below it: bytes 0x34 0x12 give
    // 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// One answer of the service: `saida` gets what it wrote (its stdout), and
// the result says how many bytes it wants next (its stdin) and whether it is
// still at work.
struct Resposta {
    bool emAndamento = false;
    quint32 pedido = 0;
};

Resposta ler(const unsigned char* p, const unsigned char* fim, QByteArray* saida)
{
    Resposta r;
    while (p < fim && *p != isc_info_end) {
        const unsigned char item = *p++;
        switch (item) {
        case isc_info_svc_to_eof:
        case isc_info_svc_line: {
            // Each length is checked against what is left of the buffer before reading, so a short
            // answer throws instead of reading past its end.
            if (fim - p < 2)
                throw Error(QStringLiteral("Resposta incompleta do serviço de backup."));
            const quint32 n = inteiro(p, 2);
            p += 2;
            if (static_cast<quint32>(fim - p) < n)
                throw Error(QStringLiteral("Resposta incompleta do serviço de backup."));
            // Only to_eof data is backup content; svc_line text is skipped and only counts as
            // activity.
            if (saida && item == isc_info_svc_to_eof)
                saida->append(reinterpret_cast<const char*>(p), n);
            // Any nonempty item means the service is still producing output.
            r.emAndamento = r.emAndamento || n > 0;
            p += n;
            break;
        }
        case isc_info_svc_stdin:
            if (fim - p < 4)
                throw Error(QStringLiteral("Resposta incompleta do serviço de backup."));
            // The number of bytes the service wants next through its stdin.
            r.pedido = inteiro(p, 4);
            p += 4;
            r.emAndamento = r.emAndamento || r.pedido > 0;
            break;
        // Returns at once; the caller's next query reads what follows.
        case isc_info_truncated:  // more to come; nothing follows it in this answer
        case isc_info_data_not_ready:
            r.emAndamento = true;
            return r;
        // The service had nothing within its wait but is still running, so the loop goes on.
        case isc_info_svc_timeout:
            r.emAndamento = true;
            break;
        default:
            // An unknown item has no known length, so nothing after it can be parsed.
            throw Error(QStringLiteral("Resposta inesperada do serviço de backup (%1).").arg(item));
        }
    }
    return r;
}

// The wire says a buffer's length in two bytes.
constexpr int TamanhoResposta = 32 * 1024;

// One exchange with the service: `envio` (nothing when empty) goes with the
// request for `itens`, and the answer is read into `resposta`.
Resposta consultar(IService& servico, const QByteArray& envio, const QByteArray& itens, QByteArray& resposta,
                   QByteArray* saida, const QString& operacao)
{
    // 32 KiB fits the two-byte length the wire allows.
    resposta.resize(TamanhoResposta);
    auto* buf = reinterpret_cast<unsigned char*>(resposta.data());
    chamarServico(operacao, [&](ThrowStatusWrapper* st) {
        servico.query(st, static_cast<unsigned>(envio.size()), reinterpret_cast<const unsigned char*>(envio.constData()),
                      static_cast<unsigned>(itens.size()), reinterpret_cast<const unsigned char*>(itens.constData()),
                      static_cast<unsigned>(resposta.size()), buf);
    });
    // ler stops at isc_info_end, so the unused rest of the buffer is not parsed.
    return ler(buf, buf + resposta.size(), saida);
}

Error falhaNoArquivo(const QString& acao, const QFile& arquivo)
{
    return Error(QStringLiteral("Não foi possível %1 \"%2\": %3.").arg(acao, arquivo.fileName(), arquivo.errorString()));
}

}  // namespace

void ServicoBackup::copiar(const ConnectionParams& banco, const QString& fbk, const Progresso& progresso)
{
    QFile arquivo(fbk);
    // The file is opened before connecting, so an unwritable path fails without attaching to the
    // service.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw falhaNoArquivo(QStringLiteral("gravar"), arquivo);
    const QString operacao = QStringLiteral("O backup do banco de dados \"%1\" falhou.").arg(banco.database);
    Servico servico = conectar(banco);
    // With "stdout" as the backup file, the backup comes back as to_eof items of the query
    // answers.
    iniciar(*servico, isc_action_svc_backup, banco, "stdout", 0, operacao);
    const QByteArray itens(1, char(isc_info_svc_to_eof));
    QByteArray resposta;
    QByteArray dados;
    qint64 total = 0;
    for (bool emAndamento = true; emAndamento;) {
        dados.clear();
        emAndamento = consultar(*servico, QByteArray(), itens, resposta, &dados, operacao).emAndamento;
        // An answer with no data, such as a timeout, writes nothing and reports no progress.
        if (dados.isEmpty())
            continue;
        if (arquivo.write(dados) != dados.size())
            throw falhaNoArquivo(QStringLiteral("gravar"), arquivo);
        total += dados.size();
        if (progresso)
            progresso(total);
    }
    // Unflushed bytes could still fail to reach the file, so the flush is checked too.
    if (!arquivo.flush())
        throw falhaNoArquivo(QStringLiteral("gravar"), arquivo);
}

void ServicoBackup::restaurar(const QString& fbk, const ConnectionParams& banco, const Progresso& progresso)
{
    QFile arquivo(fbk);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw falhaNoArquivo(QStringLiteral("ler"), arquivo);
    const QString operacao = QStringLiteral("A restauração do backup em \"%1\" falhou.").arg(banco.database);
    Servico servico = conectar(banco);
    // isc_spb_res_create asks the service to create the database from the backup.
    iniciar(*servico, isc_action_svc_restore, banco, "stdin", isc_spb_res_create, operacao);
    // Asks for the stdin request together with output lines, so the service's output is drained
    // while it reads.
    const QByteArray itens = QByteArray(1, char(isc_info_svc_stdin)) + char(isc_info_svc_line);
    QByteArray resposta;
    QByteArray envio;
    quint32 pedido = 0;
    qint64 total = 0;
    for (bool emAndamento = true; emAndamento;) {
        envio.clear();
        // The first round sends nothing; its answer says how many bytes the service wants.
        if (pedido > 0) {
            // At most what one item's two-byte length can say; an empty item tells the end of the file.
            const QByteArray dados = arquivo.read(std::min<qint64>(pedido, 0xFFFF - 4));
            if (arquivo.error() != QFileDevice::NoError)
                throw falhaNoArquivo(QStringLiteral("ler"), arquivo);
            envio.append(char(isc_info_svc_line));
            // Two-byte little-endian length: 65531 (0xFFFB) is sent as 0xFB then 0xFF.
            envio.append(char(dados.size() & 0xFF));
            envio.append(char((dados.size() >> 8) & 0xFF));
            envio.append(dados);
            envio.append(char(isc_info_end));
            total += dados.size();
        }
        const Resposta r = consultar(*servico, envio, itens, resposta, nullptr, operacao);
        // Reported only after a round that sent file data.
        if (progresso && !envio.isEmpty())
            progresso(total);
        pedido = r.pedido;
        emAndamento = r.emAndamento;
    }
}

}  // namespace fb
