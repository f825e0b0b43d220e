/*
 * Lists raw materials through the shared connection, sorted by OrdemLista and drawn with header
 * rows per group by LigarListaAgrupada. Header rows are those whose TIPO is TipoGrupo; they always
 * pass the filter, and Editar and Excluir are marked applied on them, so those commands do nothing
 * there. formatarCampos shows only the name, supplier, cost and the two flag columns, with the
 * cost formatted in the row's currency.
 */
#include "masterdata/ui/TlstProd.h"

#include "data/Formatacao.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/selecao/SelecaoItemGrupo.h"
#include "masterdata/TfchProd.h"
#include "ui/controls/TNJvDBUltimGrid.h"
#include "ui/framework/CabecalhoGrupo.h"

namespace {

bool ehCabecalho(const ds::DataSet& d)
{
    return d.fieldByName(QStringLiteral("TIPO")).asInteger() == SelecaoItemGrupo::TipoGrupo;
}

}  // namespace

TlstProd::TlstProd(QWidget* parent) : TNdlgLista(Tdtm::instancia()->sqlCon(), parent)
{
    setWindowTitle(TfchProdTipo::CaptionLista);
    setSQL(TfchProdTipo::SqlLista);
    cdsMestre().setIndexFieldNames(TfchProdTipo::OrdemLista);
    // Sorting by column title stays off, so the rows keep the grouped order with their headers.
    grdMestre->setTitleSort(false);
    LigarListaAgrupada(*grdMestre);
    // A header always passes the filter, so it stays even when none of its items do.
    cdsMestre().onFilterRecord = [this](ds::DataSet& d) { return ehCabecalho(d) || filtro().aceita(d); };
    // Setting aplicado on a header marks the command as applied, so the default edit or delete
    // does not run on it.
    const auto naoNoCabecalho = [this](TNdlgLista&, ds::DataSet&, bool& aplicado) { aplicado = cabecalho(); };
    evtBtnEdt = naoNoCabecalho;
    evtBtnExc = naoNoCabecalho;
}

bool TlstProd::cabecalho() const
{
    const ds::DataSet& d = cdsMestre();
    // TIPO is only read when there is a current row; a closed or empty list has no header.
    return d.active() && !d.isEmpty() && ehCabecalho(d);
}

void TlstProd::formatarCampos()
{
    TNdlgLista::formatarCampos();
    ds::DataSet& d = cdsMestre();
    // Every field starts hidden, and only those passed to coluna are shown.
    for (int i = 0; i < d.fieldCount(); ++i)
        d.field(i).setVisible(false);
    const auto coluna = [&d](const char* campo, const char* rotulo, int largura) -> ds::Field& {
        ds::Field& f = d.fieldByName(QLatin1String(campo));
        f.setVisible(true);
        f.setDisplayLabel(QString::fromUtf8(rotulo));
        // A width of 0 keeps the field's default width, as for the two flag columns.
        if (largura > 0)
            f.setDisplayWidth(largura);
        return f;
    };
    coluna("PROD_NOME", "Matéria Prima", 38);
    coluna("FORN_RS", "Fornecedor", 30);
    // 12 cuts "US$ 30.000,00" short.
    ds::Field& custo = coluna("PROD_CUSTO", "Custo ($/t)", 14);
    custo.onGetText = [](const ds::Field& f, QString& texto, bool) {
        // A null cost shows blank; otherwise the amount is formatted with the same row's
        // PROD_MOEDA.
        texto = f.isNull() ? QString()
                           : FormatarMoeda(f.dataSet().fieldByName(QStringLiteral("PROD_MOEDA")).value(), f.asFloat());
    };
    coluna("PROD_MACRONUTR", "Fonte Macro", 0);
    coluna("PROD_MICRONUTR", "Fonte Micro", 0);
    ds::DataSetModel* m = grdMestre->modelo();
    // The two flag columns are drawn as check boxes.
    for (const char* marca : {"PROD_MACRONUTR", "PROD_MICRONUTR"})
        m->setCheckColumn(m->columnOf(QLatin1String(marca)), true);
}
