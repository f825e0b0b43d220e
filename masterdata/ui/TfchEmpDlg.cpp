/*
 * Builds the company window, whose first page holds the name, the shared registration controls,
 * notes and logo path. A second page holds a dependent grid of the company's users. Leaving the
 * first page requires the record to be saved. The users list is opened on entering its page and
 * closed when leaving any page but the first, so it is read afresh each time.
 */
#include "masterdata/ui/TfchEmpDlg.h"

#include "data/dataset/Field.h"
#include "masterdata/TfchUsr.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/framework/ControlesCadastro.h"
#include "ui/framework/ControlesFicha.h"
#include "ui/framework/GradeDependentes.h"
#include "ui/framework/TNframeGridDep.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfchEmpDlg::TfchEmpDlg(const TNFichaTipo& tipo, TfchEmp& ficha, QWidget* parent)
    : TNdlgFichaPags(tipo, ficha, parent), m_emp(ficha)
{
    setWindowTitle(TfchEmpTipo::Caption);
    pgc->setTabText(0, QStringLiteral("Empresa"));
    ds::DataSet* m = &mestre();
    const ControlesFicha c(pgMestre, m);
    edtNome = c.editor("edtNome", "EMP_NOME");
    edtLogo = c.editor("edtLogo", "EMP_LOGO");
    memoObs = c.memo("memoObs", "EMP_OBS");
    btnProcurar = new QPushButton(QStringLiteral("Procurar"), pgMestre);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    connect(btnProcurar, &QPushButton::clicked, this, [this] { TratadorErros::executar([this] { procurarLogo(); }); });

    auto* l = new QVBoxLayout(pgMestre);
    l->setContentsMargins(12, 12, 12, 12);
    auto* nome = new QHBoxLayout;
    nome->addWidget(new QLabel(QStringLiteral("Empresa"), pgMestre));
    nome->addWidget(edtNome, 1);
    l->addLayout(nome);
    // The shared registration controls, built for the EMP field prefix.
    l->addLayout(ControlesCadastro(pgMestre, m, QStringLiteral("EMP")));
    l->addWidget(new QLabel(QStringLiteral("Observações"), pgMestre));
    l->addWidget(memoObs, 1);
    auto* logo = new QHBoxLayout;
    logo->addWidget(new QLabel(QStringLiteral("Logotipo"), pgMestre));
    logo->addWidget(edtLogo, 1);
    logo->addWidget(btnProcurar);
    l->addLayout(logo);

    pgUsr = novaPagina(QStringLiteral("Usuários da Empresa"));
    pgUsr->setObjectName(QStringLiteral("pgUsr"));
    frameUsr = new TNframeGridDep(pgUsr);
    frameUsr->setDataSet(&ficha.usuarios());
    auto* lu = new QVBoxLayout(pgUsr);
    lu->setContentsMargins(4, 4, 4, 4);
    lu->addWidget(frameUsr);
    // The company's Emp_Id and Emp_Nome are read through a lambda, so each use takes the current
    // record's values, not those at construction.
    LigarDependentes(*frameUsr, {[]() -> const TNFichaTipo* { return &TfchUsrTipo::instancia(); },
                                 QStringLiteral("Usr_Id"),
                                 QStringLiteral("Emp_Id; Emp_Nome"),
                                 [this] { return m_emp.valoresDe(QStringLiteral("Emp_Id; Emp_Nome")); },
                                 QStringLiteral("Usr_Id"),
                                 {}});
}

bool TfchEmpDlg::podeSairDaPagina(int pagina)
{
    // The base check runs first; ConfirmSaveInsert is reached only when it passes.
    if (pagina == 0)
        return TNdlgFichaPags::podeSairDaPagina(0) && ConfirmSaveInsert();
    // Closed here so the next entry to the users page reads it again.
    m_emp.usuarios().close();
    return true;
}

void TfchEmpDlg::aoEntrarNaPagina(int pagina)
{
    if (pagina == pgc->indexOf(pgUsr))
        m_emp.abrirUsuarios();
}

void TfchEmpDlg::procurarLogo()
{
    // The dialog opens at the stored logo path.
    QFileDialog dlg(this, QStringLiteral("Selecione o logotipo da empresa"),
                    mestre().fieldByName(QStringLiteral("EMP_LOGO")).asString());
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"));
    dlg.setSizeGripEnabled(true);
    // Cancelling, or accepting with no file, leaves the logo unchanged.
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        m_emp.definirLogo(dlg.selectedFiles().first());
}
