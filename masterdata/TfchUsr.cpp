/*
 * Keeps one user record, the company lookup and the formulations the user authored, all three
 * datasets on the shared connection. Hooks on the user dataset label and key its fields, normalise
 * the login through Login, and reset the password confirmation after each open, scroll or cancel.
 * Before each post, conferirSenha checks the password against the confirmation and stores a salted
 * hash or Null. Only then is the id generated, so a refused password stops the post first. The
 * window follows confirmation changes through AoDefinirConfirmacao.
 */
#include "masterdata/TfchUsr.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Tdtm.h"
#include "data/dataset/Field.h"
#include "data/dataset/TextoTabelaCampo.h"
#include "masterdata/SenhaUsuario.h"

#include <QRegularExpression>

const QString TfchUsrTipo::Caption = QStringLiteral("Usuário");
const QString TfchUsrTipo::CaptionLista = QStringLiteral("Cadastro de Usuários");
// The left join keeps users with no company in the list, with Emp_Nome Null.
const QString TfchUsrTipo::SqlLista =
    QStringLiteral("select Usr_Id, Usr_Nome, Emp_Nome, Usr_Padrao, Usr_Email, Usr_Fone, Usr_Cel from Usr "
                   "left join Emp on (Emp.Emp_Id = Usr.Emp_Id) order by Usr_Nome ");

// Control characters: nobody types it, so it never passes for a new password.
const QString TfchUsr::Guardada = QStringLiteral("\x01\x02\x03\x04\x05\x06");
const QString TfchUsr::MsgSenhaDiferente =
    QStringLiteral("Senha e confirmação da senha devem ser iguais. Redigite-as.");
const QString TfchUsr::MsgSenhaSemEspaco =
    QStringLiteral("Não foi possível gravar a senha: este banco de dados é de uma versão anterior e a coluna da senha "
                   "não pôde ser ampliada ao abri-lo. Abra o banco com um usuário que possa alterar sua estrutura, "
                   "sem outros programas conectados a ele, e grave a senha novamente.");
const QString TfchUsr::MsgLogin = QStringLiteral("O login deve ter no máximo 10 letras (sem acentos) ou dígitos.");

QString TfchUsr::Login(const QString& texto)
{
    QString login = texto;
    // Blanks are removed before the length is counted: " ab c12 " becomes "ABC12", five
    // characters, which passes.
    login.remove(QRegularExpression(QStringLiteral("\\s")));
    login = login.toUpper();
    // Only unaccented letters and digits pass after upper-casing, and zero length matches, so an
    // empty text gives an empty login; "é" becomes "É" and fails, as do eleven characters.
    static const QRegularExpression valido(QStringLiteral("^[A-Z0-9]{0,10}$"));
    if (!valido.match(login).hasMatch())
        throw EUserException(MsgLogin);
    return login;
}

const TfchUsrTipo& TfchUsrTipo::instancia()
{
    // Built on the first call and shared by every later caller.
    static const TfchUsrTipo tipo;
    return tipo;
}

TfchUsr::TfchUsr()
    : sdUsr(Tdtm::instancia()->sqlCon()), sdLkpEmp(Tdtm::instancia()->sqlCon()), sdForm(Tdtm::instancia()->sqlCon())
{
    sdUsr.setObjectName(QStringLiteral("sdUsr"));
    sdUsr.setCommandText(QStringLiteral(
        "select Usr.*, Emp_Nome from Usr left join Emp on (Emp.Emp_Id = Usr.Emp_Id) where Usr.Usr_Id = :Usr_Id"));
    sdUsr.DataSetProvider().setUpdateTableName(QStringLiteral("USR"));
    sdUsr.DataSetProvider().setUpdateMode(AtualizacaoDosDigitados);
    sdUsr.afterOpen = [this](ds::DataSet& d) {
        static const std::pair<const char*, const char*> rotulos[] = {
            {"USR_NOME", "Nome do Usuário"}, {"USR_FONE", "Telefone"}, {"USR_CEL", "Celular"},
            {"USR_EMAIL", "e-mail"},         {"USR_CREA", "CREA"},     {"USR_LOGIN", "Login"},
            {"USR_SENHA", "Senha"},          {"EMP_ID", "Empresa"},    {"EMP_NOME", "Empresa"},
            {"USR_PADRAO", "Usuário Padrão"}};
        for (const auto& [campo, rotulo] : rotulos)
            d.fieldByName(QLatin1String(campo)).setDisplayLabel(QString::fromUtf8(rotulo));
        ds::Field& empNome = d.fieldByName(QStringLiteral("EMP_NOME"));
        // EMP_NOME comes from the join with Emp, not from Usr, so it is kept out of the update and
        // of the where clause.
        empNome.setInUpdate(false);
        empNome.setInWhere(false);
        d.fieldByName(QStringLiteral("USR_ID")).setInKey(true);
        // Typed as it comes: the rule below explains what is wrong instead of cutting.
        d.fieldByName(QStringLiteral("USR_LOGIN")).onSetText = [](ds::Field& f, const QString& texto) {
            f.setAsString(Login(texto));
        };
        // A freshly opened record starts with its confirmation matching the stored password.
        confirmacaoGuardada();
    };
    // Moving to another user, or cancelling, restores read values, so the confirmation is reset to
    // match them.
    sdUsr.afterScroll = [this](ds::DataSet&) { confirmacaoGuardada(); };
    sdUsr.afterCancel = [this](ds::DataSet&) { confirmacaoGuardada(); };
    sdUsr.afterInsert = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("USR_PADRAO")).setValue(QStringLiteral("F"));
    };
    sdUsr.beforePost = [this](ds::DataSet& d) {
        ds::Field& login = d.fieldByName(QStringLiteral("USR_LOGIN"));
        // The text hook covers typed input only; a value set directly is normalised here, and
        // Login still throws on an invalid one.
        if (!login.isNull() && Login(login.asString()) != login.asString())
            login.setValue(Login(login.asString()));
        // The password is checked before Gen_Id, so an exception from conferirSenha ends the post
        // before an id is requested.
        conferirSenha(d);
        Tdtm::instancia()->Gen_Id(d.fieldByName(QStringLiteral("USR_ID")), QStringLiteral("Gen_Usr"));
    };

    sdLkpEmp.setObjectName(QStringLiteral("sdLkpEmp"));
    sdLkpEmp.setCommandText(QStringLiteral("select Emp_Id, Emp_Nome from Emp order by Emp_Nome"));
    sdLkpEmp.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("EMP_ID")).setVisible(false);
        d.fieldByName(QStringLiteral("EMP_NOME")).setDisplayLabel(QStringLiteral("Empresa"));
        d.fieldByName(QStringLiteral("EMP_NOME")).setDisplayWidth(40);
    };

    sdForm.setObjectName(QStringLiteral("sdFormUsr"));
    // The inner join lists only formulations whose client exists in Cli.
    sdForm.setCommandText(
        QStringLiteral("select FORM_ID, FORM_NOME, FORM_DATACAD, FORM_OTIMIZSTATUS, CLI_NOME from FORM "
                       "inner join Cli on (Cli.Cli_Id = Form.Cli_Id) where Form.Usr_Id = :Usr_Id"));
    sdForm.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("FORM_ID")).setVisible(false);
        const std::initializer_list<std::tuple<const char*, const char*, int>> colunas{
            {"FORM_NOME", "Formulação", 30},
            {"FORM_DATACAD", "Data de Cadastro", 17},
            {"FORM_OTIMIZSTATUS", "Status", 12},
            {"CLI_NOME", "Cliente", 25}};
        for (const auto& [campo, rotulo, largura] : colunas) {
            d.fieldByName(QLatin1String(campo)).setDisplayLabel(QString::fromUtf8(rotulo));
            d.fieldByName(QLatin1String(campo)).setDisplayWidth(largura);
        }
        ds::Field& status = d.fieldByName(QStringLiteral("FORM_OTIMIZSTATUS"));
        // The status column shows its value through TextoOtimizStatus and is aligned left.
        LigarTextoTabela(status, TextoOtimizStatus);
        status.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    };
}

void TfchUsr::confirmacaoGuardada()
{
    const ds::Field* senha = sdUsr.findField(QStringLiteral("USR_SENHA"));
    // Guardada only when the record has a non-empty stored password; a new or passwordless record
    // gets an empty confirmation, so an empty box matches an empty password.
    m_confirmacao = senha && !sdUsr.isEmpty() && !senha->asString().isEmpty() ? Guardada : QString();
    if (AoDefinirConfirmacao)
        AoDefinirConfirmacao();
}

void TfchUsr::conferirSenha(ds::DataSet& d)
{
    ds::Field& f = d.fieldByName(QStringLiteral("USR_SENHA"));
    const QString senha = f.asString();
    // Never true while inserting: the state must be Edit, so a new record has no stored password
    // to stay unchanged.
    const bool inalterada = d.state() == ds::DataSetState::Edit && senha == f.oldValue().toString();
    const bool cabe = f.size() >= Tdtm::TamanhoSenha;  // an older database not widened
    if (m_confirmacao == Guardada) {
        // Already a hash: the stored one, or the one a refused save left behind.
        if (!inalterada && !SenhaUsuario::EhHash(senha))
            throw EUserException(MsgSenhaDiferente);
        // An older database keeps the password itself: hashed on this save,
        // unless its column is still too narrow for the hash.
        if (!senha.isEmpty() && !SenhaUsuario::EhHash(senha) && cabe)
            f.setValue(SenhaUsuario::Gerar(senha));
        return;
    }
    // A retyped confirmation must match exactly: "abc" with "abd" is refused, while both empty
    // pass and store Null.
    if (senha != m_confirmacao)
        throw EUserException(MsgSenhaDiferente);
    // Checked after the match, so a mismatch is reported first; an empty password needs no room.
    if (!senha.isEmpty() && !cabe)
        throw EUserException(MsgSenhaSemEspaco);
    // For example, "abc" typed twice stores Gerar("abc"), while clearing both stores Null rather
    // than an empty string.
    f.setValue(senha.isEmpty() ? QVariant() : QVariant(SenhaUsuario::Gerar(senha)));
    // The field now holds a hash and the confirmation Guardada, so if the save fails afterwards, a
    // retry passes through the branch above on EhHash.
    m_confirmacao = senha.isEmpty() ? QString() : Guardada;
    if (AoDefinirConfirmacao)
        AoDefinirConfirmacao();
}

void TfchUsr::abrirListaEmpresas()
{
    // Opened once and reused; later calls keep the loaded list.
    if (!sdLkpEmp.active())
        sdLkpEmp.open();
}

void TfchUsr::abrirFormulacoes()
{
    // Reopened on every call with the current user's id as :Usr_Id, so the list follows the record
    // shown.
    sdForm.reabrir({{QStringLiteral("Usr_Id"), sdUsr.fieldByName(QStringLiteral("USR_ID")).value()}});
}
