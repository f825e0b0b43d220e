/*
 * Builds the one-area window of a nutrient. ControlesFicha creates each control bound to a field
 * of the master dataset, and a form layout then places the controls. The two units share a row and
 * the two flags share another. The group lookup accepts only listed groups and opens its list on
 * the record when it drops down.
 */
#include "masterdata/ui/TfchNutrDlg.h"

#include "data/Formatacao.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBCheckBox.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/framework/ControlesFicha.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

TfchNutrDlg::TfchNutrDlg(const TNFichaTipo& tipo, TfchNutr& ficha, QWidget* parent)
    : TNdlgFicha(tipo, ficha, parent), m_nutr(ficha)
{
    setWindowTitle(TfchNutrTipo::CaptionLista);
    ds::DataSet* m = &mestre();
    const ControlesFicha c(areaMestre(), m);
    edtNome = c.editor("edtNome", "NUTR_NOME", 30);
    edtAbrev = c.editor("edtAbrev", "NUTR_ABREV", 20);
    // Contents are typed in % or mg/Kg; Kg/Kg is still shown when stored.
    cboUnid = c.combo("cboUnid", "NUTR_UNID", NomeProp.mid(0, 2));
    cboUnidAdub = c.combo("cboUnidAdub", "NUTR_UNIDADUB", NomePeso);
    edtOrdem = c.editor("edtOrdem", "NUTR_ORDEM");
    chkObrig = c.marca("chkObrig", QStringLiteral("Obrigatório"), "NUTR_OBRIG");
    chkPadrao = c.marca("chkPadrao", QStringLiteral("Padrão"), "NUTR_PADRAO");
    // The group is chosen from its list only; the list is read when first needed.
    lkpGrpNutr = c.lookup("lkpGrpNutr", "GRPNUTR_ID", "GRPNUTR_NOME", ficha.listaGrupos());
    lkpGrpNutr->setSomenteLista(true);
    lkpGrpNutr->setSpdBtn2Visible(false);
    // Each drop-down asks the record to open the group list, wrapped in TratadorErros::executar,
    // so opening is deferred until the list is used.
    lkpGrpNutr->OnDropDown = [this] { TratadorErros::executar([this] { m_nutr.abrirListaGrupos(); }); };

    memoDesc = c.memo("memoDesc", "NUTR_DESC");

    auto* form = new QFormLayout(areaMestre());
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(QStringLiteral("Nutriente"), edtNome);
    form->addRow(QStringLiteral("Abreviatura"), edtAbrev);
    // Both unit combos have stretch factor 1, so they split the row's width evenly around their
    // label.
    auto* unidades = new QHBoxLayout;
    unidades->addWidget(cboUnid, 1);
    unidades->addSpacing(12);
    unidades->addWidget(new QLabel(QStringLiteral("Unidade Adubação"), areaMestre()));
    unidades->addWidget(cboUnidAdub, 1);
    form->addRow(QStringLiteral("Unidade"), unidades);
    form->addRow(QStringLiteral("Ordem de Exibição"), edtOrdem);
    form->addRow(QStringLiteral("Grupo de Nutrientes"), lkpGrpNutr);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkObrig);
    marcas->addSpacing(24);
    marcas->addWidget(chkPadrao);
    marcas->addStretch(1);
    // The empty label puts the two flags under the field column, aligned with the controls above.
    form->addRow(QString(), marcas);
    form->addRow(QStringLiteral("Observações"), memoDesc);
    edtNome->setMinimumWidth(300);
    memoDesc->setMinimumHeight(90);
}
