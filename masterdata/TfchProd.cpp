/*
 * Edits a raw material. sdProd holds one PROD row with its supplier's and group's names. sdRPN
 * lists every nutrient with this material's content of it, and two lookup datasets offer suppliers
 * and groups. Contents are written through updRPN from the provider hook, not by the provider's
 * own update. The nutrient list is a fixed set of rows: inserts and deletes are aborted, and a
 * content is set only by editing RELPRODNUTR_QT, directly or through definirTeor. abrirTeores
 * reads the current product's key, so the product row must be positioned first.
 */
#include "masterdata/TfchProd.h"

#include "data/Formatacao.h"
#include "data/Tdtm.h"
#include "data/dataset/FaixaValor.h"
#include "data/dataset/SomenteLeituraTemporaria.h"
#include "data/dataset/TextoTabelaCampo.h"

#include <QList>
#include <QPair>

const QString TfchProdTipo::Caption = QStringLiteral("Cadastro de Matéria Prima");
const QString TfchProdTipo::CaptionLista = QStringLiteral("Cadastro de Matérias Primas");
// Returns two kinds of row. TIPO 2 is one row per raw material. TIPO 1 is a heading for each group
// that has at least one material, with the group name in the material-name column and nulls or 0
// in the other columns. Materials with no group get a null group name and no heading.
const QString TfchProdTipo::SqlLista = QStringLiteral(
    "select 2 as TIPO, G.GrpProd_Nome, P.Prod_Id, P.Prod_Nome, F.Forn_RS, P.Prod_Custo, P.Prod_Moeda, "
    "P.Prod_MacroNutr, P.Prod_MicroNutr from Prod P left join Forn F on (F.Forn_Id = P.Forn_Id) "
    "left join GrpProd G on (G.GrpProd_Id = P.GrpProd_Id) "
    "union all "
    "select 1, G.GrpProd_Nome, cast(null as integer), cast(G.GrpProd_Nome as varchar(60)), cast(null as varchar(80)), "
    "cast(null as numeric(18,4)), 0, cast(null as char(1)), cast(null as char(1)) "
    "from GrpProd G where exists (select 1 from Prod P where P.GrpProd_Id = G.GrpProd_Id)");
// Sorting by group, then TIPO, puts each heading (1) before its materials (2). Example: group "A"
// heading, then A's materials by name, then the next group's heading.
const QString TfchProdTipo::OrdemLista = QStringLiteral("GRPPROD_NOME;TIPO;PROD_NOME");

const TfchProdTipo& TfchProdTipo::instancia()
{
    static const TfchProdTipo tipo;
    return tipo;
}

namespace {

const QString kQt = QStringLiteral("RELPRODNUTR_QT");

}  // namespace

TfchProd::TfchProd()
    : sdProd(Tdtm::instancia()->sqlCon()), sdRPN(Tdtm::instancia()->sqlCon()), sdLkpForn(Tdtm::instancia()->sqlCon()),
      sdLkpGrpProd(Tdtm::instancia()->sqlCon())
{
    sdProd.setObjectName(QStringLiteral("sdProd"));
    // The supplier's and the group's names are shown only: the provider
    // writes the columns of Prod alone.
    sdProd.setCommandText(QStringLiteral(
        "select Prod.*, GrpProd.GrpProd_Nome, Forn.Forn_RS from Prod "
        "left join Forn on (Forn.Forn_Id = Prod.Forn_Id) left join GrpProd on (GrpProd.GrpProd_Id = Prod.GrpProd_Id) "
        "where Prod_Id = :Prod_Id"));
    sdProd.DataSetProvider().setUpdateTableName(QStringLiteral("PROD"));
    sdProd.afterOpen = [](ds::DataSet& d) {
        static const QList<QPair<QString, QString>> rotulos{
            {QStringLiteral("PROD_NOME"), QStringLiteral("Matéria Prima")},
            {QStringLiteral("PROD_CUSTO"), QStringLiteral("Custo ($/t)")},
            {QStringLiteral("PROD_MOEDA"), QStringLiteral("Moeda")},
            {QStringLiteral("PROD_USOMAX"), QStringLiteral("Uso Máximo (%)")},
            {QStringLiteral("PROD_MACRONUTR"), QStringLiteral("Fonte de Macronutrientes")},
            {QStringLiteral("PROD_MICRONUTR"), QStringLiteral("Fonte de Micronutrientes")},
            {QStringLiteral("FORN_ID"), QStringLiteral("Fornecedor")},
            {QStringLiteral("FORN_RS"), QStringLiteral("Fornecedor")},
            {QStringLiteral("GRPPROD_ID"), QStringLiteral("Grupo de Matérias-Primas")},
            {QStringLiteral("GRPPROD_NOME"), QStringLiteral("Grupo de Matérias-Primas")},
            {QStringLiteral("PROD_OBS"), QStringLiteral("Observações")}};
        for (const auto& [campo, rotulo] : rotulos)
            d.fieldByName(campo).setDisplayLabel(rotulo);
        d.fieldByName(QStringLiteral("PROD_NOME")).setLinhaUnica(true);
        // The database fills a missing currency with Real; here it must be chosen.
        d.fieldByName(QStringLiteral("PROD_MOEDA")).setRequired(true);
        LigarTextoTabela(d.fieldByName(QStringLiteral("PROD_MOEDA")), NomeMoeda);
        ds::Field& custo = d.fieldByName(QStringLiteral("PROD_CUSTO"));
        ExigirNaoNegativo(custo);
        ExigirFaixa(d.fieldByName(QStringLiteral("PROD_USOMAX")), 0, 100);
        // Shown as money of the record's currency per tonne; typed as a plain number.
        custo.onGetText = [](const ds::Field& f, QString& texto, bool exibicao) {
            // When exibicao is true, the cost is formatted in the record's currency taken from
            // PROD_MOEDA, and " / t" is appended. Otherwise the plain number text is given. A null
            // cost gives empty text in both cases.
            if (f.isNull())
                texto.clear();
            else if (exibicao)
                texto = FormatarMoeda(f.dataSet().fieldByName(QStringLiteral("PROD_MOEDA")).value(), f.asFloat())
                        + QStringLiteral(" / t");
            else
                texto = f.asString();
        };
    };
    // A new material starts as neither a macronutrient nor a micronutrient source ("F"), with
    // maximum use set to 100.
    sdProd.afterInsert = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("PROD_MICRONUTR")).setValue(QStringLiteral("F"));
        d.fieldByName(QStringLiteral("PROD_MACRONUTR")).setValue(QStringLiteral("F"));
        d.fieldByName(QStringLiteral("PROD_USOMAX")).setValue(100);
    };
    sdProd.beforePost = [](ds::DataSet& d) {
        Tdtm::instancia()->Gen_Id(d.fieldByName(QStringLiteral("PROD_ID")), QStringLiteral("GEN_Prod"));
    };

    // Every nutrient, in display order, with the content row when there is one.
    sdRPN.setObjectName(QStringLiteral("sdRPN"));
    // The left join from Nutr keeps one row per nutrient. Where this product has no content row,
    // RELPRODNUTR_QT, PROD_ID and NUTR_ID are null, while NUTR_ID1 always carries the nutrient's
    // id.
    sdRPN.setCommandText(QStringLiteral(
        "select N.NUTR_NOME, N.NUTR_ABREV, N.NUTR_UNID, RPN.RELPRODNUTR_QT, G.GRPNUTR_NOME, RPN.PROD_ID, "
        "RPN.NUTR_ID, N.NUTR_ID as NUTR_ID1, N.NUTR_ORDEM, N.NUTR_OBRIG from Nutr N "
        "left join GrpNutr G on (G.GrpNutr_Id = N.GrpNutr_Id) "
        "left join RelProdNutr RPN on (RPN.Nutr_Id = N.Nutr_Id and RPN.Prod_Id = :Prod_Id) "
        "order by N.Nutr_Ordem, N.Nutr_Nome"));
    sdRPN.DataSetProvider().setUpdateMode(ds::UpdateMode::WhereKeyOnly);
    // Only RelProdNutr's PROD_ID and NUTR_ID form the key and the where clause. The quantity is
    // the only writable column, and the update list holds just it and the key. Nothing is
    // required, so rows without a content can post.
    sdRPN.afterOpen = [](ds::DataSet& d) {
        for (int i = 0; i < d.fieldCount(); ++i) {
            ds::Field& f = d.field(i);
            const QString nome = f.fieldName().toUpper();
            const bool chave = nome == QLatin1String("PROD_ID") || nome == QLatin1String("NUTR_ID");
            f.setInKey(chave);
            f.setInWhere(chave);
            f.setInUpdate(chave || nome == kQt);
            f.setRequired(false);
            f.setReadOnly(nome != kQt);
            f.setVisible(nome == QLatin1String("NUTR_NOME") || nome == QLatin1String("NUTR_ABREV")
                         || nome == QLatin1String("NUTR_UNID") || nome == kQt || nome == QLatin1String("GRPNUTR_NOME"));
        }
        const auto coluna = [&d](const char* campo, const char* rotulo, int largura) -> ds::Field& {
            ds::Field& f = d.fieldByName(QLatin1String(campo));
            f.setDisplayLabel(QString::fromUtf8(rotulo));
            f.setDisplayWidth(largura);
            return f;
        };
        coluna("NUTR_NOME", "Nutriente", 20);
        coluna("NUTR_ABREV", "Abrev.", 16);
        LigarTextoTabela(coluna("NUTR_UNID", "Unidade", 8), NomeProp);
        ds::Field& qt = coluna("RELPRODNUTR_QT", "Quant.", 8);
        qt.setDisplayFormat(QStringLiteral("0.00"));
        ExigirNaoNegativo(qt);
        coluna("GRPNUTR_NOME", "Grupo de Nutrientes", 18);
    };
    // The list is fixed: one row per nutrient.
    sdRPN.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    sdRPN.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    // A post with an empty quantity leaves the key columns as they were. Otherwise the key
    // columns, made read-only in afterOpen, are opened for writing through
    // SomenteLeituraTemporaria objects that live until the lambda ends. They are then filled with
    // NUTR_ID1 and the current product's id, so a nutrient with no content row gets a full key.
    sdRPN.beforePost = [this](ds::DataSet& d) {
        if (d.fieldByName(kQt).isNull())
            return;
        ds::Field& nutr = d.fieldByName(QStringLiteral("NUTR_ID"));
        ds::Field& prod = d.fieldByName(QStringLiteral("PROD_ID"));
        const ds::SomenteLeituraTemporaria n(nutr, false);
        const ds::SomenteLeituraTemporaria p(prod, false);
        nutr.setValue(d.fieldByName(QStringLiteral("NUTR_ID1")).value());
        prod.setValue(sdProd.fieldByName(QStringLiteral("PROD_ID")).value());
    };
    updRPN.setSimpleDataSet(&sdRPN);
    updRPN.setTableName(QStringLiteral("RELPRODNUTR"));
    updRPN.setFieldNames(QStringLiteral("PROD_ID; NUTR_ID; RELPRODNUTR_QT"));
    sdRPN.DataSetProvider().beforeUpdateRecord = [this](const ds::DeltaRecord& delta, ds::UpdateKind, fb::Transaction&,
                                                        bool& applied) {
        // The record is marked as handled here. The delta and the quantity's name are passed to
        // updRPN's ApplyValorOpcional, which uses the table and columns set just above.
        applied = true;
        updRPN.ApplyValorOpcional(delta, kQt);
    };
    ligarDetalhe(sdRPN);

    sdLkpForn.setObjectName(QStringLiteral("sdLkpForn"));
    sdLkpForn.setCommandText(QStringLiteral("select FORN_RS, FORN_ID, FORN_CIDADE, FORN_UF from FORN"));
    sdLkpForn.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("FORN_ID")).setVisible(false);
        d.fieldByName(QStringLiteral("FORN_RS")).setDisplayLabel(QStringLiteral("Fornecedor"));
        d.fieldByName(QStringLiteral("FORN_RS")).setDisplayWidth(40);
        d.fieldByName(QStringLiteral("FORN_CIDADE")).setDisplayLabel(QStringLiteral("Cidade"));
        d.fieldByName(QStringLiteral("FORN_CIDADE")).setDisplayWidth(30);
        d.fieldByName(QStringLiteral("FORN_UF")).setDisplayLabel(QStringLiteral("Estado"));
    };
    sdLkpGrpProd.setObjectName(QStringLiteral("sdLkpGrpProd"));
    sdLkpGrpProd.setCommandText(QStringLiteral("select GRPPROD_ID, GRPPROD_NOME from GRPPROD"));
    sdLkpGrpProd.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("GRPPROD_ID")).setVisible(false);
        d.fieldByName(QStringLiteral("GRPPROD_NOME")).setDisplayLabel(QStringLiteral("Grupo de Produtos"));
    };
}

void TfchProd::abrirTeores()
{
    sdRPN.reabrir({{QStringLiteral("Prod_Id"), sdProd.fieldByName(QStringLiteral("PROD_ID")).value()}});
}

void TfchProd::fecharTeores()
{
    // A closed list skips the post. An edited quantity is posted before the list closes.
    if (sdRPN.active() && sdRPN.state() == ds::DataSetState::Edit)
        sdRPN.post();
    sdRPN.close();
}

void TfchProd::definirTeor(const QVariant& valor)
{
    // Does nothing when the list is closed or empty. A row in Browse is put into Edit first, while
    // a row already in Edit takes the value directly. Insert cannot occur here because inserts are
    // aborted.
    if (!sdRPN.active() || sdRPN.isEmpty())
        return;
    if (sdRPN.state() == ds::DataSetState::Browse)
        sdRPN.edit();
    sdRPN.fieldByName(kQt).setValue(valor);
}

void TfchProd::abrirListaFornecedores()
{
    // An open supplier lookup is kept as is, so suppliers added later are not reread by this call.
    if (sdLkpForn.active())
        return;
    sdLkpForn.setIndexFieldNames(QStringLiteral("FORN_RS"));
    sdLkpForn.open();
}

void TfchProd::abrirListaGrupos()
{
    // An open group lookup is kept as is, so groups added later are not reread by this call.
    if (sdLkpGrpProd.active())
        return;
    sdLkpGrpProd.setIndexFieldNames(QStringLiteral("GRPPROD_NOME"));
    sdLkpGrpProd.open();
}
