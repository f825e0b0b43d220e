/*
 * Builds the formulation page of raw materials: the candidate list beside the selected raw
 * material's composition, the selection button and the price-adjustment box. Opening reads the
 * list and then its composition. Saving posts the composition's pending edit before the list's.
 * Closing saves first, so a refused edit leaves both open. Choosing raw materials saves, runs the
 * selection dialog, and after a change reopens the lists and marks the formulation as not
 * calculated.
 */
#include "formulation/ui/PaginaMateriasPrimasForm.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/TfchForm.h"
#include "formulation/ui/GrupoAjustePrecos.h"
#include "formulation/ui/TfchRelFormProdDlg.h"

#include "data/Formatacao.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "ui/framework/CabecalhoGrupo.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBGridModel.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/MenuMarcarTodos.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

// The flag columns offered by the "mark all" menu.
const QStringList PaginaMateriasPrimasForm::CamposMarcaveis{
    QStringLiteral("RELFORMPROD_RESTR"), QStringLiteral("RELFORMPROD_SOLINT"), QStringLiteral("RELFORMPROD_OPC"),
    QStringLiteral("RELFORMPROD_RESTRFIXA")};

PaginaMateriasPrimasForm::PaginaMateriasPrimasForm(TfchForm& form, QWidget* parent) : PaginaForm(form, parent)
{
    setObjectName(QStringLiteral("pgProd"));
    splitter = new QSplitter(Qt::Horizontal, this);
    grdRFP = novaGrade("grdRFP");
    grdRFP->setParent(splitter);
    grdRFP->setDataSet(&form.cdsRFP());
    LigarListaAgrupada(*grdRFP);
    if (auto* m = qobject_cast<TNDBGridModel*>(grdRFP->modelo()))
        m->setDicaTitulo(QStringLiteral("RELFORMPROD_SOLINT"), ExibicaoForm::DicaSolInt);
    // Pending edits are saved before every row is marked. Both steps run inside TratadorErros, so
    // a failure is reported and stops the marking.
    m_marcar = new MenuMarcarTodos(*grdRFP, CamposMarcaveis, [this](const QString& campo, bool valor) {
        TratadorErros::executar([&] {
            gravar();
            m_form.MarcarTodos(campo, valor);
        });
    });

    auto* composicao = new QWidget(splitter);
    lblComposicao = new QLabel(QStringLiteral("Composição da Matéria-Prima"), composicao);
    lblComposicao->setObjectName(QStringLiteral("lblComposicao"));
    QFont negrito = lblComposicao->font();
    negrito.setBold(true);
    lblComposicao->setFont(negrito);
    grdRFPN = novaGrade("grdRFPN");
    grdRFPN->setParent(composicao);
    grdRFPN->setDataSet(&form.cdsRFPN());
    auto* lc = new QVBoxLayout(composicao);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(lblComposicao);
    lc->addWidget(grdRFPN, 1);
    composicao->setMinimumWidth(220);
    splitter->addWidget(grdRFP);
    splitter->addWidget(composicao);
    // Extra width goes to the list; the composition keeps its width, at least 220 pixels.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({760, 240});

    btnSelProd = new TNBitBtn(QStringLiteral("Selecionar Matérias-Primas"), this);
    btnSelProd->setObjectName(QStringLiteral("btnSelProd"));
    btnSelProd->setMinimumHeight(27);
    connect(btnSelProd, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { selecionarMateriasPrimas(); }); });

    gbAjustePrecos = new GrupoAjustePrecos(form.mestre(), "FORM", this);

    dispor(splitter, btnSelProd, gbAjustePrecos);
}

QMenu* PaginaMateriasPrimasForm::menuMarcar(const QString& campo)
{
    return m_marcar->menu(campo);
}

void PaginaMateriasPrimasForm::abrir()
{
    // Check columns and the currency pick list are set only after opening, because the columns
    // exist only then.
    m_form.AbrirRFP();
    m_form.AbrirRFPN();
    marcarColunas(*grdRFP, {"RELFORMPROD_RESTR", "RELFORMPROD_SOLINT", "RELFORMPROD_OPC", "RELFORMPROD_RESTRFIXA"});
    const ds::DataSet& l = m_form.cdsRFP();
    grdRFP->setPickList(l.fieldByName(QStringLiteral("RELFORMPROD_MOEDA")).index(), NomeMoeda);
}

void PaginaMateriasPrimasForm::gravar()
{
    // Composition first, then the list it depends on.
    gravarEdicao(m_form.cdsRFPN());
    gravarEdicao(m_form.cdsRFP());
}

void PaginaMateriasPrimasForm::fechar()
{
    gravar();
    // Reached only when both saves succeed; otherwise gravar raises and nothing is closed.
    m_form.cdsRFPN().close();
    m_form.cdsRFP().close();
}

// The client comes from the master record's CLI_ID. When the dialog reports nothing accepted or
// stored, the lists are not touched.
void PaginaMateriasPrimasForm::selecionarMateriasPrimas()
{
    gravar();
    ds::DataSet& m = m_form.mestre();
    if (!TfchRelFormProdDlg::exb(m_form.FormId(), m.fieldByName(QStringLiteral("CLI_ID")).asInteger()))
        return;
    abrir();
    // The set of candidate raw materials changed, so any earlier result no longer holds.
    m_form.AtribuirStatus(osNaoCalculado);
}
