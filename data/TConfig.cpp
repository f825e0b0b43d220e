/*
 * Keeps the program's settings in static members, loaded from and saved to the INI file
 * Pastas::ArqIni through QSettings. Ler resets every cached value, reads the file, and validates
 * the rate, port, secure-connection flag and time limits, returning warnings for the user instead
 * of failing. Salvar and SalvarBanco first make the file owner-only, then write through
 * gravarComSenha, which sends a password to the keyring when one answers and to the file
 * otherwise. Database, time-limit and backup-failure values are read from the file on every call.
 * Every entry point goes through arquivo(), which refuses to run before Pastas is initialized.
 */
#include "data/TConfig.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Pastas.h"
#include "data/ChaveiroSenhas.h"
#include "data/firebird/FbConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

const QString ChaveCotDolar = QStringLiteral("Geral/CotDolar");
const QString ChaveFromName = QStringLiteral("Smtp/Smtp_FromName");
const QString ChaveFromAddress = QStringLiteral("Smtp/Smtp_FromAddress");
const QString ChaveHost = QStringLiteral("Smtp/Smtp_Host");
const QString ChavePort = QStringLiteral("Smtp/Smtp_Port");
const QString ChaveUserId = QStringLiteral("Smtp/Smtp_UserId");
const QString ChavePassword = QStringLiteral("Smtp/Smtp_Password");
const QString ChaveExigirTls = QStringLiteral("Smtp/Smtp_ExigirTls");
const QString ChaveDatabase = QStringLiteral("KaveNor/Database");
const QString ChaveDatabaseUser = QStringLiteral("KaveNor/DatabaseUser");
const QString ChaveDatabasePassword = QStringLiteral("KaveNor/DatabasePassword");
const QString ChaveTempoLimite = QStringLiteral("Otimizador/TempoLimite");
const QString ChaveTempoConexao = QStringLiteral("KaveNor/TempoConexao");
const QString ChaveBackupAutomatico = QStringLiteral("Backup/Automatico");
const QString ChaveFalhaBackupAutomatico = QStringLiteral("Backup/FalhaAutomatico");

// Owner read and write only: the mode the settings file gets whenever it may hold a password.
constexpr QFile::Permissions SoDoDono = QFile::ReadOwner | QFile::WriteOwner;

// QSettings splits an unquoted value at its commas (a hand-edited
// "CotDolar=5,25" arrives as two items); put it back together.
QString texto(const QVariant& v, const QString& juntar = QStringLiteral(", "))
{
    // Only a value QSettings split into a list is joined again; any other value is converted to
    // text as it stands.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(juntar);
    return v.toString();
}

// A rate lies between CotDolarMin and CotDolarMax, so a single "," or "."
// can only be the decimal separator: both read under any locale, whatever
// locale wrote the file.
std::optional<double> cotacaoValida(const QString& t)
{
    // The pattern allows one run of digits, then optionally one separator and more digits. "5,25"
    // and "5.25" pass; "1.234,5", "5," and "-5" do not. The comma then becomes a point and is read
    // in the C locale, so both give 5.25.
    static const QRegularExpression forma(QStringLiteral("^\\d+([.,]\\d+)?$"));
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double valor = QLocale::c().toDouble(QString(t).replace(u',', u'.'), &ok);
    // A well-formed rate outside the range is refused just like an ill-formed one.
    if (!ok || !(valor >= TConfig::CotDolarMin && valor <= TConfig::CotDolarMax))
        return std::nullopt;
    return valor;
}

std::optional<int> portaValida(const QString& t)
{
    bool ok = false;
    // Surrounding spaces are allowed; "0", "70000" and "25a" give no port.
    const int porta = t.trimmed().toInt(&ok);
    if (ok && porta >= 1 && porta <= 65535)
        return porta;
    return std::nullopt;
}

std::optional<int> segundosValidos(const QString& t)
{
    bool ok = false;
    // Only whole numbers above zero count; "0" and "-5" give none.
    const int segundos = t.trimmed().toInt(&ok);
    if (ok && segundos > 0)
        return segundos;
    return std::nullopt;
}

QString textoDaCotacao(double valor)
{
    QLocale local;
    // With no group separator and the shortest form that reads back exactly, 5.25 is written as
    // "5,25" under a Brazilian locale and "5.25" under an English one; cotacaoValida accepts both.
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(valor, 'g', QLocale::FloatingPointShortest);
}

// Writes what `escrever` sets into `arq` (already owner-only); `senha` goes to
// the keyring under `chaveChaveiro` when one answers, else to the file under
// `chaveSenha`.
void gravarComSenha(const QString& arq, const QString& senha, const QString& chaveSenha, const QString& chaveChaveiro,
                    const std::function<void(QSettings&)>& escrever)
{
    // The password goes to the file when the keyring is not used or does not answer. An empty
    // password removes the keyring entry instead of storing an empty one.
    bool senhaNoArquivo = true;
    if (TConfig::usarChaveiro()) {
        const auto r = senha.isEmpty() ? ChaveiroSenhas::apagar(chaveChaveiro) : ChaveiroSenhas::gravar(senha, chaveChaveiro);
        // Any result other than Indisponivel means the keyring now holds the password, so the
        // file's copy is removed below.
        senhaNoArquivo = r == ChaveiroSenhas::Resultado::Indisponivel;
    }

    {
        QSettings s(arq, QSettings::IniFormat);
        escrever(s);
        if (senhaNoArquivo)
            s.setValue(chaveSenha, senha);
        else
            s.remove(chaveSenha);
        // sync writes now, so a write failure is reported here instead of being lost when the
        // object is destroyed.
        s.sync();
        if (s.status() != QSettings::NoError)
            throw EUserException(QStringLiteral("Não foi possível gravar as configurações em \"%1\".")
                                     .arg(QDir::toNativeSeparators(arq)));
    }
    // Applied again after the block has closed the QSettings, so the mode holds for whatever file
    // the write left.
    QFile::setPermissions(arq, SoDoDono);
}

}  // namespace

QString TConfig::arquivo()
{
    // A logic_error rather than an EUserException, because calling this before Pastas::Inicializar
    // is the program's fault; ArqIni would be empty then.
    if (!Pastas::inicializado())
        throw std::logic_error("TConfig used before Pastas::Inicializar");
    return Pastas::ArqIni();
}

// Owner-only before anything secret goes in: QSettings replaces the file
// keeping the permissions of the one it replaces.
void TConfig::protegerArquivo(const QString& arq)
{
    QFile f(arq);
    if (!f.exists()) {
        QDir().mkpath(QFileInfo(arq).absolutePath());
        // NewOnly creates the file empty and fails if it has appeared meanwhile, so an existing
        // file is never truncated.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw EUserException(QStringLiteral("Não foi possível criar o arquivo de configurações \"%1\".")
                                     .arg(QDir::toNativeSeparators(arq)));
        f.close();
    }
    if (!f.setPermissions(SoDoDono))
        throw EUserException(QStringLiteral("Não foi possível proteger o arquivo de configurações \"%1\".")
                                 .arg(QDir::toNativeSeparators(arq)));
}

QStringList TConfig::Ler()
{
    const QString arq = arquivo();
    QStringList avisos;

    // Every cached value goes back to its default first, so nothing from an earlier Ler or from
    // the setters survives a key that is now missing.
    s_cotDolar = CotDolarPadrao;
    s_cotDolarIlegivel.clear();
    s_fromName.clear();
    s_fromAddress.clear();
    s_host.clear();
    s_port = PortaPadrao;
    s_userId.clear();
    s_password.clear();
    s_exigirTls.reset();
    s_backupAutomatico = true;

    QSettings s(arq, QSettings::IniFormat);
    s_backupAutomatico = s.value(ChaveBackupAutomatico, true).toBool();
    // Joined with a bare comma so that a hand-written "5,25" is read as one decimal rate.
    const QString cot = texto(s.value(ChaveCotDolar), QStringLiteral(",")).trimmed();
    // An empty value keeps the default. A non-empty value that fails validation is kept as text,
    // so CotDolar and Salvar can tell it apart from a real rate.
    if (!cot.isEmpty()) {
        // No default stands in for a rate: money would be computed with it.
        if (const auto valida = cotacaoValida(cot))
            s_cotDolar = *valida;
        else
            s_cotDolarIlegivel = cot;
    }

    s_fromName = texto(s.value(ChaveFromName));
    s_fromAddress = texto(s.value(ChaveFromAddress));
    s_host = texto(s.value(ChaveHost));
    s_userId = texto(s.value(ChaveUserId));

    const QString porta = texto(s.value(ChavePort)).trimmed();
    if (!porta.isEmpty()) {
        // A bad port, such as "http", keeps PortaPadrao and adds a warning that names the default.
        if (const auto valida = portaValida(porta))
            s_port = *valida;
        else
            avisos << QStringLiteral("A porta do servidor de envio gravada nas configurações "
                                     "(\"%1\") não é válida; foi usada a porta %2.")
                          .arg(porta)
                          .arg(PortaPadrao);
    }

    // The text is lower-cased, so "TRUE" and "True" also count as true.
    const QString tls = texto(s.value(ChaveExigirTls)).trimmed().toLower();
    if (tls == QLatin1String("true") || tls == QLatin1String("1"))
        s_exigirTls = true;
    else if (tls == QLatin1String("false") || tls == QLatin1String("0"))
        s_exigirTls = false;
    else if (!tls.isEmpty())
        avisos << QStringLiteral("A opção de conexão segura do servidor de envio gravada nas configurações "
                                 "(\"%1\") não é válida; a conexão segura será exigida.")
                      .arg(tls);
    // An unset optional here with non-empty text means a value that was neither form, such as
    // "yes"; it becomes true, as the warning says. An absent key leaves it unset.
    if (!tls.isEmpty() && !s_exigirTls)
        s_exigirTls = true;

    // A password in the file means the last save found no keyring, so it is
    // newer than whatever the keyring may still hold.
    if (s.contains(ChavePassword))
        s_password = texto(s.value(ChavePassword), QStringLiteral(","));
    else if (s_usarChaveiro)
        ChaveiroSenhas::ler(s_password);

    // A file written by hand may hold a password open to everyone.
    if ((s.contains(ChavePassword) || s.contains(ChaveDatabasePassword))
        && (QFile::permissions(arq) & ~(SoDoDono | QFile::ReadUser | QFile::WriteUser)))
        QFile::setPermissions(arq, SoDoDono);

    // These only warn about bad values; TempoLimite and TempoConexao read and validate the file
    // again on each call.
    const auto conferirSegundos = [&](const QString& chave, const QString& oQue, int padrao) {
        const QString tempo = texto(s.value(chave)).trimmed();
        if (!tempo.isEmpty() && !segundosValidos(tempo))
            avisos << QStringLiteral("O %1 gravado nas configurações (\"%2\") não é válido; foram usados %3 "
                                     "segundos.")
                          .arg(oQue, tempo)
                          .arg(padrao);
    };
    conferirSegundos(ChaveTempoLimite, QStringLiteral("tempo limite do otimizador"), TempoLimitePadrao);
    conferirSegundos(ChaveTempoConexao, QStringLiteral("tempo de espera pelo servidor do banco de dados"),
                     TempoConexaoPadrao);

    // A malformed file, like the other problems above, gives a warning rather than an exception.
    if (s.status() == QSettings::FormatError)
        avisos << QStringLiteral("O arquivo de configurações \"%1\" tem um formato inválido.")
                      .arg(QDir::toNativeSeparators(arq));
    return avisos;
}

void TConfig::Salvar()
{
    const QString arq = arquivo();
    // The file is made owner-only before the password can be written into it.
    protegerArquivo(arq);
    gravarComSenha(arq, s_password, ChavePassword, ChaveiroSenhas::ChaveSmtp, [](QSettings& s) {
        // An unreadable rate stays in the file for the user to correct.
        if (s_cotDolarIlegivel.isEmpty())
            s.setValue(ChaveCotDolar, textoDaCotacao(s_cotDolar));
        s.setValue(ChaveFromName, s_fromName);
        s.setValue(ChaveFromAddress, s_fromAddress);
        s.setValue(ChaveHost, s_host);
        s.setValue(ChavePort, s_port);
        s.setValue(ChaveUserId, s_userId);
        // This stores what Smtp_ExigirTls() returns rather than the optional, so the key always
        // gets a definite value.
        s.setValue(ChaveExigirTls, Smtp_ExigirTls());
        s.setValue(ChaveBackupAutomatico, s_backupAutomatico);
    });
}

bool TConfig::SmtpOk()
{
    // The port and password are not checked here.
    return !s_fromAddress.trimmed().isEmpty() && !s_host.trimmed().isEmpty() && !s_userId.trimmed().isEmpty();
}

double TConfig::CotDolar()
{
    // Throws for as long as the file's rate is unreadable and no valid rate has been set through
    // setCotDolar.
    if (!s_cotDolarIlegivel.isEmpty())
        throw EUserException(MsgCotDolarIlegivel());
    return s_cotDolar;
}

QString TConfig::MsgCotDolarIlegivel()
{
    return QStringLiteral("A cotação do dólar gravada nas configurações (\"%1\") não é válida: informe uma "
                          "cotação entre %2 e %3 em Configurações, \"Índices Financeiros\".")
        .arg(s_cotDolarIlegivel, FormatarMoeda(0, CotDolarMin), FormatarMoeda(0, CotDolarMax));
}

void TConfig::setCotDolar(double valor)
{
    // Written as a negated range test so that NaN is refused as well.
    if (!(valor >= CotDolarMin && valor <= CotDolarMax))
        throw EUserException(QStringLiteral("A cotação do dólar deve ficar entre %1 e %2.")
                                 .arg(FormatarMoeda(0, CotDolarMin), FormatarMoeda(0, CotDolarMax)));
    s_cotDolar = valor;
    // A valid rate replaces the unreadable text, so the next Salvar writes the key again.
    s_cotDolarIlegivel.clear();
}

void TConfig::setSmtp_Port(int valor)
{
    if (valor < 1 || valor > 65535)
        throw EUserException(QStringLiteral("A porta do servidor de envio deve ser um número entre 1 e 65535."));
    s_port = valor;
}

int TConfig::PortaDoTexto(const QString& texto)
{
    return portaValida(texto).value_or(PortaPadrao);
}

bool TConfig::FalhaBackupAutomatico()
{
    // Read from the file on every call; Ler does not keep this value.
    return QSettings(arquivo(), QSettings::IniFormat).value(ChaveFalhaBackupAutomatico, false).toBool();
}

void TConfig::setFalhaBackupAutomatico(bool falhou)
{
    QSettings s(arquivo(), QSettings::IniFormat);
    // Success removes the key instead of storing false; reading then gives the default, false.
    if (falhou)
        s.setValue(ChaveFalhaBackupAutomatico, true);
    else
        s.remove(ChaveFalhaBackupAutomatico);
}

QString TConfig::lerAdministrativo(const QString& chave, const QString& padrao)
{
    QSettings s(arquivo(), QSettings::IniFormat);
    const QString valor = texto(s.value(chave));
    // A blank or whitespace-only value gives the default; any other value is returned with its
    // spaces.
    return valor.trimmed().isEmpty() ? padrao : valor;
}

QString TConfig::Database()
{
    return lerAdministrativo(ChaveDatabase, Pastas::DirDB() + QStringLiteral("Kavenor.fdb"));
}

QString TConfig::DatabaseUser()
{
    return lerAdministrativo(ChaveDatabaseUser, QStringLiteral("SYSDBA"));
}

QString TConfig::DatabasePassword()
{
    const QString padrao = QStringLiteral("plumwater");
    // As with the mail password, one in the file is the newer.
    if (QSettings(arquivo(), QSettings::IniFormat).contains(ChaveDatabasePassword) || !s_usarChaveiro)
        return lerAdministrativo(ChaveDatabasePassword, padrao);
    // Only a non-empty password read successfully from the keyring replaces the default.
    QString senha;
    if (ChaveiroSenhas::ler(senha, ChaveiroSenhas::ChaveBanco) == ChaveiroSenhas::Resultado::Ok && !senha.isEmpty())
        return senha;
    return padrao;
}

void TConfig::SalvarBanco(const QString& database, const QString& usuario, const QString& senha)
{
    fb::ConnectionParams params;
    params.database = database.trimmed();
    // An empty path skips the check, and its key is removed below, so Database() falls back to
    // Kavenor.fdb under DirDB.
    if (!params.database.isEmpty())
        if (const QString problema = params.problemaNoCaminho(); !problema.isEmpty())
            throw EUserException(problema);
    const QString arq = arquivo();
    protegerArquivo(arq);
    gravarComSenha(arq, senha, ChaveDatabasePassword, ChaveiroSenhas::ChaveBanco, [&](QSettings& s) {
        const auto gravarOuRemover = [&s](const QString& chave, const QString& valor) {
            if (valor.trimmed().isEmpty())
                s.remove(chave);
            else
                s.setValue(chave, valor.trimmed());
        };
        // Values are stored trimmed; a blank value removes its key so that its default applies
        // again.
        gravarOuRemover(ChaveDatabase, params.database);
        gravarOuRemover(ChaveDatabaseUser, usuario);
    });
}

QString TConfig::SenhaExportacaoLista()
{
    return lerAdministrativo(QStringLiteral("Listas/SenhaExportacao"), QStringLiteral("Ma4,6-3"));
}

int TConfig::TempoLimite()
{
    // With an empty default, a missing or blank key fails segundosValidos, so TempoLimitePadrao
    // applies, just as it does for "0" or for text.
    return segundosValidos(lerAdministrativo(ChaveTempoLimite, {})).value_or(TempoLimitePadrao);
}

int TConfig::TempoConexao()
{
    return segundosValidos(lerAdministrativo(ChaveTempoConexao, {})).value_or(TempoConexaoPadrao);
}
