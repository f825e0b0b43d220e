/*
 * Builds the user window: contacts, login, password and its confirmation, company and the default
 * flag, plus a page listing the user's formulations. The confirmation is not a dataset field. It
 * is kept on the record and mirrored both ways between the edit and m_usr through a callback that
 * the destructor clears. The company list is opened at construction. The formulations dataset is
 * opened when its page is entered and closed when any page other than the master is left.
 */
#include "masterdata/ui/TfchUsrDlg.h"

#include "masterdata/TfchEmp.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBCheckBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/framework/ControlesFicha.h"
#include "ui/framework/GradeDependentes.h"
#include "ui/framework/TNframeGridDep.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TfchUsrDlg::TfchUsrDlg(const TNFichaTipo& tipo, TfchUsr& ficha, QWidget* parent)
    : TNdlgFichaPags(tipo, ficha, parent), m_usr(ficha)
{
    setWindowTitle(TfchUsrTipo::Caption);
    pgc->setTabText(0, QStringLiteral("Usuário"));
    ds::DataSet* m = &mestre();
    const ControlesFicha c(pgMestre, m);
    edtNome = c.editor("edtNome", "USR_NOME");
    // These controls are only placed in the layout, so they stay local rather than becoming
    // members.
    TNDBEdit* edtFone = c.editor("edtFone", "USR_FONE");
    TNDBEdit* edtCel = c.editor("edtCel", "USR_CEL");
    TNDBEdit* edtEmail = c.editor("edtEmail", "USR_EMAIL");
    TNDBEdit* edtCrea = c.editor("edtCrea", "USR_CREA");
    edtLogin = c.editor("edtLogin", "USR_LOGIN");
    // Longer logins reach the rule that explains them instead of being cut.
    edtLogin->setMaxLength(32767);
    edtSenha = c.editor("edtSenha", "USR_SENHA");
    edtSenha->setEchoMode(QLineEdit::Password);
    // The password gets the same lifted length limit as the login, and is masked.
    edtSenha->setMaxLength(32767);
    edtConfSenha = new QLineEdit(pgMestre);
    edtConfSenha->setObjectName(QStringLiteral("edtConfSenha"));
    edtConfSenha->setEchoMode(QLineEdit::Password);
    // textEdited fires only on the user's typing, not on setText, so the callback below can set
    // the text without echoing it back to the record.
    connect(edtConfSenha, &QLineEdit::textEdited, this, [this](const QString& t) { m_usr.setConfirmacao(t); });
    m_usr.AoDefinirConfirmacao = [this] { edtConfSenha->setText(m_usr.Confirmacao()); };
    // The edit starts with the confirmation the record already holds.
    edtConfSenha->setText(m_usr.Confirmacao());

    lkpEmp = c.lookup("lkpEmp", "EMP_ID", "EMP_NOME", ficha.listaEmpresas(), [this] { m_usr.abrirListaEmpresas(); });
    lkpEmp->setSomenteLista(true);
    ControlesFicha::comListaDoCadastro(lkpEmp, TfchEmpTipo::instancia().nomeClasse(), TfchEmpTipo::CaptionLista);
    // Unlike the lazy lists, the company list is opened at once, and a failure is handled by
    // TratadorErros.
    TratadorErros::executar([&ficha] { ficha.abrirListaEmpresas(); });

    chkPadrao = c.marca("chkPadrao", QStringLiteral("Usuário Padrão"), "USR_PADRAO");
    chkPadrao->setToolTip(QStringLiteral("Usuário padrão é atribuído automaticamente ao criar uma nova formulação."));

    auto* form = new QFormLayout(pgMestre);
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(QStringLiteral("Nome do Usuário"), edtNome);
    form->addRow(QStringLiteral("Telefone"), edtFone);
    form->addRow(QStringLiteral("Celular"), edtCel);
    form->addRow(QStringLiteral("e-mail"), edtEmail);
    form->addRow(QStringLiteral("CREA"), edtCrea);
    form->addRow(QStringLiteral("Login"), edtLogin);
    form->addRow(QStringLiteral("Senha"), edtSenha);
    form->addRow(QStringLiteral("Redigite a senha"), edtConfSenha);
    form->addRow(QStringLiteral("Empresa"), lkpEmp);
    form->addRow(QString(), chkPadrao);
    edtNome->setMinimumWidth(320);

    pgForm = novaPagina(QStringLiteral("Soluções"));
    pgForm->setObjectName(QStringLiteral("pgForm"));
    frameForm = new TNframeGridDep(pgForm);
    frameForm->setDataSet(&ficha.formulacoes());
    auto* lf = new QVBoxLayout(pgForm);
    lf->setContentsMargins(4, 4, 4, 4);
    lf->addWidget(frameForm);
    // The formulations page is linked to the registered TfchForm type by Form_Id, and gets the
    // current user's Usr_Id and Usr_Nome from the record.
    LigarDependentes(*frameForm, {[] { return TNFichaTipo::registrado(QStringLiteral("TfchForm")); },
                                  QStringLiteral("Form_Id"),
                                  QStringLiteral("Usr_Id; Usr_Nome"),
                                  [this] { return m_usr.valoresDe(QStringLiteral("Usr_Id; Usr_Nome")); },
                                  QString(),
                                  {}});
}

TfchUsrDlg::~TfchUsrDlg()
{
    // The callback captures this and writes to edtConfSenha, so it is cleared before those are
    // destroyed.
    m_usr.AoDefinirConfirmacao = nullptr;
}

bool TfchUsrDlg::podeSairDaPagina(int pagina)
{
    if (pagina == 0)
        return TNdlgFichaPags::podeSairDaPagina(0) && ConfirmSaveInsert();
    // Every page other than the master closes the formulations dataset, and leaving never fails.
    m_usr.formulacoes().close();
    return true;
}

void TfchUsrDlg::aoEntrarNaPagina(int pagina)
{
    if (pagina == pgc->indexOf(pgForm))
        m_usr.abrirFormulacoes();
}
