/*
 * Paints the grouped lists of a TNDBGrid. LigarListaAgrupada installs a cell hook that reads each
 * row's TIPO field. PintarLinhaAgrupada draws group rows as bold italic 10-point headers on the
 * button colour, darker on the current row, and item rows in 8-point type.
 */
#include "ui/framework/CabecalhoGrupo.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "data/selecao/SelecaoItemGrupo.h"
#include "ui/controls/TNConfig.h"
#include "ui/controls/TNDBGrid.h"

#include <QStyleOptionViewItem>

namespace {

// Luminance lowered by 30 on Windows' 0-240 scale.
QColor maisEscura(const QColor& c)
{
    const QColor hsl = c.toHsl();
    // 30 * 255 / 240 is 31 in integer arithmetic, so lightness 200 becomes 169, and anything below
    // 31 stops at 0.
    const int l = qMax(0, hsl.lightness() - 30 * 255 / 240);
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), l, hsl.alpha());
}

}  // namespace

void PintarLinhaAgrupada(const TNDBGrid& grade, QStyleOptionViewItem& option, const QModelIndex& index, bool cabecalho)
{
    // The grid's defaults come first; only the font and the header colours are overridden after
    // it.
    grade.DefaultCanvasCell(option, index);
    QFont fonte = option.font;
    if (cabecalho) {
        const TNConfig& c = grade.NConfig();
        fonte = c.GridFont1.font;
        fonte.setBold(true);
        fonte.setItalic(true);
        fonte.setPointSize(10);
        const QColor fixa = grade.palette().color(QPalette::Button);
        // The current header row is darker so the selection stays visible on the header colour.
        option.backgroundBrush = index.row() == grade.modelo()->currentRow() ? maisEscura(fixa) : fixa;
        option.palette.setColor(QPalette::Text, c.GridFont1.color);
        option.palette.setColor(QPalette::HighlightedText, c.GridFont1.color);
        option.palette.setColor(QPalette::WindowText, c.GridFont1.color);
    } else {
        fonte.setPointSize(8);
    }
    option.font = fonte;
    // The metrics are rebuilt so the layout measures text with the new font.
    option.fontMetrics = QFontMetrics(fonte);
}

namespace {

bool LinhaDeGrupo(const ds::DataSet* d, int linha)
{
    // A closed dataset, or a row outside the records, counts as an item row.
    if (!d || !d->active() || linha < 0 || linha >= d->recordCount())
        return false;
    bool grupo = false;
    d->readRow(linha,
               [&] { grupo = d->fieldByName(QStringLiteral("TIPO")).asInteger() != SelecaoItemGrupo::TipoItem; });
    return grupo;
}

}  // namespace

void LigarListaAgrupada(TNDBGrid& grade)
{
    // The hook's last argument is ignored; whether a row is a group comes from its TIPO value.
    grade.OnCustomCanvasCell = [](TNDBGrid& g, QStyleOptionViewItem& o, const QModelIndex& i, bool) {
        const bool grupo = LinhaDeGrupo(g.dataSet(), i.row());
        PintarLinhaAgrupada(g, o, i, grupo);
        // Group rows lose the check box that item rows may show.
        if (grupo)
            o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    };
}
