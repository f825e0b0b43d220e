/*
 * Tests the settings kept by TConfig in the ini file, all under a temporary HOME that initTestCase
 * sets up once, so Pastas::ArqIni points inside it. init deletes the ini and calls TConfig::Ler,
 * so each test starts from the defaults, with the keyring off and pt_BR as the default locale. Ler
 * returns a list of warnings, one for each value it could not read, and an empty list means
 * everything was read. The tests cover the dollar rate under different locales, the SMTP port and
 * TLS choice, where the password is stored, and the database path and time limit.
 */
#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Pastas.h"
#include "data/TConfig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The locale that init makes the default, with a comma as the decimal separator.
const QLocale PtBr(QLocale::Portuguese, QLocale::Brazil);

// Mask of every group and other bit. soDoDono is true when none of them is set.
constexpr QFile::Permissions GrupoEOutros =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// Writes the raw bytes, replacing any earlier file. A failed open fails the test and returns from
// this helper only.
void escreverIni(const QByteArray& conteudo)
{
    QFile f(Pastas::ArqIni());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// Returns an empty array when the file does not exist.
QByteArray lerIni()
{
    QFile f(Pastas::ArqIni());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool soDoDono()
{
    return (QFile::permissions(Pastas::ArqIni()) & GrupoEOutros) == 0;
}

}  // namespace

// QtTest runs these slots in the order they are declared.
class TstConfig : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void primeiroInicio();
    void idaEVolta();
    void cotacaoDoArquivo_data();
    void cotacaoDoArquivo();
    void cotacaoGravadaEmOutroLocale();
    void portaDoArquivo_data();
    void portaDoArquivo();
    void exigirTlsDoArquivo_data();
    void exigirTlsDoArquivo();
    void portaDoTexto_data();
    void portaDoTexto();
    void portaVaziaGravada25();
    void settersRecusamValoresForaDaFaixa();
    void smtpOk_data();
    void smtpOk();

    void senhaSoEmArquivoDoDono_data();
    void senhaSoEmArquivoDoDono();
    void senhaEmArquivoAbertoEhProtegidaAoLer_data();
    void senhaEmArquivoAbertoEhProtegidaAoLer();
    void falhaAoGravarAvisaENaoPerde();
    void barramentoSemChaveiroCaiNoArquivo();

    void database_data();
    void database();
    void databaseLidoACadaConexaoENuncaGravado();
    void tempoLimite_data();
    void tempoLimite();

private:
    QTemporaryDir m_home;
};

void TstConfig::initTestCase()
{
    QVERIFY(m_home.isValid());
    // HOME is set before Pastas::Inicializar runs, and the XDG variables are cleared, so every
    // path is built from the temporary home.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    // No session bus: a keyring can never answer, whatever the machine has.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("run")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home.filePath(QStringLiteral("run"))));
    // Test mode makes QStandardPaths use test folders inside the temporary home.
    QStandardPaths::setTestModeEnabled(true);
    Pastas::Inicializar({QStringLiteral("kavenor")});
    QVERIFY(Pastas::ArqIni().startsWith(m_home.path()));
}

void TstConfig::init()
{
    // Some tests change the default locale, so it is set back for every test.
    QLocale::setDefault(PtBr);
    TConfig::setUsarChaveiro(false);
    QFile::remove(Pastas::ArqIni());
    // Reading with no file loads the defaults.
    TConfig::Ler();
}

void TstConfig::cleanup()
{
    QFileInfo ini(Pastas::ArqIni());
    // falhaAoGravarAvisaENaoPerde leaves a folder at the ini path, and QFile::remove cannot delete
    // a folder.
    if (ini.isDir())
        QDir(ini.filePath()).removeRecursively();
    else
        QFile::remove(ini.filePath());
}

void TstConfig::primeiroInicio()
{
    QVERIFY(TConfig::Ler().isEmpty());
    QCOMPARE(TConfig::CotDolar(), 1.0);
    // Under pt_BR the default rate is formatted with a comma.
    QCOMPARE(FormatarFloat(QStringLiteral("0.0000"), TConfig::CotDolar()), "1,0000");
    QCOMPARE(TConfig::Smtp_Port(), 25);
    QCOMPARE(TConfig::Smtp_Host(), QString());
    QCOMPARE(TConfig::Smtp_UserId(), QString());
    QCOMPARE(TConfig::Smtp_Password(), QString());
    QCOMPARE(TConfig::Smtp_FromName(), QString());
    QCOMPARE(TConfig::Smtp_FromAddress(), QString());
    QVERIFY(!TConfig::SmtpOk());
    QCOMPARE(TConfig::Database(), Pastas::DirDB() + "Kavenor.fdb");
    QCOMPARE(TConfig::DatabaseUser(), "SYSDBA");
    QCOMPARE(TConfig::DatabasePassword(), "plumwater");
    QCOMPARE(TConfig::TempoLimite(), 60);
    QVERIFY2(!QFile::exists(Pastas::ArqIni()), "reading must not create the file");
}

void TstConfig::idaEVolta()
{
    TConfig::setCotDolar(5.4321);
    TConfig::setSmtp_FromName(QStringLiteral("Silva, João"));
    TConfig::setSmtp_FromAddress(QStringLiteral("joao@exemplo.com.br"));
    TConfig::setSmtp_Host(QStringLiteral("smtp.exemplo.com.br"));
    TConfig::setSmtp_Port(587);
    TConfig::setSmtp_UserId(QStringLiteral("joão"));
    // Leading and trailing spaces, a comma, quotes, '=', ';', '#' and a 'ç' all have to survive
    // being saved and read back.
    const QString senha = QStringLiteral(" p@ss, \"w\"=;#ç ");
    TConfig::setSmtp_Password(senha);
    TConfig::Salvar();

    const QByteArray bruto = lerIni();
    // Under pt_BR the rate is written to the file with a comma.
    QVERIFY2(bruto.contains("5,4321"), bruto.constData());
    QVERIFY(bruto.contains("[Geral]"));
    QVERIFY(bruto.contains("[Smtp]"));

    // Changes the values in memory without saving, so the Ler below must replace every one of them
    // with the saved value.
    TConfig::setCotDolar(2.0);
    TConfig::setSmtp_FromName({});
    TConfig::setSmtp_Port(25);
    TConfig::setSmtp_Password({});
    QVERIFY(TConfig::Ler().isEmpty());
    QCOMPARE(TConfig::CotDolar(), 5.4321);
    QCOMPARE(TConfig::Smtp_FromName(), "Silva, João");
    QCOMPARE(TConfig::Smtp_FromAddress(), "joao@exemplo.com.br");
    QCOMPARE(TConfig::Smtp_Host(), "smtp.exemplo.com.br");
    QCOMPARE(TConfig::Smtp_Port(), 587);
    QCOMPARE(TConfig::Smtp_UserId(), "joão");
    QCOMPARE(TConfig::Smtp_Password(), senha);
    QVERIFY(TConfig::SmtpOk());
}

void TstConfig::cotacaoDoArquivo_data()
{
    QTest::addColumn<QByteArray>("linha");
    QTest::addColumn<double>("esperado");  // 0: cannot be read

    // The valid range is 0.1 to 10. An empty value means the default of 1, not an unreadable
    // value. With both '.' and ',' the value counts as unreadable rather than guessed.
    QTest::newRow("vírgula sem aspas") << QByteArray("CotDolar=5,25") << 5.25;
    QTest::newRow("vírgula com aspas") << QByteArray("CotDolar=\"5,43\"") << 5.43;
    QTest::newRow("ponto") << QByteArray("CotDolar=5.25") << 5.25;
    QTest::newRow("inteiro") << QByteArray("CotDolar=4") << 4.0;
    QTest::newRow("limites") << QByteArray("CotDolar=0,1") << 0.1;
    QTest::newRow("vazio") << QByteArray("CotDolar=") << 1.0;
    QTest::newRow("texto") << QByteArray("CotDolar=abc") << 0.0;
    QTest::newRow("zero") << QByteArray("CotDolar=0") << 0.0;
    QTest::newRow("negativo") << QByteArray("CotDolar=-2") << 0.0;
    QTest::newRow("acima de 10") << QByteArray("CotDolar=54,3") << 0.0;
    QTest::newRow("dois separadores") << QByteArray("CotDolar=\"1.005,43\"") << 0.0;
}

// Whatever locale the program starts under, the file's rate reads the same;
// one that cannot be read is never replaced by a default.
void TstConfig::cotacaoDoArquivo()
{
    QFETCH(QByteArray, linha);
    QFETCH(double, esperado);
    escreverIni("[Geral]\n" + linha + "\n");
    for (const QLocale& local : {PtBr, QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(local);
        // An unreadable rate does not appear as a Ler warning. It is reported only through
        // CotDolarIlegivel.
        QVERIFY(TConfig::Ler().isEmpty());
        if (esperado > 0) {
            QCOMPARE(TConfig::CotDolar(), esperado);
            QVERIFY(TConfig::CotDolarIlegivel().isEmpty());
            continue;
        }
        QVERIFY(!TConfig::CotDolarIlegivel().isEmpty());
        try {
            // Reading an unreadable rate throws a message that names the Índices Financeiros
            // screen, instead of returning a number.
            TConfig::CotDolar();
            QFAIL("an unreadable rate was used");
        } catch (const EUserException& e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("Índices Financeiros")), qPrintable(e.mensagem()));
        }
        // Saving other settings leaves the rate for the user to correct.
        TConfig::Salvar();
        TConfig::Ler();
        QVERIFY(!TConfig::CotDolarIlegivel().isEmpty());
    }
    // A rate set by the user replaces the unreadable one.
    if (esperado == 0) {
        // Setting a rate clears the unreadable state, and the new value survives a save and a
        // read.
        TConfig::setCotDolar(5.43);
        QCOMPARE(TConfig::CotDolar(), 5.43);
        TConfig::Salvar();
        TConfig::Ler();
        QCOMPARE(TConfig::CotDolar(), 5.43);
    }
}

void TstConfig::cotacaoGravadaEmOutroLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TConfig::setCotDolar(5.25);
    TConfig::Salvar();
    // Under en_US the rate is saved with a point, and the pt_BR read below still accepts it.
    QVERIFY2(lerIni().contains("5.25"), lerIni().constData());
    TConfig::setCotDolar(1.0);
    TConfig::Ler();
    QCOMPARE(TConfig::CotDolar(), 5.25);

    // The file stays readable on a pt_BR machine.
    QLocale::setDefault(PtBr);
    TConfig::Ler();
    QCOMPARE(TConfig::CotDolar(), 5.25);
}

void TstConfig::portaDoArquivo_data()
{
    QTest::addColumn<QByteArray>("valor");
    QTest::addColumn<int>("esperado");
    QTest::addColumn<bool>("aviso");

    QTest::newRow("587") << QByteArray("587") << 587 << false;
    // A leading zero still gives 25. An empty value falls back to 25 without a warning. Text or a
    // number above 65535 falls back to 25 with one warning.
    QTest::newRow("025") << QByteArray("025") << 25 << false;
    QTest::newRow("vazia") << QByteArray("") << 25 << false;
    QTest::newRow("texto") << QByteArray("abc") << 25 << true;
    QTest::newRow("fora da faixa") << QByteArray("70000") << 25 << true;
}

void TstConfig::portaDoArquivo()
{
    QFETCH(QByteArray, valor);
    QFETCH(int, esperado);
    QFETCH(bool, aviso);
    escreverIni("[Smtp]\nSmtp_Port=" + valor + "\n");
    const QStringList avisos = TConfig::Ler();
    QCOMPARE(TConfig::Smtp_Port(), esperado);
    QCOMPARE(avisos.size(), aviso ? 1 : 0);
}

// Without the key, only plain port 25 goes unencrypted; what is saved is
// read back as it was chosen; a value that cannot be read requires it.
void TstConfig::exigirTlsDoArquivo_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("esperado");
    QTest::addColumn<bool>("aviso");

    // With no Smtp_ExigirTls key, the value follows the port: 25 gives false and 587 gives true.
    // With no port the default 25 applies. An unreadable value gives true and one warning.
    QTest::newRow("sem chave, 25") << QByteArray("Smtp_Port=25\n") << false << false;
    QTest::newRow("sem chave, 587") << QByteArray("Smtp_Port=587\n") << true << false;
    QTest::newRow("sem chave nem porta") << QByteArray() << false << false;
    QTest::newRow("false em 587") << QByteArray("Smtp_Port=587\nSmtp_ExigirTls=false\n") << false << false;
    QTest::newRow("true em 25") << QByteArray("Smtp_ExigirTls=true\n") << true << false;
    QTest::newRow("ilegível") << QByteArray("Smtp_ExigirTls=talvez\n") << true << true;
}

void TstConfig::exigirTlsDoArquivo()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, esperado);
    QFETCH(bool, aviso);
    escreverIni("[Smtp]\n" + ini);
    QCOMPARE(TConfig::Ler().size(), aviso ? 1 : 0);
    QCOMPARE(TConfig::Smtp_ExigirTls(), esperado);

    // Saved and read again, the choice stays even when the port changes later.
    TConfig::Salvar();
    TConfig::Ler();
    QCOMPARE(TConfig::Smtp_ExigirTls(), esperado);
    // Switches the port: 25 becomes 587, anything else becomes 25. The saved choice must not
    // follow the new port.
    TConfig::setSmtp_Port(TConfig::Smtp_Port() == 25 ? 587 : 25);
    QCOMPARE(TConfig::Smtp_ExigirTls(), esperado);
}

void TstConfig::portaDoTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("esperado");

    QTest::newRow("vazio") << "" << 25;
    QTest::newRow("texto") << "abc" << 25;
    QTest::newRow("misturado") << "12a" << 25;
    // Spaces are trimmed, so " 465 " gives 465. Anything that is not a whole number from 1 to
    // 65535 gives 25.
    QTest::newRow("com espaços") << " 465 " << 465;
    QTest::newRow("zero") << "0" << 25;
    QTest::newRow("negativo") << "-1" << 25;
    QTest::newRow("máxima") << "65535" << 65535;
    QTest::newRow("além da máxima") << "65536" << 25;
}

void TstConfig::portaDoTexto()
{
    QFETCH(QString, texto);
    QFETCH(int, esperado);
    QCOMPARE(TConfig::PortaDoTexto(texto), esperado);
}

void TstConfig::portaVaziaGravada25()
{
    TConfig::setSmtp_Port(587);
    // Empty text gives 25, and that is what Salvar writes.
    TConfig::setSmtp_Port(TConfig::PortaDoTexto(QString()));
    TConfig::Salvar();
    QVERIFY2(lerIni().contains("Smtp_Port=25"), lerIni().constData());
    TConfig::Ler();
    QCOMPARE(TConfig::Smtp_Port(), 25);
}

void TstConfig::settersRecusamValoresForaDaFaixa()
{
    TConfig::setCotDolar(5.0);
    // Limits are 0.1 to 10 inclusive, and NaN is refused. A refused value leaves the previous 5.0
    // in place.
    QVERIFY_THROWS_EXCEPTION(EUserException, TConfig::setCotDolar(0.05));
    QVERIFY_THROWS_EXCEPTION(EUserException, TConfig::setCotDolar(10.5));
    QVERIFY_THROWS_EXCEPTION(EUserException, TConfig::setCotDolar(std::numeric_limits<double>::quiet_NaN()));
    QCOMPARE(TConfig::CotDolar(), 5.0);
    TConfig::setCotDolar(0.1);
    TConfig::setCotDolar(10.0);
    QCOMPARE(TConfig::CotDolar(), 10.0);

    TConfig::setSmtp_Port(465);
    // Ports 0 and 65536 are refused, and 465 stays.
    QVERIFY_THROWS_EXCEPTION(EUserException, TConfig::setSmtp_Port(0));
    QVERIFY_THROWS_EXCEPTION(EUserException, TConfig::setSmtp_Port(65536));
    QCOMPARE(TConfig::Smtp_Port(), 465);
}

void TstConfig::smtpOk_data()
{
    QTest::addColumn<QString>("remetente");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("ok");

    // SmtpOk needs a sender, a server and a user. None of these rows sets a password, so it is not
    // among the requirements. A server made only of spaces counts as missing.
    QTest::newRow("completo") << "a@b.c"
                              << "smtp"
                              << "a" << true;
    QTest::newRow("sem remetente") << ""
                                   << "smtp"
                                   << "a" << false;
    QTest::newRow("sem servidor") << "a@b.c"
                                  << ""
                                  << "a" << false;
    QTest::newRow("sem usuário") << "a@b.c"
                                 << "smtp"
                                 << "" << false;
    QTest::newRow("servidor em branco") << "a@b.c"
                                        << "  "
                                        << "a" << false;
}

void TstConfig::smtpOk()
{
    QFETCH(QString, remetente);
    QFETCH(QString, servidor);
    QFETCH(QString, usuario);
    QFETCH(bool, ok);
    TConfig::setSmtp_FromAddress(remetente);
    TConfig::setSmtp_Host(servidor);
    TConfig::setSmtp_UserId(usuario);
    QCOMPARE(TConfig::SmtpOk(), ok);
}

void TstConfig::senhaSoEmArquivoDoDono_data()
{
    QTest::addColumn<bool>("chaveiro");
    QTest::addColumn<bool>("arquivoAberto");  // a 0644 file already there
    QTest::addColumn<QString>("senha");

    QTest::newRow("sem chaveiro, arquivo novo") << false << false << "segredo";
    QTest::newRow("sem chaveiro, arquivo 0644") << false << true << "segredo";
    // With no session bus, a keyring that is asked for can never be reached.
    QTest::newRow("chaveiro inalcançável") << true << false << "segredo";
    QTest::newRow("chaveiro inalcançável, 0644") << true << true << "segredo";
    QTest::newRow("senha vazia") << false << true << "";
}

void TstConfig::senhaSoEmArquivoDoDono()
{
    QFETCH(bool, chaveiro);
    QFETCH(bool, arquivoAberto);
    QFETCH(QString, senha);

    // Creates a 0644 file before saving, to show that Salvar takes the group and other bits off.
    if (arquivoAberto) {
        escreverIni("[Geral]\nCotDolar=2\n");
        QFile::setPermissions(Pastas::ArqIni(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY(!soDoDono());
    }
    TConfig::setUsarChaveiro(chaveiro);
    TConfig::setSmtp_Password(senha);
    TConfig::Salvar();

    // Whatever the row, the saved file ends up owner-only. A non-empty password is in the file
    // itself, even when the keyring was asked for.
    QVERIFY2(soDoDono(), qPrintable(QString::number(QFile::permissions(Pastas::ArqIni()), 8)));
    if (!senha.isEmpty())
        QVERIFY(lerIni().contains(senha.toUtf8()));
    TConfig::setSmtp_Password(QStringLiteral("outra"));
    // The password was changed in memory, so reading back the saved one proves it came from the
    // file.
    TConfig::Ler();
    QCOMPARE(TConfig::Smtp_Password(), senha);
}

void TstConfig::senhaEmArquivoAbertoEhProtegidaAoLer_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("protegido");

    QTest::newRow("senha do e-mail") << QByteArray("[Smtp]\nSmtp_Password=segredo\n") << true;
    QTest::newRow("senha do banco") << QByteArray("[KaveNor]\nDatabasePassword=segredo\n") << true;
    QTest::newRow("sem senha") << QByteArray("[Geral]\nCotDolar=2\n") << false;
}

void TstConfig::senhaEmArquivoAbertoEhProtegidaAoLer()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, protegido);
    escreverIni(conteudo);
    QFile::setPermissions(Pastas::ArqIni(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    TConfig::Ler();
    // Reading a group-readable file that holds either password makes it owner-only. A file with no
    // password keeps its permissions.
    QCOMPARE(soDoDono(), protegido);
    if (conteudo.contains("Smtp_Password"))
        QCOMPARE(TConfig::Smtp_Password(), "segredo");
}

void TstConfig::falhaAoGravarAvisaENaoPerde()
{
    // A folder where the file should be: no write can succeed, even as root.
    QVERIFY(QDir().mkpath(Pastas::ArqIni()));
    TConfig::setCotDolar(3.5);
    TConfig::setSmtp_Host(QStringLiteral("smtp.exemplo.com.br"));
    try {
        TConfig::Salvar();
        // Reached only if Salvar returns without throwing.
        QFAIL("Salvar reported success");
    } catch (const EUserException& e) {
        QVERIFY2(e.mensagem().contains(QStringLiteral("configurações")), qPrintable(e.mensagem()));
    }
    // A failed save keeps the values in memory.
    QCOMPARE(TConfig::CotDolar(), 3.5);
    QCOMPARE(TConfig::Smtp_Host(), "smtp.exemplo.com.br");
}

// A real session bus with no keyring service on it: the keyring job runs
// and fails, and the password must still be saved, in the owner-only file.
void TstConfig::barramentoSemChaveiroCaiNoArquivo()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    QProcess barramento;
    // --print-address=1 makes the daemon print its bus address on standard output, which is read
    // as the first line.
    barramento.start(daemon,
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY(barramento.waitForStarted());
    QVERIFY(barramento.waitForReadyRead(10000));
    qputenv("DBUS_SESSION_BUS_ADDRESS", barramento.readLine().trimmed());
    // Clears the variable and stops the daemon on every exit, including an early return from a
    // failed QVERIFY.
    const auto fim = qScopeGuard([&] {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        barramento.terminate();
        barramento.waitForFinished();
    });

    TConfig::setUsarChaveiro(true);
    TConfig::setSmtp_Password(QStringLiteral("segredo"));
    TConfig::Salvar();
    QVERIFY(soDoDono());
    QVERIFY(lerIni().contains("segredo"));
    TConfig::setSmtp_Password({});
    TConfig::Ler();
    QCOMPARE(TConfig::Smtp_Password(), "segredo");
}

void TstConfig::database_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("esperado");  // empty: the default

    QTest::newRow("ausente") << QByteArray() << QString();
    QTest::newRow("vazio") << QByteArray("[KaveNor]\nDatabase=\n") << QString();
    // A path, or a server:path form, is returned exactly as written. A missing or empty key gives
    // DirDB plus Kavenor.fdb.
    QTest::newRow("caminho") << QByteArray("[KaveNor]\nDatabase=/srv/dados/k.fdb\n") << "/srv/dados/k.fdb";
    QTest::newRow("servidor") << QByteArray("[KaveNor]\nDatabase=servidor:/dados/k.fdb\n") << "servidor:/dados/k.fdb";
}

void TstConfig::database()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, esperado);
    if (!conteudo.isEmpty())
        escreverIni(conteudo);
    QCOMPARE(TConfig::Database(), esperado.isEmpty() ? Pastas::DirDB() + QStringLiteral("Kavenor.fdb") : esperado);
}

void TstConfig::databaseLidoACadaConexaoENuncaGravado()
{
    escreverIni("[KaveNor]\nDatabase=/srv/a.fdb\nDatabaseUser=KAVENOR\n");
    QCOMPARE(TConfig::Database(), "/srv/a.fdb");
    QCOMPARE(TConfig::DatabaseUser(), "KAVENOR");
    // Database is read from the file on each call, so the new path shows up without Ler being
    // called.
    escreverIni("[KaveNor]\nDatabase=/srv/outro/b.fdb\n");
    QCOMPARE(TConfig::Database(), "/srv/outro/b.fdb");

    TConfig::setCotDolar(5.0);
    TConfig::Salvar();
    // Salvar keeps the Database line the user wrote.
    QVERIFY(lerIni().contains("Database=/srv/outro/b.fdb"));

    QFile::remove(Pastas::ArqIni());
    // With no file to start from, Salvar writes neither the database path nor the default database
    // password.
    TConfig::Salvar();
    const QByteArray bruto = lerIni();
    QVERIFY2(!bruto.contains("Database"), bruto.constData());
    QVERIFY2(!bruto.contains("plumwater"), bruto.constData());
}

void TstConfig::tempoLimite_data()
{
    QTest::addColumn<QByteArray>("valor");
    QTest::addColumn<int>("esperado");
    QTest::addColumn<bool>("aviso");

    QTest::newRow("120") << QByteArray("120") << 120 << false;
    // Text or zero gives the default of 60, with one warning from Ler.
    QTest::newRow("texto") << QByteArray("abc") << 60 << true;
    QTest::newRow("zero") << QByteArray("0") << 60 << true;
}

void TstConfig::tempoLimite()
{
    QFETCH(QByteArray, valor);
    QFETCH(int, esperado);
    QFETCH(bool, aviso);
    escreverIni("[Otimizador]\nTempoLimite=" + valor + "\n");
    // TempoLimite is called before any Ler, so it reads the file at the time of the call.
    QCOMPARE(TConfig::TempoLimite(), esperado);
    QCOMPARE(TConfig::Ler().size(), aviso ? 1 : 0);
}

QTEST_GUILESS_MAIN(TstConfig)
#include "tst_config.moc"
