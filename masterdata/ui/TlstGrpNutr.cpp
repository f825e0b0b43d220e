/*
 * Lists nutrient groups through the shared connection. A custom cell painter paints the colour
 * column in each group's stored colour. formatarCampos hides the key, labels the name, order and
 * colour columns, and has LigarTextoCor link the colour field to its text form.
 */
#include "masterdata/ui/TlstGrpNutr.h"

#include "data/Tdtm.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "masterdata/TextoCor.h"
#include "masterdata/TfchGrpNutr.h"
#include "ui/controls/TNJvDBUltimGrid.h"

TlstGrpNutr::TlstGrpNutr(QWidget* parent) : TNdlgLista(Tdtm::instancia()->sqlCon(), parent)
{
    setWindowTitle(TfchGrpNutrTipo::Caption);
    setSQL(TfchGrpNutrTipo::SqlLista);
    // The colour column is painted in the group's colour.
    grdMestre->OnCustomCanvasCell = [](TNDBGrid& grade, QStyleOptionViewItem& opcao, const QModelIndex& indice, bool) {
        // Default painting comes first, so every other column keeps its normal look and only the
        // colour column is changed below.
        grade.DefaultCanvasCell(opcao, indice);
        const ds::Field* f = grade.modelo()->fieldAt(indice.column());
        if (!f || f->fieldName() != QLatin1String("GRPNUTR_COR"))
            return;
        const QVariant v = indice.data(Qt::EditRole);
        // A group without a stored colour keeps the default look.
        if (v.isNull())
            return;
        const QColor cor = CorQt(v.toLongLong());
        opcao.backgroundBrush = cor;
        // Text is white on a dark colour and black on a light one; for example, lightness 40 of
        // 255 gives white text.
        opcao.palette.setColor(QPalette::Text, cor.lightness() < 128 ? Qt::white : Qt::black);
        opcao.palette.setColor(QPalette::HighlightedText, cor.lightness() < 128 ? Qt::white : Qt::black);
        // The highlight takes the colour as well, so a selected row still shows it.
        opcao.palette.setColor(QPalette::Highlight, cor);
    };
}

void TlstGrpNutr::formatarCampos()
{
    TNdlgLista::formatarCampos();
    ds::DataSet& d = cdsMestre();
    d.fieldByName(QStringLiteral("GRPNUTR_ID")).setVisible(false);
    ds::Field& nome = d.fieldByName(QStringLiteral("GRPNUTR_NOME"));
    nome.setDisplayLabel(QStringLiteral("Grupo de Nutrientes"));
    ds::Field& ordem = d.fieldByName(QStringLiteral("GRPNUTR_ORDEM"));
    ordem.setDisplayLabel(QStringLiteral("Ordem"));
    ordem.setDisplayWidth(8);
    ds::Field& cor = d.fieldByName(QStringLiteral("GRPNUTR_COR"));
    cor.setDisplayLabel(QStringLiteral("Cor"));
    LigarTextoCor(cor);
}
