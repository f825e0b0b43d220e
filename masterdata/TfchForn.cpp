/*
 * Sets up the supplier record: one dataset holds a single FORN row fetched by key, and a detail
 * dataset lists the raw materials whose Forn_Id is that supplier's, each with its group name. Both
 * datasets use Tdtm's connection. Field labels and layout are applied in afterOpen, so they take
 * effect only once a dataset is open. abrirMateriasPrimas reads the key of the current supplier
 * row, so the supplier dataset must be positioned on a record before it is called.
 */
#include "masterdata/TfchForn.h"

#include "data/Tdtm.h"

#include <QList>
#include <QPair>

const QString TfchFornTipo::Caption = QStringLiteral("Fornecedor");
const QString TfchFornTipo::CaptionLista = QStringLiteral("Cadastro de Fornecedores");
const QString TfchFornTipo::SqlLista =
    QStringLiteral("select Forn_Id, Forn_RS, Forn_Fone, Forn_Cidade, Forn_UF from Forn order by Forn_RS");

const TfchFornTipo& TfchFornTipo::instancia()
{
    static const TfchFornTipo tipo;
    return tipo;
}

TfchForn::TfchForn() : sdForn(Tdtm::instancia()->sqlCon()), sdProd(Tdtm::instancia()->sqlCon())
{
    sdForn.setObjectName(QStringLiteral("sdForn"));
    sdForn.setCommandText(QStringLiteral("select * from FORN where Forn_Id = :Forn_Id"));
    sdForn.afterOpen = [](ds::DataSet& d) {
        static const QList<QPair<QString, QString>> rotulos{
            {QStringLiteral("FORN_RS"), QStringLiteral("Razão Social")},
            {QStringLiteral("FORN_CNPJ"), QStringLiteral("CNPJ")},
            {QStringLiteral("FORN_IE"), QStringLiteral("Inscrição Estadual")},
            {QStringLiteral("FORN_FONE"), QStringLiteral("Fone")},
            {QStringLiteral("FORN_FAX"), QStringLiteral("Fax")},
            {QStringLiteral("FORN_URL"), QStringLiteral("Site")},
            {QStringLiteral("FORN_EMAIL"), QStringLiteral("e-mail")},
            {QStringLiteral("FORN_END"), QStringLiteral("Endereço")},
            {QStringLiteral("FORN_BAIRRO"), QStringLiteral("Bairro")},
            {QStringLiteral("FORN_CEP"), QStringLiteral("CEP")},
            {QStringLiteral("FORN_CIDADE"), QStringLiteral("Cidade")},
            {QStringLiteral("FORN_UF"), QStringLiteral("Estado")},
            {QStringLiteral("FORN_OBS"), QStringLiteral("Observações")}};
        // Each listed column gets its screen label. Every column except FORN_OBS is marked
        // single-line, so the notes field is the only one that may span several lines.
        for (const auto& [campo, rotulo] : rotulos) {
            ds::Field& f = d.fieldByName(campo);
            f.setDisplayLabel(rotulo);
            f.setLinhaUnica(campo != QLatin1String("FORN_OBS"));
        }
    };
    // Runs on every post, edits as well as inserts, and hands the key field and the GEN_FORN name
    // to Gen_Id.
    sdForn.beforePost = [](ds::DataSet& d) {
        Tdtm::instancia()->Gen_Id(d.fieldByName(QStringLiteral("FORN_ID")), QStringLiteral("GEN_FORN"));
    };

    sdProd.setObjectName(QStringLiteral("sdProdForn"));
    sdProd.setCommandText(QStringLiteral(
        "select PROD_ID, PROD_NOME, GRPPROD_NOME from PROD left join GrpProd on (GrpProd.GrpProd_Id = Prod.GrpProd_Id) "
        "where Forn_Id = :Forn_Id order by Prod_Nome"));
    // The id stays in the dataset but is hidden. The name and group columns get labels and display
    // widths of 35 and 25.
    sdProd.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("PROD_ID")).setVisible(false);
        d.fieldByName(QStringLiteral("PROD_NOME")).setDisplayLabel(QStringLiteral("Produto"));
        d.fieldByName(QStringLiteral("PROD_NOME")).setDisplayWidth(35);
        d.fieldByName(QStringLiteral("GRPPROD_NOME")).setDisplayLabel(QStringLiteral("Grupo de Produtos"));
        d.fieldByName(QStringLiteral("GRPPROD_NOME")).setDisplayWidth(25);
    };
}

void TfchForn::abrirMateriasPrimas()
{
    // The single parameter, Forn_Id, takes the current supplier's key. Calling this after moving
    // to another supplier row lists that supplier's raw materials instead.
    sdProd.reabrir({{QStringLiteral("Forn_Id"), sdForn.fieldByName(QStringLiteral("FORN_ID")).value()}});
}
