/*
 * Implements the data module around one Firebird connection, which sqlCon opens on first use.
 * Every query helper goes through executar, so all of them share that connection and whatever
 * Transacao is open. Each connect runs antesDeConectar (parameters from the settings or the forced
 * path), then opens, then depoisDeConectar (version check, widening of USR_SENHA, caption
 * callback). VerificarVersaoDB may start ConverterDB, which closes the connection, has an external
 * converter write a temporary copy, swaps the files keeping the old one under backup/, and
 * connects again; m_convertendo keeps that reconnection from offering another conversion.
 */
#include "data/Tdtm.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/dataset/Field.h"
#include "data/dic/MontarDic.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <exception>

Tdtm::Tdtm(Interacao& interacao) : m_interacao(interacao)
{
    // The dictionary is filled before s_instancia is set, so DicPadrao never reaches this instance
    // with it still empty.
    MontarDic(Dic);
    if (Pastas::ModoDebug())
        m_con.setTrace([this](const QString& texto) {
            m_trace << QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + texto;
        });
    // The last instance constructed is the one instancia() returns.
    s_instancia = this;
}

Tdtm::~Tdtm()
{
    // A destructor must not let an exception escape, so a failing close is dropped here.
    try {
        desconectar();
    } catch (...) {
    }
    if (Pastas::ModoDebug())
        salvarTrace();
    // m_trace is declared after m_con and is destroyed first, so the callback that writes to it
    // must be removed before m_con's own destruction.
    m_con.setTrace(nullptr);
    // Cleared only if no later instance has taken the slot.
    if (s_instancia == this)
        s_instancia = nullptr;
}

void Tdtm::salvarTrace()
{
    // Truncated each time: only the last run's trace is kept. When the file cannot be opened, the
    // trace is silently lost.
    QFile f(Pastas::DirLog() + QStringLiteral("dbLog.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&f);
    for (const QString& linha : m_trace)
        out << linha << '\n';
}

fb::Connection& Tdtm::sqlCon()
{
    // conectar can raise (open failure, or a refused version); the exception reaches the caller
    // and no connection is returned.
    if (!m_con.isOpen())
        conectar();
    return m_con;
}

void Tdtm::conectar()
{
    fb::ConnectionParams params;
    // Order matters: the parameters must exist before open, and depoisDeConectar needs the open
    // connection.
    antesDeConectar(params);
    m_con.open(params);
    depoisDeConectar();
}

void Tdtm::desconectar()
{
    m_con.close();
}

QString Tdtm::arquivoBanco() const
{
    // While connected, the path actually opened wins; otherwise a non-empty forced path wins over
    // the settings.
    if (m_con.isOpen())
        return m_con.database();
    return m_databaseForcado.isEmpty() ? TConfig::Database() : m_databaseForcado;
}

void Tdtm::semConexao(const std::function<void()>& f, bool reabrir)
{
    // The connection is closed even when reabrir is false, and it then stays closed.
    desconectar();
    std::exception_ptr erro;
    try {
        f();
    } catch (...) {
        // The error is held instead of thrown, so the reconnection below still happens.
        erro = std::current_exception();
    }
    if (reabrir) {
        try {
            conectar();
        } catch (...) {
            // A reconnection error is raised only when f succeeded.
            if (!erro)
                erro = std::current_exception();
        }
    }
    if (erro)
        std::rethrow_exception(erro);
}

void Tdtm::antesDeConectar(fb::ConnectionParams& params)
{
    params = parametros(arquivoBanco());
}

fb::ConnectionParams Tdtm::parametros(const QString& banco)
{
    fb::ConnectionParams params;
    params.database = banco;
    params.user = TConfig::DatabaseUser();
    params.password = TConfig::DatabasePassword();
    params.segundosParaConectar = TConfig::TempoConexao();
    return params;
}

// If VerificarVersaoDB raises, the widening and the caption callback are skipped for this
// connection.
void Tdtm::depoisDeConectar()
{
    VerificarVersaoDB();
    AlargarSenhaUsuario();
    if (m_ajusteCaption)
        m_ajusteCaption();
}

// A database made before passwords were hashed keeps them in 10 characters:
// the column is widened, the values stay (each is hashed on its user's next save).
// A refusal (no rights, the table in use) does not keep the database closed:
// the user record refuses a new password while the column stays narrow.
void Tdtm::AlargarSenhaUsuario()
{
    // open has already returned, so this query's sqlCon call does not reconnect. The result is
    // NULL when the USR table or the column does not exist.
    const QVariant tamanho = PrimeiroValor(
        QStringLiteral("select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS RF inner join RDB$FIELDS F "
                       "on (F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE) where RF.RDB$RELATION_NAME = 'USR' "
                       "and RF.RDB$FIELD_NAME = 'USR_SENHA'"));
    // Example: an old column of 10 is below TamanhoSenha (128) and gets widened; 128 or more, or
    // NULL, does nothing.
    if (tamanho.isNull() || tamanho.toInt() >= TamanhoSenha)
        return;
    try {
        executar([](fb::Transaction& tr) {
            fb::Query q(tr,
                        QStringLiteral("alter table USR alter column USR_SENHA type varchar(%1)").arg(TamanhoSenha));
            q.execute();
        });
    } catch (const fb::Error& e) {
        // Only fb::Error is swallowed; any other exception still leaves the connect.
        qWarning("USR_SENHA not widened: %s", qPrintable(e.message()));
    }
}

// --- transactions ----------------------------------------------------------

void Tdtm::executar(const std::function<void(fb::Transaction&)>& f)
{
    // sqlCon connects here first if needed, so any service can be the first call.
    sqlCon().run(f);
}

// --- keys ------------------------------------------------------------------

int Tdtm::Get_Id(const QString& generator)
{
    // The name goes into the statement text: accept only an identifier.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    // Example: "GEN_FORM" passes; "X;drop" or a name starting with a digit fails. At most 63
    // characters.
    if (!identificador.match(generator).hasMatch())
        throw fb::Error(QStringLiteral("Nome de gerador inválido: %1").arg(generator));
    int id = 0;
    executar([&](fb::Transaction& tr) {
        // GEN_ID adds 1 and returns the new value; in Firebird a drawn value is not given back
        // when the surrounding transaction rolls back.
        fb::Query q(tr, QStringLiteral("select cast(GEN_ID(%1,1) as Integer) Id from RDB$DATABASE").arg(generator));
        q.open();
        // RDB$DATABASE has exactly one row, so next() is not checked.
        q.next();
        id = q.value(0).toInt();
    });
    return id;
}

void Tdtm::Gen_Id(QVariant& chave, const QString& generator)
{
    // A key already set is left untouched, so saving an existing record keeps its id.
    if (chave.isNull())
        chave = Get_Id(generator);
}

void Tdtm::Gen_Id(ds::Field& keyField, const QString& generator)
{
    if (keyField.isNull())
        keyField.setValue(Get_Id(generator));
}

// --- lookups and counts ----------------------------------------------------

QVariant Tdtm::PrimeiroValor(const QString& sql, const QVariantMap& params)
{
    QVariant valor;
    executar([&](fb::Transaction& tr) {
        fb::Query q(tr, sql);
        // Parameters are bound by name; every key must match a :name in the statement.
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bind(it.key(), it.value());
        q.open();
        // No row leaves valor as an invalid QVariant, which callers' toInt() turns into 0.
        if (q.next())
            valor = q.value(0);
    });
    return valor;
}

QVariant Tdtm::Get_Form_Id(const QString& formNome)
{
    // order by makes the lowest id win when several clients have a formulation with this name.
    return PrimeiroValor(QStringLiteral("select Form_Id from Form where Form_Nome = :Form_Nome order by Form_Id"),
                         {{QStringLiteral("Form_Nome"), formNome}});
}

int Tdtm::Get_Form_Id(const QString& formNome, int cliId)
{
    // Without order by, duplicates of name and client give whichever row comes first.
    return PrimeiroValor(
               QStringLiteral("select Form_Id from Form where (Form_Nome = :Form_Nome) and (Cli_Id = :Cli_Id)"),
               {{QStringLiteral("Form_Nome"), formNome}, {QStringLiteral("Cli_Id"), cliId}})
        .toInt();
}

int Tdtm::Get_Cli_Id(const QString& cliNome)
{
    return PrimeiroValor(QStringLiteral("select Cli_Id from Cli where (Cli_Nome = :Cli_Nome)"),
                         {{QStringLiteral("Cli_Nome"), cliNome}})
        .toInt();
}

int Tdtm::Count_Cli_Form(int cliId)
{
    // count(*) always yields one row, so the result is 0 for an unknown client.
    return PrimeiroValor(QStringLiteral("select count(*) qt from Form where Cli_Id = :Cli_ID"),
                         {{QStringLiteral("Cli_ID"), cliId}})
        .toInt();
}

int Tdtm::Count_Cli_RelCliProd(int cliId)
{
    return PrimeiroValor(QStringLiteral("select count(*) qt from RelCliProd where Cli_Id = :Cli_ID"),
                         {{QStringLiteral("Cli_ID"), cliId}})
        .toInt();
}

bool Tdtm::check_uq_Form_Cod(const QVariant& formId, const QVariant& formCod, const QVariant& cliId)
{
    QVariantList saidas;
    // Values are bound by position, in list order; the :names in the text are not used for
    // binding.
    executarProcedimento(QStringLiteral("execute procedure CHECK_UQ_FORM_COD(:Form_Id, :Form_Cod, :Cli_Id)"),
                         {formId, formCod, cliId}, &saidas);
    return FlagLigado(saidas.value(0));
}

// --- stored procedures -----------------------------------------------------

void Tdtm::executarProcedimento(const QString& sql, const QVariantList& valores, QVariantList* saidas)
{
    executar([&](fb::Transaction& tr) {
        fb::Query q(tr, sql);
        for (int i = 0; i < valores.size(); ++i)
            q.bind(i, valores[i]);
        q.execute();
        // Output columns are read after execute, within the same transaction, and appended to the
        // caller's list.
        if (saidas)
            for (int i = 0; i < q.columnCount(); ++i)
                *saidas << q.value(i);
    });
}

int Tdtm::CP_Cli(int origCliId, const QString& destCliNome)
{
    QVariantList saidas;
    executarProcedimento(QStringLiteral("execute procedure CP_CLI(:orig_Cli_Id, :dest_Cli_Nome)"),
                         {origCliId, destCliNome}, &saidas);
    return saidas.value(0).toInt();
}

int Tdtm::CP_Form(int origFormId, int destCliId, const QString& destFormNome)
{
    QVariantList saidas;
    executarProcedimento(QStringLiteral("execute procedure CP_FORM(:orig_Form_Id, :dest_Cli_Id, :dest_Form_Nome)"),
                         {origFormId, destCliId == 0 ? QVariant() : QVariant(destCliId),
                          destFormNome.isEmpty() ? QVariant() : QVariant(destFormNome)},
                         &saidas);
    return saidas.value(0).toInt();
}

void Tdtm::CP_Prod_CliProd(int prodId, int cliId)
{
    executarProcedimento(QStringLiteral("execute procedure CP_PROD_CLIPROD(:Prod_Id, :Cli_Id)"), {prodId, cliId});
}

void Tdtm::CP_Nutr_Prod_CliProd(int prodId, int cliId)
{
    executarProcedimento(QStringLiteral("execute procedure CP_NUTR_PROD_CLIPROD(:Prod_Id, :Cli_Id)"), {prodId, cliId});
}

void Tdtm::CP_Nutr_Form(int formId)
{
    executarProcedimento(QStringLiteral("execute procedure CP_NUTR_FORM(:Form_Id)"), {formId});
}

void Tdtm::CP_Prod_Cli_Form(int cliId, int formId)
{
    executarProcedimento(QStringLiteral("execute procedure CP_PROD_CLI_FORM(:Cli_Id, :Form_Id)"), {cliId, formId});
}

void Tdtm::CP_Nutr_CliProd_FormProd(int prodId, int formId)
{
    // The procedure's Cli_Id is always NULL here; only product and formulation are given.
    executarProcedimento(QStringLiteral("execute procedure CP_NUTR_CLIPROD_FORMPROD(:Prod_Id, :Cli_Id, :Form_Id)"),
                         {prodId, QVariant(), formId});
}

void Tdtm::CP_CliProd_FormProd(int prodId, int formId)
{
    executarProcedimento(QStringLiteral("execute procedure CP_CLIPROD_FORMPROD(:Prod_Id, :Cli_Id, :Form_Id)"),
                         {prodId, QVariant(), formId});
}

void Tdtm::Clear_RelFormProd_UsoMax(int formId)
{
    // A plain update also goes through executarProcedimento; it simply asks for no outputs.
    executarProcedimento(QStringLiteral("update RelFormProd set RelFormProd_Max = NULL where Form_Id = :Form_Id"),
                         {formId});
}

void Tdtm::Del_Cli(int cliId)
{
    executarProcedimento(QStringLiteral("execute procedure DEL_CLI(:Cli_Id)"), {cliId});
}

namespace {

// It holds old copies of the databases: readable by their owner only.
QString criarPastaDeBackup(const QString& pasta)
{
    // Permissions are set only when this call created the folder; an existing folder keeps its
    // own, and parents created by mkpath are not restricted.
    const bool existia = QFileInfo(pasta).isDir();
    if (!existia && !QDir().mkpath(pasta))
        throw EUserException(QStringLiteral("Não foi possível criar a pasta de backup \"%1\".").arg(pasta));
    if (!existia)
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta;
}

}  // namespace

QString Tdtm::dirBackup()
{
    return criarPastaDeBackup(Pastas::DirDB() + QStringLiteral("backup/"));
}

// --- version and conversion ------------------------------------------------

QString Tdtm::Get_SysConfig(const QString& param)
{
    // sqlCon may raise while connecting; that becomes an empty string too.
    try {
        return Get_SysConfig(sqlCon(), param);
    } catch (const std::exception&) {
        return QString();
    }
}

QString Tdtm::Get_SysConfig(fb::Connection& con, const QString& param)
{
    QString valor;
    try {
        // Any error, for example a database with no GET_SYSCONFIG, gives an empty value rather
        // than an exception.
        con.run([&](fb::Transaction& tr) {
            fb::Query q(tr, QStringLiteral("select VALOR from GET_SYSCONFIG (:PARAM)"));
            q.bind(QStringLiteral("PARAM"), param);
            q.open();
            if (q.next())
                valor = q.value(0).toString();
        });
    } catch (const std::exception&) {
        return QString();
    }
    return valor;
}

void Tdtm::VerificarVersaoDB()
{
    // A missing value counts as "1.0.0", so such a database is reported as different.
    QString versao = Get_SysConfig(QStringLiteral("KAVENOR_DB_VER"));
    if (versao.isEmpty())
        versao = QStringLiteral("1.0.0");
    // The reconnection at the end of a conversion does not offer another one:
    // a converter that keeps failing would otherwise be run again and again.
    if (versao == QLatin1String(VersaoDB) || m_convertendo)
        return;
    const QString diferente =
        QStringLiteral("A versão do banco de dados é diferente do aplicativo. \nVersão esperada: [%1] \nVersão "
                       "encontrada: [%2] \nA conversão do banco de dados é requerida para o funcionamento "
                       "perfeito do programa. ")
            .arg(QLatin1String(VersaoDB), versao);
    // The connection is closed before raising, so nothing goes on working on a database of another
    // version.
    if (m_versaoExigida) {
        desconectar();
        throw EUserException(diferente + QStringLiteral("\nAbra o banco de dados no Kavenor para convertê-lo."));
    }
    // Any other answer leaves the database open at its old version.
    if (m_interacao.perguntar(diferente + QStringLiteral("\nDeseja converter agora?")) == Interacao::Resposta::Sim)
        ConverterDB();
}

int Tdtm::ExecutarEAguardar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    // The child's output goes straight to this program's own channels.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setWorkingDirectory(QDir::currentPath());
    p.start(programa, argumentos);
    if (!p.waitForStarted(-1))
        return -1;
    // No timeout: the caller is blocked until the program ends.
    p.waitForFinished(-1);
    return p.exitCode();
}

void Tdtm::exigirBancoLocal(const QString& operacao) const
{
    const QString banco = arquivoBanco();
    if (!fb::ConnectionParams::local(banco))
        throw EUserException(QStringLiteral("%1 não está disponível para um banco de dados num servidor Firebird "
                                            "(\"%2\"): use as ferramentas do próprio servidor.")
                                 .arg(operacao, banco));
}

void Tdtm::ConverterDB()
{
    // Refused before anything is closed, so a server database stays connected.
    exigirBancoLocal(QStringLiteral("A conversão do banco de dados"));
    // Taken while still connected, and used as the path to convert and to replace.
    const QString banco = m_con.database();
    desconectar();
    m_convertendo = true;
    // The destructor resets m_convertendo on every way out, including the rethrow and a failing
    // conectar.
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{m_convertendo};

    QString informacao;
    std::exception_ptr erro;
    try {
        // One stamp is shared by the temporary and the backup names. Example: Kavenor.fdb in /d
        // gives /d/tmp_<stamp>.fdb and /d/backup/Kavenor_<stamp>.fdb.
        const QString carimbo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
        const QFileInfo info(banco);
        const QString pasta = info.absolutePath() + QLatin1Char('/');
        const QString nome = info.completeBaseName();
        const QString temporario = pasta + QStringLiteral("tmp_") + carimbo + QStringLiteral(".fdb");

        const int codigo = ExecutarEAguardar(Pastas::DirApp() + QStringLiteral("ConvKavenor"),
                                             {banco, temporario, QStringLiteral("-auto"), QStringLiteral("-log")});
        // Exit code 1 gets its own message; -1 comes from ExecutarEAguardar when the process did
        // not start.
        if (codigo == 1)
            throw EUserException(
                QStringLiteral("Conversão de dados falhou. Não foi possível copiar o arquivo de estrutura "
                               "\"%1\" para o destino \"%2\".")
                    .arg(banco, temporario));
        if (codigo == -1)
            throw EUserException(QStringLiteral("Processo não iniciado."));
        // Moving the files without a converted copy would leave no database at all.
        if (!QFileInfo::exists(temporario))
            throw EUserException(
                QStringLiteral("Conversão de dados falhou. O conversor terminou (código %1) sem gravar "
                               "o arquivo \"%2\".")
                    .arg(codigo)
                    .arg(temporario));

        const QString pastaBackup = criarPastaDeBackup(pasta + QStringLiteral("backup/"));
        const QString anterior = pastaBackup + nome + QLatin1Char('_') + carimbo + QStringLiteral(".fdb");
        // The original is moved first; if that fails nothing has changed and the converted copy
        // stays as tmp_.
        if (!QFile::rename(banco, anterior))
            throw EUserException(QStringLiteral("Não foi possível mover o banco de dados para \"%1\".").arg(anterior));
        if (!QFile::rename(temporario, banco)) {
            // Moves the original back so a database is left at its path.
            QFile::rename(anterior, banco);
            throw EUserException(QStringLiteral("Não foi possível colocar o banco convertido em \"%1\".").arg(banco));
        }
        informacao =
            QStringLiteral("Banco de Dados convertido! A versão anterior foi gravada como: \"%1\"").arg(anterior);
    } catch (...) {
        erro = std::current_exception();
    }

    // Success is reported before reconnecting, so the user hears of it even if the reconnection
    // then fails.
    if (!informacao.isEmpty())
        m_interacao.informar(informacao);
    // Always reconnects, after success or failure; m_convertendo is still true, so no new
    // conversion is offered. If conectar raises, that exception leaves here instead of the held
    // one.
    conectar();
    if (erro)
        std::rethrow_exception(erro);
}
