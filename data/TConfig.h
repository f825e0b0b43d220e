#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The user's settings, in Pastas::ArqIni() (QSettings, INI format):
//
//   [Geral]    CotDolar          dollar rate, written with the locale's decimal
//                                separator; "," and "." both read under any
//                                locale. Default 1.0 when missing; a rate that
//                                cannot be read is never replaced (CotDolar)
//   [Smtp]     Smtp_FromName, Smtp_FromAddress, Smtp_Host, Smtp_UserId
//              Smtp_Port         default 25
//              Smtp_Password     only when no desktop keyring took it
//              Smtp_ExigirTls    send only over an encrypted connection;
//                                default on for any port but 25
//   [KaveNor]  Database          default Pastas::DirDB() + "Kavenor.fdb"; a file,
//                                or a Firebird server's "host:/path/file.fdb"
//                                or "host/port:/path/file.fdb"
//              DatabaseUser      default "SYSDBA"
//              DatabasePassword  only when no desktop keyring took it; default
//                                "plumwater"
//              TempoConexao      seconds to wait for a database server's
//                                answer when connecting, default 15
//   [Otimizador] TempoLimite      seconds one optimisation may run, default 60
//   [Backup]   Automatico        "true": a backup when the window closes, at
//                                most one a day (default on); read by Ler,
//                                written by Salvar
//              FalhaAutomatico   the last automatic backup failed (the user
//                                was told); written as it happens
//
// The rate and the mail values are read once by Ler and kept for the whole
// run; the settings dialog changes them through the setters and Salvar.
// The [KaveNor] and [Otimizador] values are read from the file on every call;
// only SalvarBanco writes the [KaveNor] ones.
//
// The mail and the database passwords live in the desktop keyring when one
// answers; otherwise in the file. The program writes the file readable by its owner only, and
// makes it so when it reads a file that holds a password.
class TConfig {
public:
    static constexpr double CotDolarPadrao = 1.0;
    static constexpr double CotDolarMin = 0.1;
    static constexpr double CotDolarMax = 10.0;
    static constexpr int PortaPadrao = 25;
    static constexpr int TempoLimitePadrao = 60;
    static constexpr int TempoConexaoPadrao = 15;

    // Loads the file (defaults for what is missing). Returns, in Portuguese,
    // what could not be used and was replaced by its default; an unreadable
    // rate is not among them (see CotDolarIlegivel).
    static QStringList Ler();
    // Writes the rate and the mail settings. Raises EUserException when the
    // file cannot be written; the values in memory stay as they are.
    static void Salvar();

    // Sender's address, server and user name all filled in.
    static bool SmtpOk();

    // The rate money is computed with. Raises EUserException (MsgCotDolarIlegivel)
    // while the file's rate could not be read and no valid one was set.
    static double CotDolar();
    // The file's rate as written, when it could not be read; empty otherwise.
    static const QString& CotDolarIlegivel() { return s_cotDolarIlegivel; }
    static QString MsgCotDolarIlegivel();
    static const QString& Smtp_FromName() { return s_fromName; }
    static const QString& Smtp_FromAddress() { return s_fromAddress; }
    static const QString& Smtp_Host() { return s_host; }
    static int Smtp_Port() { return s_port; }
    static const QString& Smtp_UserId() { return s_userId; }
    static const QString& Smtp_Password() { return s_password; }
    // Whether the mail may go only over an encrypted connection (STARTTLS,
    // or TLS from the start on port 465); when it is not required the
    // connection is still encrypted whenever the server offers it.
    static bool Smtp_ExigirTls() { return s_exigirTls.value_or(ExigirTlsPadrao(s_port)); }
    // Plain port 25 is where servers that cannot encrypt still live.
    static bool ExigirTlsPadrao(int porta) { return porta != PortaPadrao; }

    // Raises EUserException outside CotDolarMin..CotDolarMax.
    static void setCotDolar(double valor);
    static void setSmtp_FromName(const QString& valor) { s_fromName = valor; }
    static void setSmtp_FromAddress(const QString& valor) { s_fromAddress = valor; }
    static void setSmtp_Host(const QString& valor) { s_host = valor; }
    // Raises EUserException outside 1..65535.
    static void setSmtp_Port(int valor);
    static void setSmtp_UserId(const QString& valor) { s_userId = valor; }
    static void setSmtp_Password(const QString& valor) { s_password = valor; }
    static void setSmtp_ExigirTls(bool valor) { s_exigirTls = valor; }

    // The port typed in the dialog: 25 when it is not a valid port number.
    static int PortaDoTexto(const QString& texto);

    static bool BackupAutomatico() { return s_backupAutomatico; }
    static void setBackupAutomatico(bool ligado) { s_backupAutomatico = ligado; }
    static bool FalhaBackupAutomatico();
    static void setFalhaBackupAutomatico(bool falhou);

    static QString Database();
    static QString DatabaseUser();
    static QString DatabasePassword();
    // Writes the database's path, user and password (empty path or user: the
    // defaults). Raises EUserException for a path that is neither a file nor
    // a server's, or when the file cannot be written; nothing changes then.
    static void SalvarBanco(const QString& database, const QString& usuario, const QString& senha);
    static int TempoLimite();
    static int TempoConexao();
    // What unlocks the hidden spreadsheet export of the lists.
    static QString SenhaExportacaoLista();

    // Off: the password always goes to the file (tests, machines without a
    // keyring). On by default.
    static void setUsarChaveiro(bool usar) { s_usarChaveiro = usar; }
    static bool usarChaveiro() { return s_usarChaveiro; }

private:
    static QString arquivo();
    static void protegerArquivo(const QString& arq);
    static QString lerAdministrativo(const QString& chave, const QString& padrao);

    static inline double s_cotDolar = CotDolarPadrao;
    static inline QString s_cotDolarIlegivel;
    static inline QString s_fromName;
    static inline QString s_fromAddress;
    static inline QString s_host;
    static inline int s_port = PortaPadrao;
    static inline QString s_userId;
    static inline QString s_password;
    static inline std::optional<bool> s_exigirTls;
    static inline bool s_usarChaveiro = true;
    static inline bool s_backupAutomatico = true;
};
