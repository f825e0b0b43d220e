/*
 * Builds the window of a raw material. Its first page binds the material's fields to the master
 * dataset, with supplier and group lookups that open their lists on the record and also link to
 * those registers. A second page shows a grid of nutrient contents. That dataset is opened on
 * entering the page, and on leaving it is saved through TNGravacaoPendente and then closed; a
 * failed save keeps the user on the page. A bar button opens the unit converter, whose result goes
 * into the current content.
 */
#include "masterdata/ui/TfchProdDlg.h"

#include "data/Formatacao.h"
#include "masterdata/TfchForn.h"
#include "masterdata/TfchGrpProd.h"
#include "masterdata/ui/TdlgConvUnid.h"
#include "data/dataset/DataSetModel.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBCheckBox.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/controls/TNGravacaoPendente.h"
#include "ui/framework/ControlesFicha.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

TfchProdDlg::TfchProdDlg(const TNFichaTipo& tipo, TfchProd& ficha, QWidget* parent)
    : TNdlgFichaPags(tipo, ficha, parent), m_prod(ficha)
{
    setWindowTitle(TfchProdTipo::Caption);
    // The & marks the following letter as the tab's keyboard mnemonic.
    pgc->setTabText(0, QStringLiteral("&Dados da Matéria Prima"));
    const ControlesFicha c(pgMestre, &mestre());
    edtNome = c.editor("edtNome", "PROD_NOME");
    edtCusto = c.editor("edtCusto", "PROD_CUSTO");
    cboMoeda = c.combo("cboMoeda", "PROD_MOEDA", NomeMoeda);
    edtUsoMax = c.editor("edtUsoMax", "PROD_USOMAX");
    chkMacro = c.marca("chkMacro", QStringLiteral("Fonte de Macronutrientes"), "PROD_MACRONUTR");
    chkMicro = c.marca("chkMicro", QStringLiteral("Fonte de Micronutrientes"), "PROD_MICRONUTR");
    // The callback opens the supplier list on the record; as for the group lookup below, the list
    // is read through the record.
    lkpForn = c.lookup("lkpForn", "FORN_ID", "FORN_RS", ficha.listaFornecedores(),
                       [this] { m_prod.abrirListaFornecedores(); });
    // This ties the lookup to the supplier register, named by its class name and list caption.
    ControlesFicha::comListaDoCadastro(lkpForn, TfchFornTipo::instancia().nomeClasse(), TfchFornTipo::CaptionLista);
    lkpGrpProd = c.lookup("lkpGrpProd", "GRPPROD_ID", "GRPPROD_NOME", ficha.listaGrupos(),
                          [this] { m_prod.abrirListaGrupos(); });
    ControlesFicha::comListaDoCadastro(lkpGrpProd, TfchGrpProdTipo::instancia().nomeClasse(),
                                       TfchGrpProdTipo::CaptionLista);
    memoObs = c.memo("memoObs", "PROD_OBS");

    auto* form = new QFormLayout(pgMestre);
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(QStringLiteral("Matéria Prima"), edtNome);
    form->addRow(QStringLiteral("Custo ($/t)"), edtCusto);
    form->addRow(QStringLiteral("Moeda"), cboMoeda);
    form->addRow(QStringLiteral("Uso Máximo (%)"), edtUsoMax);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkMacro);
    marcas->addSpacing(24);
    marcas->addWidget(chkMicro);
    marcas->addStretch(1);
    form->addRow(QString(), marcas);
    form->addRow(QStringLiteral("Fornecedor"), lkpForn);
    form->addRow(QStringLiteral("Grupo de Matérias-Primas"), lkpGrpProd);
    form->addRow(QStringLiteral("Observações"), memoObs);
    edtNome->setMinimumWidth(360);
    memoObs->setMinimumHeight(90);

    pgTeores = novaPagina(QStringLiteral("Composição &Nutricional"));
    pgTeores->setObjectName(QStringLiteral("pgTeores"));
    grdRPN = new TNDBGrid(pgTeores);
    grdRPN->setObjectName(QStringLiteral("grdRPN"));
    grdRPN->FixedColsNumber = 1;
    // Only the content is typed: the other columns are read-only greys.
    grdRPN->setGreyReadOnlyFields(true);
    grdRPN->setDataSet(&ficha.teores());
    auto* l = new QVBoxLayout(pgTeores);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(grdRPN);

    btnConvUnid = novoBotaoBarra("btnConvUnid", QStringLiteral("Conversor de Unidades"));
    // The converter runs under TratadorErros::executar, so a failure inside it is handled there
    // rather than in the button's slot.
    connect(btnConvUnid, &QPushButton::clicked, this, [this] { TratadorErros::executar([this] { conversor(); }); });
}

TfchProdDlg::~TfchProdDlg()
{
    // The grid is unbound from the record's contents dataset before the window's widgets are
    // destroyed.
    grdRPN->setDataSet(nullptr);
}

bool TfchProdDlg::podeSairDaPagina(int pagina)
{
    // Page 0 is the master page; ConfirmSaveInsert is only asked once the base class allows
    // leaving.
    if (pagina == 0)
        return TNdlgFichaPags::podeSairDaPagina(0) && ConfirmSaveInsert();
    if (pagina == pgc->indexOf(pgTeores)) {
        // A content the grid still holds, or one refused, keeps the page.
        if (!TNGravacaoPendente::gravar(&m_prod.teores()))
            return false;
        // The contents are closed only after a successful save; on failure, the return above
        // leaves them open with the pending edit.
        m_prod.fecharTeores();
    }
    return true;
}

void TfchProdDlg::aoEntrarNaPagina(int pagina)
{
    if (pagina == pgc->indexOf(pgTeores)) {
        m_prod.abrirTeores();
        // Column widths are adjusted after opening, because the grid's columns come from the
        // dataset that has just been opened.
        grdRPN->ajustarLarguras();
        // The content is the only column typed in: the cursor starts there.
        const int qt = grdRPN->modelo()->columnOf(QStringLiteral("RELPRODNUTR_QT"));
        // columnOf gives a negative index when the field is not among the model's columns, and
        // then the cursor is left where it is.
        if (qt >= 0)
            grdRPN->setCurrentIndex(grdRPN->modelo()->index(0, qt));
    }
}

void TfchProdDlg::conversor()
{
    const QVariant valor = TdlgConvUnid::Exb(true);
    // A null result, or a result while another page is showing, writes nothing, since definirTeor
    // works on the contents page's dataset.
    if (valor.isNull() || pgc->currentWidget() != pgTeores)
        return;
    m_prod.definirTeor(valor);
}
