/*
 * Builds the window of a raw-material group. The first page holds the name and notes, bound to the
 * master dataset. A second page holds a grid over the record's incompatibilities, whose ICP column
 * is edited through a check box. The incompatibility dataset is opened each time its page is
 * entered and closed when it is left. Leaving the first page needs both the base check and
 * ConfirmSaveInsert.
 */
#include "masterdata/ui/TfchGrpProdDlg.h"

#include "ui/TratadorErros.h"
#include "ui/controls/TNDBCheckBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/framework/ControlesFicha.h"

#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

TfchGrpProdDlg::TfchGrpProdDlg(const TNFichaTipo& tipo, TfchGrpProd& ficha, QWidget* parent)
    : TNdlgFichaPags(tipo, ficha, parent), m_grupo(ficha)
{
    setWindowTitle(TfchGrpProdTipo::Caption);
    const ControlesFicha c(pgMestre, &mestre());
    edtNome = c.editor("edtNome", "GRPPROD_NOME");
    memoObs = c.memo("memoObs", "GRPPROD_OBS");
    auto* form = new QFormLayout(pgMestre);
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(QStringLiteral("Grupo de Matérias-Primas"), edtNome);
    form->addRow(QStringLiteral("Observações"), memoObs);
    edtNome->setMinimumWidth(320);

    pgIcp = novaPagina(QStringLiteral("Grupos de Matérias-Primas Incompatíveis"));
    pgIcp->setObjectName(QStringLiteral("pgIcp"));
    grdIcp = new TNDBGrid(pgIcp);
    grdIcp->setObjectName(QStringLiteral("grdIcp"));
    grdIcp->FixedColsNumber = 1;
    TNdlgFicha::LigarGrade(*grdIcp);
    // The tick is a real check box in its cell.
    grdIcp->OnNewControl = [this](TNDBGrid& grade, int campo, QWidget*& controle, TControlStyle& estilo) {
        ds::DataSet* d = grade.dataSet();
        // The hook runs for every column, so it returns and leaves the default editor for any
        // field other than ICP (matched case-insensitively), or when the grid has no dataset.
        if (!d || d->field(campo).fieldName().compare(QLatin1String("ICP"), Qt::CaseInsensitive) != 0)
            return;
        // The check box is bound to the same dataset and field as the cell it replaces, so ticking
        // it writes ICP directly.
        auto* c = new TNDBCheckBox(this);
        c->setObjectName(QStringLiteral("chkIcp"));
        c->setDataSet(d);
        c->setFieldName(QStringLiteral("ICP"));
        controle = c;
        estilo = TControlStyle::csSimple;
    };
    grdIcp->setDataSet(&ficha.incompatibilidades());
    auto* l = new QVBoxLayout(pgIcp);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(grdIcp);
}

bool TfchGrpProdDlg::podeSairDaPagina(int pagina)
{
    // Page 0 is the master page, and the && short-circuits: ConfirmSaveInsert is only asked once
    // the base class allows leaving.
    if (pagina == 0)
        return TNdlgFichaPags::podeSairDaPagina(0) && ConfirmSaveInsert();
    if (pagina == pgc->indexOf(pgIcp)) {
        // Always allowed: a tick the database refuses was already explained.
        TratadorErros::executar([this] { m_grupo.fecharIncompatibilidades(); });
        // If the closing call failed inside TratadorErros and left the dataset open, it is closed
        // here, so the next entry to the page starts from a closed dataset.
        if (m_grupo.incompatibilidades().active())
            m_grupo.incompatibilidades().close();
    }
    return true;
}

void TfchGrpProdDlg::aoEntrarNaPagina(int pagina)
{
    // This pairs with the close in podeSairDaPagina: the dataset is open only while its page is
    // showing.
    if (pagina == pgc->indexOf(pgIcp))
        m_grupo.abrirIncompatibilidades();
}
