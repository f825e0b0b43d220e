#include "formulation/ui/PaginaMateriasPrimasForm.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/TfchForm.h"
#include "formulation/ui/TfchRelFormProdDlg.h"

#include "data/Formatacao.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "ui/framework/CabecalhoGrupo.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGridModel.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/ControlesFicha.h"

#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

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
    if (auto* m = qobject_cast<TNDBGridModel*>(grdRFP->modelo())) {
        for (const QString& c : CamposMarcaveis)
            m->setTituloAcao(c, true);
        m->setDicaTitulo(QStringLiteral("RELFORMPROD_SOLINT"), ExibicaoForm::DicaSolInt);
    }
    connect(grdRFP, &TNDBGrid::titleClicked, this, [this](int campo) {
        const ds::DataSet& l = m_form.cdsRFP();
        if (campo < 0 || campo >= l.fieldCount())
            return;
        if (QMenu* menu = menuMarcar(l.field(campo).fieldName()))
            menu->popup(QCursor::pos());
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
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({760, 240});

    btnSelProd = new TNBitBtn(QStringLiteral("Selecionar Matérias-Primas"), this);
    btnSelProd->setObjectName(QStringLiteral("btnSelProd"));
    btnSelProd->setMinimumHeight(27);
    connect(btnSelProd, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { selecionarMateriasPrimas(); }); });

    gbAjustePrecos = new QGroupBox(QStringLiteral("Ajuste de Preços"), this);
    gbAjustePrecos->setObjectName(QStringLiteral("gbAjustePrecos"));
    const ControlesFicha c(gbAjustePrecos, &form.mestre());
    edtMargem = c.editor("edtMargem", "FORM_PRODS_MARGEM");
    edtAcresc = c.editor("edtAcresc", "FORM_PRODS_ACRESC");
    cboMoeda = c.combo("cboMoeda", "FORM_PRODS_MOEDA", NomeMoeda);
    lblAcresc = new QLabel(gbAjustePrecos);
    lblAcresc->setObjectName(QStringLiteral("lblAcresc"));
    auto* ap = new QHBoxLayout(gbAjustePrecos);
    ap->addWidget(new QLabel(QStringLiteral("Margem (%)"), gbAjustePrecos));
    ap->addWidget(edtMargem);
    ap->addSpacing(12);
    ap->addWidget(lblAcresc);
    ap->addWidget(edtAcresc);
    ap->addSpacing(12);
    ap->addWidget(new QLabel(QStringLiteral("Moeda"), gbAjustePrecos));
    ap->addWidget(cboMoeda);
    ap->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(edtMargem), static_cast<QWidget*>(edtAcresc),
                       static_cast<QWidget*>(cboMoeda)})
        w->setMaximumWidth(110);
    // The increment's currency symbol follows the record and its currency.
    connect(&form.mestre(), &ds::DataSet::recordChanged, this, [this] { atualizarRotuloAcrescimo(); });
    connect(&form.mestre(), &ds::DataSet::scrolled, this, [this] { atualizarRotuloAcrescimo(); });
    connect(&form.mestre(), &ds::DataSet::layoutReset, this, [this] { atualizarRotuloAcrescimo(); });
    atualizarRotuloAcrescimo();

    dispor(splitter, btnSelProd, gbAjustePrecos);
}

void PaginaMateriasPrimasForm::atualizarRotuloAcrescimo()
{
    const ds::DataSet& m = m_form.mestre();
    const ds::Field* moeda = m.active() ? m.findField(QStringLiteral("FORM_PRODS_MOEDA")) : nullptr;
    const QString simbolo = moeda ? TextoDoIndice(moeda->asInteger(), SimboloMoeda) : SimboloMoeda.at(0);
    lblAcresc->setText(QStringLiteral("Acréscimo (%1)").arg(simbolo));
}

QMenu* PaginaMateriasPrimasForm::menuMarcar(const QString& campo)
{
    if (!CamposMarcaveis.contains(campo, Qt::CaseInsensitive))
        return nullptr;
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menuMarcar"));
    QAction* titulo = m_menu->addAction(m_form.cdsRFP().fieldByName(campo).displayLabel());
    titulo->setEnabled(false);
    m_menu->addSeparator();
    const auto marcar = [this, campo](bool valor) {
        TratadorErros::executar([&] {
            gravar();
            m_form.MarcarTodos(campo, valor);
        });
    };
    connect(m_menu->addAction(QStringLiteral("Marcar Todos")), &QAction::triggered, this, [marcar] { marcar(true); });
    connect(m_menu->addAction(QStringLiteral("Desmarcar Todos")), &QAction::triggered, this,
            [marcar] { marcar(false); });
    return m_menu;
}

void PaginaMateriasPrimasForm::abrir()
{
    m_form.AbrirRFP();
    m_form.AbrirRFPN();
    marcarColunas(*grdRFP, {"RELFORMPROD_RESTR", "RELFORMPROD_SOLINT", "RELFORMPROD_OPC", "RELFORMPROD_RESTRFIXA"});
    const ds::DataSet& l = m_form.cdsRFP();
    grdRFP->setPickList(l.fieldByName(QStringLiteral("RELFORMPROD_MOEDA")).index(), NomeMoeda);
}

void PaginaMateriasPrimasForm::gravar()
{
    gravarEdicao(m_form.cdsRFPN());
    gravarEdicao(m_form.cdsRFP());
}

void PaginaMateriasPrimasForm::fechar()
{
    gravar();
    m_form.cdsRFPN().close();
    m_form.cdsRFP().close();
}

void PaginaMateriasPrimasForm::selecionarMateriasPrimas()
{
    gravar();
    ds::DataSet& m = m_form.mestre();
    if (!TfchRelFormProdDlg::exb(m_form.FormId(), m.fieldByName(QStringLiteral("CLI_ID")).asInteger()))
        return;
    abrir();
    m_form.AtribuirStatus(osNaoCalculado);
}
