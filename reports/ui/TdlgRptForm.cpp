/*
 * Runs a one-page dialog for choosing formulations for the solutions report: a TframeSelForm with
 * select-all, clear and invert buttons beside OK and Cancel. The frame's data opens when the
 * dialog is shown. done copies the ticked ids into vetSelForm on OK and keeps the dialog open when
 * none are ticked. Exb then shows the report of those ids in the viewer.
 */
#include "reports/ui/TdlgRptForm.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "reports/TdtmRptForm.h"
#include "reports/ui/TNdlgVisRpt.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/framework/JanelaModal.h"
#include "ui/framework/TframeSelForm.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

// Default caption; the protected constructor lets another report reuse the same choice under its
// own caption.
TdlgRptForm::TdlgRptForm(QWidget* parent) : TdlgRptForm(QStringLiteral("Relatório de Soluções"), parent) {}

TdlgRptForm::TdlgRptForm(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRptForm"));
    setWindowTitle(caption);
    // Fixed-size hint and no context-help button in the title bar.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    pgc = new QTabWidget(this);
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsSelForm"));
    frameSelForm = new TframeSelForm(pagina);
    const auto botao = [this](const char* nome, const QString& caption) {
        auto* b = new TNBitBtn(caption, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"));
    btnSelTudo = botao("btnSelTudo", QStringLiteral("Selecionar Tudo"));
    btnLimparSel = botao("btnLimparSel", QStringLiteral("Limpar Seleção"));
    btnInvSel = botao("btnInvSel", QStringLiteral("Inverter Seleção"));
    btnOk = botao("btnOk", QStringLiteral("OK"));
    btnOk->setDefault(true);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnCancelar);
    botoes->addStretch(1);
    // Cancel sits alone at the left; after the stretch these four follow at the right in this
    // order.
    for (TNBitBtn* b : {btnSelTudo, btnLimparSel, btnInvSel, btnOk})
        botoes->addWidget(b);
    auto* lp = new QVBoxLayout(pagina);
    lp->addWidget(frameSelForm, 1);
    lp->addLayout(botoes);
    pgc->addTab(pagina, QStringLiteral("Selecione as Soluções"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(pgc);
    resize(560, 520);

    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSelTudo, &QPushButton::clicked, frameSelForm, &TframeSelForm::SelTudo);
    connect(btnLimparSel, &QPushButton::clicked, frameSelForm, &TframeSelForm::LimparSel);
    connect(btnInvSel, &QPushButton::clicked, frameSelForm, &TframeSelForm::InvSel);
}

void TdlgRptForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Opens the frame only when it has no dataset or the dataset is inactive, so showing the
    // dialog again keeps the ticks; an open failure is handled by TratadorErros and the dialog
    // stays up.
    if (!frameSelForm->cdsSel || !frameSelForm->cdsSel->active())
        TratadorErros::executar([this] { frameSelForm->Open(); });
}

void TdlgRptForm::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    JanelaModal::aoMudarEstado(this, e);
}

void TdlgRptForm::done(int resultado)
{
    // OK and the default Return both reach here through accept; Cancel skips the check.
    if (resultado == QDialog::Accepted) {
        vetSelForm = frameSelForm->ItensSelecionados();
        if (vetSelForm.isEmpty()) {
            Tdtm::instancia()->interacao().avisar(TdtmRptForm::MsgSemSolucoes);
            // Returning without the base call leaves the dialog open so the user can tick
            // something.
            return;
        }
    }
    QDialog::done(resultado);
}

void TdlgRptForm::exbRelatorio(const QVector<int>& vetForm)
{
    // Captures by reference; exbGerado runs the generator before returning, while vetForm is still
    // valid.
    TNdlgVisRpt::exbGerado([&] { return TdtmRptForm(Tdtm::instancia()->sqlCon()).gerar(vetForm); },
                           TdtmRptForm::Titulo);
}

void TdlgRptForm::Exb(QWidget* parent)
{
    TdlgRptForm dlg(parent);
    // done only lets an acceptance through with at least one formulation ticked.
    if (dlg.exec() == QDialog::Accepted)
        exbRelatorio(dlg.vetSelForm);
}
