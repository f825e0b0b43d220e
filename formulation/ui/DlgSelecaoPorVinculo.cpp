/*
 * Window over a SelecaoPorVinculo: the grid of ticks, a row of extra buttons on the left, and OK
 * and Cancelar on the right. OK goes through done, which stores the ticks with Aplicar and keeps
 * the window open when that fails. salvarAntes lets a derived dialog offer to store pending ticks
 * before it opens another window.
 */
#include "formulation/ui/DlgSelecaoPorVinculo.h"

#include "formulation/SelecaoPorVinculo.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "ui/framework/CabecalhoGrupo.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/TNdlgFicha.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

DlgSelecaoPorVinculo::DlgSelecaoPorVinculo(SelecaoPorVinculo& selecao, const QString& caption, QWidget* parent)
    : QDialog(parent), m_sel(selecao)
{
    setWindowTitle(caption);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 0);
    raiz->setSpacing(4);
    grdSel = new TNDBGrid(this);
    grdSel->setObjectName(QStringLiteral("grdSel"));
    grdSel->setTitleSort(false);
    // Header rows are painted as group headers and lose their check boxes.
    LigarListaAgrupada(*grdSel);
    raiz->addWidget(grdSel, 1);

    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(linha);
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(4, 2, 4, 6);
    barra->setSpacing(8);
    // Filled by novoBotao, on the left of the stretch, while OK and Cancelar sit on the right.
    m_botoes = new QHBoxLayout;
    m_botoes->setSpacing(8);
    barra->addLayout(m_botoes);
    barra->addStretch(1);
    btnOk = new TNBitBtn(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCcl = new TNBitBtn(QStringLiteral("&Cancelar"), this);
    btnCcl->setObjectName(QStringLiteral("btnCcl"));
    for (TNBitBtn* b : {btnOk, btnCcl}) {
        b->setMinimumSize(79, 27);
        // No button becomes the default one when it takes focus.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCcl, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 560);
}

DlgSelecaoPorVinculo::~DlgSelecaoPorVinculo()
{
    // The grid lets go of the record, which belongs to the selection and not to this window.
    grdSel->setDataSet(nullptr);
}

TNBitBtn* DlgSelecaoPorVinculo::novoBotao(const char* nome, const QString& caption)
{
    auto* b = new TNBitBtn(caption, this);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumHeight(27);
    b->setAutoDefault(false);
    m_botoes->addWidget(b);
    return b;
}

// Returns true when there is nothing to store, when the user says No, or when Sim stores
// successfully. Cancel returns false, and so does a store that fails or raises; the error is
// reported through TratadorErros and ok stays false.
bool DlgSelecaoPorVinculo::salvarAntes(const QString& pergunta)
{
    if (!m_sel.Alterada())
        return true;
    switch (Tdtm::instancia()->interacao().perguntar(pergunta, true)) {
    case Interacao::Resposta::Sim: {
        bool ok = false;
        TratadorErros::executar([&] { ok = m_sel.Aplicar(); });
        return ok;
    }
    case Interacao::Resposta::Nao:
        return true;
    default:
        return false;
    }
}

void DlgSelecaoPorVinculo::mostrarLista()
{
    grdSel->setDataSet(&m_sel.cdsSel());
    // A tick is saved at once, so the row's link follows it.
    grdSel->modelo()->setPostOnEdit(true);
    grdSel->ajustarLarguras();
}

// Only an accept stores. If Aplicar returns false or raises, the dialog is not closed. A reject
// closes at once.
void DlgSelecaoPorVinculo::done(int resultado)
{
    if (resultado == QDialog::Accepted) {
        bool ok = false;
        TratadorErros::executar([&] { ok = m_sel.Aplicar(); });
        if (!ok)
            return;
    }
    QDialog::done(resultado);
}

QWidget* DlgSelecaoPorVinculo::JanelaMae()
{
    return TNdlgFicha::janelaAtiva();
}
