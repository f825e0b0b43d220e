#include "data/firebird/ServicoBackup.h"

#include "data/firebird/FbApi.h"
#include "data/firebird/Xpb.h"

#include <QFile>

#include <memory>

namespace fb {

namespace {

using namespace Firebird;

// The service manager of the server of `banco`, or the embedded engine's.
QString gerenciadorDe(const QString& banco)
{
    return ConnectionParams::local(banco) ? QStringLiteral("service_mgr")
                                          : banco.section(u':', 0, 0) + QStringLiteral(":service_mgr");
}

// The database as its engine names it: the path after the server part.
QString caminhoNoMotor(const QString& banco)
{
    return ConnectionParams::local(banco) ? banco : banco.section(u':', 1);
}

struct LiberarServico {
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
    const QByteArray nome = gerenciadorDe(banco.database).toUtf8();
    try {
        return Servico(chamar([&](ThrowStatusWrapper* st) {
            Xpb spb(st, IXpbBuilder::SPB_ATTACH);
            spb.texto(isc_spb_user_name, banco.user);
            if (!banco.password.isEmpty())
                spb.texto(isc_spb_password, banco.password);
            return api().provider()->attachServiceManager(st, nome.constData(), spb.tamanho(), spb.buffer());
        }));
    } catch (const Error& e) {
        relancarFalhaDeConexao(e, banco);
    }
}

void iniciar(IService& servico, unsigned char acao, const ConnectionParams& banco, const char* arquivo, int opcoes)
{
    chamar([&](ThrowStatusWrapper* st) {
        Xpb spb(st, IXpbBuilder::SPB_START);
        spb.tag(acao);
        spb.texto(isc_spb_dbname, caminhoNoMotor(banco.database));
        spb.texto(isc_spb_bkp_file, QString::fromLatin1(arquivo));
        if (opcoes)
            spb.inteiro(isc_spb_options, opcoes);
        servico.start(st, spb.tamanho(), spb.buffer());
    });
}

// The services' numbers are little-endian whatever the machine.
quint32 inteiro(const unsigned char* p, int bytes)
{
    quint32 v = 0;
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
            if (fim - p < 2)
                throw Error(QStringLiteral("Resposta incompleta do serviço de backup."));
            const quint32 n = inteiro(p, 2);
            p += 2;
            if (static_cast<quint32>(fim - p) < n)
                throw Error(QStringLiteral("Resposta incompleta do serviço de backup."));
            if (saida && item == isc_info_svc_to_eof)
                saida->append(reinterpret_cast<const char*>(p), n);
            r.emAndamento = r.emAndamento || n > 0;
            p += n;
            break;
        }
        case isc_info_svc_stdin:
            if (fim - p < 4)
                throw Error(QStringLiteral("Resposta incompleta do serviço de backup."));
            r.pedido = inteiro(p, 4);
            p += 4;
            r.emAndamento = r.emAndamento || r.pedido > 0;
            break;
        case isc_info_truncated:  // more to come; nothing follows it in this answer
        case isc_info_data_not_ready:
            r.emAndamento = true;
            return r;
        case isc_info_svc_timeout:
            r.emAndamento = true;
            break;
        default:
            throw Error(QStringLiteral("Resposta inesperada do serviço de backup (%1).").arg(item));
        }
    }
    return r;
}

// The wire says a buffer's length in two bytes.
constexpr int TamanhoResposta = 32 * 1024;

}  // namespace

void ServicoBackup::copiar(const ConnectionParams& banco, const QString& fbk, const Progresso& progresso)
{
    QFile arquivo(fbk);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar \"%1\": %2.").arg(fbk, arquivo.errorString()));
    Servico servico = conectar(banco);
    iniciar(*servico, isc_action_svc_backup, banco, "stdout", 0);

    const unsigned char pedir[] = {isc_info_svc_to_eof};
    QByteArray resposta(TamanhoResposta, Qt::Uninitialized);
    QByteArray dados;
    qint64 total = 0;
    for (;;) {
        auto* buf = reinterpret_cast<unsigned char*>(resposta.data());
        chamar([&](ThrowStatusWrapper* st) {
            servico->query(st, 0, nullptr, sizeof pedir, pedir, static_cast<unsigned>(resposta.size()), buf);
        });
        dados.clear();
        const Resposta r = ler(buf, buf + resposta.size(), &dados);
        if (!dados.isEmpty() && arquivo.write(dados) != dados.size())
            throw Error(QStringLiteral("Não foi possível gravar \"%1\": %2.").arg(fbk, arquivo.errorString()));
        total += dados.size();
        if (progresso && !dados.isEmpty())
            progresso(total);
        if (!r.emAndamento)
            break;
    }
    if (!arquivo.flush())
        throw Error(QStringLiteral("Não foi possível gravar \"%1\": %2.").arg(fbk, arquivo.errorString()));
}

void ServicoBackup::restaurar(const QString& fbk, const ConnectionParams& banco, const Progresso& progresso)
{
    QFile arquivo(fbk);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler \"%1\": %2.").arg(fbk, arquivo.errorString()));
    Servico servico = conectar(banco);
    iniciar(*servico, isc_action_svc_restore, banco, "stdin", isc_spb_res_create);

    const unsigned char pedir[] = {isc_info_svc_stdin, isc_info_svc_line};
    QByteArray resposta(TamanhoResposta, Qt::Uninitialized);
    QByteArray envio;
    quint32 pedido = 0;
    qint64 total = 0;
    for (;;) {
        envio.clear();
        if (pedido > 0) {
            // At most what one item's two-byte length can say; an empty item tells the end of the file.
            const QByteArray dados = arquivo.read(std::min<qint64>(pedido, 0xFFFF - 4));
            if (arquivo.error() != QFileDevice::NoError)
                throw Error(QStringLiteral("Não foi possível ler \"%1\": %2.").arg(fbk, arquivo.errorString()));
            envio.append(char(isc_info_svc_line));
            envio.append(char(dados.size() & 0xFF));
            envio.append(char((dados.size() >> 8) & 0xFF));
            envio.append(dados);
            envio.append(char(isc_info_end));
            total += dados.size();
        }
        auto* buf = reinterpret_cast<unsigned char*>(resposta.data());
        chamar([&](ThrowStatusWrapper* st) {
            servico->query(st, static_cast<unsigned>(envio.size()), reinterpret_cast<const unsigned char*>(envio.constData()),
                           sizeof pedir, pedir, static_cast<unsigned>(resposta.size()), buf);
        });
        if (progresso && !envio.isEmpty())
            progresso(total);
        const Resposta r = ler(buf, buf + resposta.size(), nullptr);
        pedido = r.pedido;
        if (!r.emAndamento)
            break;
    }
}

}  // namespace fb
