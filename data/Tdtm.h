#pragma once

#include "data/dic/TNDBDic.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbTransaction.h"

#include <QString>
#include <QStringList>
#include <QPair>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class Interacao;
namespace ds {
class Field;
}

// The data module: owner of the only database connection and home of the
// data services that belong to no window. One instance lives for the whole
// run; records and lists reach it through instancia().
class Tdtm {
public:
    static constexpr const char* VersaoDB = "1.4.2";
    // Characters of USR_SENHA: a salted password hash with its parameters.
    static constexpr int TamanhoSenha = 128;

    explicit Tdtm(Interacao& interacao);
    ~Tdtm();
    Tdtm(const Tdtm&) = delete;
    Tdtm& operator=(const Tdtm&) = delete;

    static Tdtm* instancia() { return s_instancia; }

    // The data dictionary of the program's database, and the one dialogs
    // given no dictionary use: the current data module's, or null.
    TNDBDic Dic;
    static TNDBDic* DicPadrao() { return s_instancia ? &s_instancia->Dic : nullptr; }

    // The connection, opened on first use: before connect takes the database
    // named in the settings, after connect checks its version.
    fb::Connection& sqlCon();
    void conectar();
    void desconectar();
    bool conectado() const { return m_con.isOpen(); }
    QString database() const { return m_con.database(); }
    // The database file: the open one, or the one the next connect opens.
    QString arquivoBanco() const;

    // Runs f with the connection closed, so the file can be copied or
    // replaced; then connects again when `reabrir`, also after f failed.
    // f's error wins over one of the reconnection.
    void semConexao(const std::function<void()>& f, bool reabrir);

    // Work on the database's file itself (conversion, backup, restore) is
    // done on its own machine: raises EUserException naming `operacao` when
    // the connection goes to a Firebird server.
    void exigirBancoLocal(const QString& operacao) const;
    // How this program reaches `banco`: the user and password of the settings.
    static fb::ConnectionParams parametros(const QString& banco);

    // A database given on the command line wins over the settings file.
    void setDatabaseForcado(const QString& arquivo) { m_databaseForcado = arquivo; }

    // Nobody can run the converter (the command line): a database of another
    // version is then refused (EUserException, connection closed) instead of
    // asked about.
    void setVersaoExigida(bool exigida) { m_versaoExigida = exigida; }

    // Run after every successful connect (the main window shows the path).
    void setAjusteCaption(std::function<void()> f) { m_ajusteCaption = std::move(f); }
    Interacao& interacao() const { return m_interacao; }

    // Work that must be stored all or nothing: while one is open, every
    // service below runs in it instead of committing by itself.
    class Transacao : public fb::TransactionScope {
    public:
        explicit Transacao(Tdtm& dtm) : fb::TransactionScope(dtm.sqlCon()) {}
    };

    // Runs f in the open Transacao, or in one of its own committed at the end.
    void executar(const std::function<void(fb::Transaction&)>& f);

    // Keys.
    int Get_Id(const QString& generator);
    // Draws a key only when `chave` is still NULL (a new record).
    void Gen_Id(QVariant& chave, const QString& generator);
    void Gen_Id(ds::Field& keyField, const QString& generator);

    // Lookups and counts.
    QVariant Get_Form_Id(const QString& formNome);  // NULL when no formulation of any client has the name
    int Get_Form_Id(const QString& formNome, int cliId);  // 0 when none
    int Get_Cli_Id(const QString& cliNome);  // 0 when none
    int Count_Cli_Form(int cliId);
    int Count_Cli_RelCliProd(int cliId);
    bool check_uq_Form_Cod(const QVariant& formId, const QVariant& formCod, const QVariant& cliId);
    // "razão social - cidade - UF" of the first company; none without a company.
    std::optional<QString> TextoEmpresa();
    // The client's formulations by name, as the batch runs take them.
    QVector<QPair<int, QString>> Forms_Cli(int cliId);
    bool Existe_Form(int formId);
    bool Existe_Cli(int cliId);
    QVector<int> Forms_Ids();  // every formulation, by id
    // A formulation's stored outcome, and all of them by client and name.
    struct SituacaoForm {
        int Id = 0;
        QString Cliente;
        QString Nome;
        QVariant Tipo;  // FORM_TIPO
        QVariant Status;  // FORM_OTIMIZSTATUS
        QVariant Custo;  // FORM_CUSTO
    };
    std::optional<SituacaoForm> Get_Form_Situacao(int formId);
    // Every formulation, or a client's; by client and name.
    QVector<SituacaoForm> Forms_Situacao(std::optional<int> cliId = std::nullopt);
    // How many rows each register holds.
    struct Contagens {
        qint64 Nutr = 0, Prod = 0, GrpProd = 0, IcpGrpProd = 0, Forn = 0, Cli = 0, Form = 0;
    };
    Contagens Count_Cadastros();
    QVariant Max_Form_CotDolar();  // NULL without formulations

    // Copies and propagation (stored procedures).
    int CP_Cli(int origCliId, const QString& destCliNome);
    int CP_Form(int origFormId, int destCliId, const QString& destFormNome);
    void CP_Prod_CliProd(int prodId, int cliId);
    void CP_Nutr_Prod_CliProd(int prodId, int cliId);
    void CP_Nutr_Form(int formId);
    void CP_Prod_Cli_Form(int cliId, int formId);
    void CP_Nutr_CliProd_FormProd(int prodId, int formId);
    void CP_CliProd_FormProd(int prodId, int formId);

    void Clear_RelFormProd_UsoMax(int formId);
    void Del_Cli(int cliId);
    QString dirBackup();

    // Database version and conversion.
    QString Get_SysConfig(const QString& param);
    // The same on any connection: empty when the database has no such value
    // (or is no database of this program).
    static QString Get_SysConfig(fb::Connection& con, const QString& param);
    void VerificarVersaoDB();
    void ConverterDB();
    // Starts a program and waits for it; -1 when it cannot be started.
    static int ExecutarEAguardar(const QString& programa, const QStringList& argumentos);

    // The SQL trace kept while debugging, saved to DirLog + "dbLog.txt" at the end.
    const QStringList& traceSql() const { return m_trace; }

private:
    // The first column of the first row, NULL when there is none.
    QVariant PrimeiroValor(const QString& sql, const QVariantMap& params = {});
    void antesDeConectar(fb::ConnectionParams& params);
    void depoisDeConectar();
    void AlargarSenhaUsuario();
    void executarProcedimento(const QString& sql, const QVariantList& valores, QVariantList* saidas = nullptr);
    void salvarTrace();

    static inline Tdtm* s_instancia = nullptr;
    Interacao& m_interacao;
    fb::Connection m_con;
    std::function<void()> m_ajusteCaption;
    QStringList m_trace;
    QString m_databaseForcado;
    bool m_convertendo = false;
    bool m_versaoExigida = false;
};
