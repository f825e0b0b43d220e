/*
 * Runs a private Firebird server process for tests. The constructor checks for the binary, and
 * then iniciar builds a root folder: it links the plugins and messages, copies plugins.conf and
 * the character-set files, and writes firebird.conf with a free loopback port and a security
 * database path. It then creates that database and the user through isql-fb, and launches the
 * server with FIREBIRD and FIREBIRD_LOCK pointing at the root. Startup counts as done only when
 * the port accepts connections. Database files live in m_dados and are addressed through caminho;
 * parar or derrubar ends the process, and the destructor calls parar.
 */
#include "tests/support/ServidorFirebirdTeste.h"

#include "tests/support/BancoTeste.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The engine's shared files (plugins, character sets, messages) installed
// with the client library.
const QString PastaMotor = QStringLiteral(KAVENOR_FIREBIRD_LIBDIR);

// Binding to port 0 lets the kernel choose a free port, which getsockname reads back before the
// socket closes; the result is 0 on any failure.
int portaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

// A successful connect on loopback is the only readiness signal the server gives.
bool portaResponde(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(porta));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

bool gravar(const QString& arquivo, const QByteArray& texto)
{
    QFile f(arquivo);
    // False when the file cannot be opened or the write is short.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto) == texto.size();
}

}  // namespace

QString ServidorFirebirdTeste::binario()
{
    return QStringLiteral(KAVENOR_FIREBIRD_SERVER);
}

ServidorFirebirdTeste::ServidorFirebirdTeste()
{
    if (!instalado()) {
        m_erro = QStringLiteral("Servidor Firebird ausente.");
        return;
    }
    // When iniciar failed without setting m_erro (the process did not start or its port never
    // answered), the message falls back to the server's error output.
    if (!iniciar() && m_erro.isEmpty())
        m_erro = QStringLiteral("O servidor Firebird não iniciou: %1")
                     .arg(QString::fromLocal8Bit(m_processo.readAllStandardError()));
}

ServidorFirebirdTeste::~ServidorFirebirdTeste()
{
    parar();
}

bool ServidorFirebirdTeste::iniciar()
{
    const QString r = m_raiz.path();
    if (!m_raiz.isValid() || !m_dados.isValid()) {
        m_erro = QStringLiteral("Sem pasta temporária para o servidor.");
        return false;
    }
    for (const QString& nome : {QStringLiteral("plugins"), QStringLiteral("firebird.msg")})
        QFile::link(PastaMotor + u'/' + nome, r + u'/' + nome);
    QFile::copy(PastaMotor + QStringLiteral("/plugins.conf"), r + QStringLiteral("/plugins.conf"));
    // The character sets load only from a real copy: through a link the
    // engine reports WIN1252 as not installed.
    QDir(r).mkdir(QStringLiteral("intl"));
    for (const QString& nome : {QStringLiteral("intl/fbintl.conf"), QStringLiteral("intl/libfbintl.so")})
        QFile::copy(PastaMotor + u'/' + nome, r + u'/' + nome);
    QDir(r).mkdir(QStringLiteral("lock"));
    // A port of 0 is caught at the check after the configuration text is built.
    m_porta = portaLivre();
    const QString seguranca = r + QStringLiteral("/security3.fdb");
    const QByteArray conf = QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                           "SecurityDatabase = %2\nAuthServer = Srp\nUserManager = Srp\n"
                                           "WireCrypt = Enabled\nServerMode = Super\n")
                                .arg(m_porta)
                                .arg(seguranca)
                                .toUtf8();
    if (m_porta == 0 || !gravar(r + QStringLiteral("/firebird.conf"), conf)) {
        m_erro = QStringLiteral("Não foi possível configurar o servidor Firebird.");
        return false;
    }

    // FIREBIRD makes the engine read the firebird.conf in this root; FIREBIRD_LOCK keeps its lock
    // files inside the root too.
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("FIREBIRD"), r);
    amb.insert(QStringLiteral("FIREBIRD_LOCK"), r + QStringLiteral("/lock"));

    // The security database and its user must exist before the server starts, because
    // firebird.conf names them. The commands go through stdin, and closing the write channel ends
    // isql's input so that it exits.
    QProcess isql;
    isql.setProcessEnvironment(amb);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    isql.write(QStringLiteral("create database '%1' user %2;\ncreate user %2 password '%3' using plugin Srp;\n"
                              "commit;\n")
                   .arg(seguranca, QLatin1String(Usuario), QLatin1String(Senha))
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
        m_erro = QStringLiteral("Não foi possível criar a base de segurança do servidor: %1")
                     .arg(QString::fromLocal8Bit(isql.readAllStandardError()));
        return false;
    }

    m_processo.setProcessEnvironment(amb);
    // A test that crashes must not leave its server behind.
    m_processo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.start(binario(), {});
    // waitForStarted only confirms the process launched, so readiness waits on the port.
    if (!m_processo.waitForStarted(10000))
        return false;
    return esperarPorta(30000);
}

bool ServidorFirebirdTeste::esperarPorta(int ms) const
{
    const QDeadlineTimer limite(ms);
    // Polls every 50 ms and gives up at once if the server process has exited.
    while (!limite.hasExpired()) {
        if (m_processo.state() != QProcess::Running)
            return false;
        if (portaResponde(m_porta))
            return true;
        QThread::msleep(50);
    }
    return false;
}

QString ServidorFirebirdTeste::caminho(const QString& arquivo) const
{
    // Example: port 41234 and "a.fdb" give "localhost/41234:" followed by the absolute path of
    // a.fdb in m_dados.
    return QStringLiteral("localhost/%1:%2").arg(m_porta).arg(m_dados.filePath(arquivo));
}

fb::ConnectionParams ServidorFirebirdTeste::params(const QString& arquivo) const
{
    fb::ConnectionParams p;
    p.database = caminho(arquivo);
    p.user = QLatin1String(Usuario);
    p.password = QLatin1String(Senha);
    return p;
}

QString ServidorFirebirdTeste::copiarBancoTeste(const QString& arquivo, bool comDemo) const
{
    const BancoTeste modelo(comDemo);
    const QString destino = m_dados.filePath(arquivo);
    // QFile::copy does not overwrite, so the old file goes first; the copy is then set to owner
    // read and write whatever the template's modes were.
    QFile::remove(destino);
    QFile::copy(modelo.arquivo(), destino);
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return caminho(arquivo);
}

void ServidorFirebirdTeste::parar()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    // SIGTERM allows an orderly shutdown for up to 20 s, and SIGKILL follows only when that times
    // out.
    m_processo.terminate();
    if (!m_processo.waitForFinished(20000)) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

void ServidorFirebirdTeste::derrubar()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    // SIGKILL with no orderly shutdown, so the server gets no chance to close its files or
    // connections.
    m_processo.kill();
    m_processo.waitForFinished(10000);
}
