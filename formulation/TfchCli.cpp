/*
 * Builds the client record page: the client row, its contacts, its formulations, its raw-material
 * library with the client's prices, and each raw material's nutrient composition, as datasets
 * keyed by the client's id. TfchCliTipo holds the list query and the cloning and cascaded deletion
 * of a client. Library prices follow from the client's margin, addition and currency, and are
 * recomputed when those or a row's cost change. m_calculando marks a bulk repricing so the
 * per-field and per-scroll handlers stay out of it. After a saved change to a raw material's cost
 * or composition, the client's formulations that use it lose their up-to-date flag.
 */
#include "formulation/TfchCli.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/LinhasAgrupadas.h"
#include "formulation/PrecoMateriaPrima.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Interacao.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/dataset/Field.h"
#include "data/dataset/SomenteLeituraTemporaria.h"
#include "data/dataset/TextoTabelaCampo.h"
#include "data/ficha/RotulosCadastro.h"
#include "data/firebird/FbQuery.h"

#include <QDateTime>
#include <QScopedValueRollback>

#include <tuple>
#include <utility>

namespace {

using Coluna = std::tuple<const char*, const char*, int>;

// Gives each named field its label, but its width only when the given width is positive, so 0
// keeps the field's own width.
void Colunas(ds::DataSet& d, std::initializer_list<Coluna> colunas)
{
    for (const auto& [campo, rotulo, largura] : colunas) {
        ds::Field& f = d.fieldByName(QLatin1String(campo));
        f.setDisplayLabel(QString::fromUtf8(rotulo));
        if (largura > 0)
            f.setDisplayWidth(largura);
    }
}

void Ocultar(ds::DataSet& d, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        d.fieldByName(QLatin1String(c)).setVisible(false);
}

}  // namespace

const QString TfchCliTipo::Caption = QStringLiteral("Cliente / Grupo de Soluções");
const QString TfchCliTipo::CaptionLista = QStringLiteral("Cadastro de Clientes / Grupos de Soluções");
const QString TfchCliTipo::SqlLista = QStringLiteral(
    "select C.Cli_Id, C.Cli_Nome, C.Cli_RS, C.Cli_Cidade, C.Cli_UF, count(Form_Id) as ct_Form from Cli as C "
    "left join Form as F on (C.Cli_Id = F.Cli_Id) group by 1,2,3,4,5 order by C.Cli_Nome ");

// One shared instance, built on first use.
const TfchCliTipo& TfchCliTipo::instancia()
{
    static const TfchCliTipo tipo;
    return tipo;
}

// Checks the new name in this order before copying: not blank after trimming, at most 60
// characters, not another client's name. Each failure raises EUserException and nothing is copied;
// otherwise the result of CP_Cli is returned.
int TfchCliTipo::Clonar(int cliId, const QString& nome)
{
    Tdtm& dtm = *Tdtm::instancia();
    if (nome.trimmed().isEmpty())
        throw EUserException(QStringLiteral("Nome do Cliente não pode ser vazio"));
    if (nome.size() > 60)
        throw EUserException(QStringLiteral("Nome do Cliente não pode ter mais de 60 caracteres."));
    if (dtm.Get_Cli_Id(nome) != 0)
        throw EUserException(QStringLiteral("Nome do Cliente já usado. Use um nome diferente"));
    return dtm.CP_Cli(cliId, nome);
}

// The source name plus " - " and the current day and minute in dd/MM/yyyy hh:mm form, so the
// proposed clone name differs from the source name.
QString TfchCliTipo::NomeClone(const QString& nome)
{
    return nome + QStringLiteral(" - ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

// Acts only on a client with formulations or related raw materials, and tinhaDependencias tells
// the caller which case it was. Returns true only when the user answered Sim and Del_Cli ran.
// Without dependencies, or on any other answer, nothing is deleted and false is returned.
bool TfchCliTipo::ExcluirComDependencias(int cliId, const QString& nome, bool& tinhaDependencias)
{
    Tdtm& dtm = *Tdtm::instancia();
    const int forms = dtm.Count_Cli_Form(cliId);
    const int prods = dtm.Count_Cli_RelCliProd(cliId);
    tinhaDependencias = forms > 0 || prods > 0;
    if (!tinhaDependencias)
        return false;
    const QString pergunta =
        QStringLiteral("O Cliente '%1' tem dependências que também serão apagadas: \r\nFormulações: %2\r\n"
                       "Produtos relacionados: %3\r\nO apagamento é irreversível. Deseja continuar?")
            .arg(nome)
            .arg(forms)
            .arg(prods);
    if (dtm.interacao().perguntar(pergunta) != Interacao::Resposta::Sim)
        return false;
    dtm.Del_Cli(cliId);
    dtm.interacao().informar(QStringLiteral("Cliente apagado."));
    return true;
}

TfchCli::TfchCli()
    : sdCli(Tdtm::instancia()->sqlCon()), sdCliCont(Tdtm::instancia()->sqlCon()),
      cdsCliProd(Tdtm::instancia()->sqlCon()), cdsCliProdNutr(Tdtm::instancia()->sqlCon()),
      sdForm(Tdtm::instancia()->sqlCon())
{
    sdCli.setObjectName(QStringLiteral("sdCli"));
    sdCli.setCommandText(QStringLiteral("select * from CLI where Cli_Id = :Cli_Id"));
    sdCli.DataSetProvider().setUpdateTableName(QStringLiteral("CLI"));
    sdCli.DataSetProvider().setUpdateMode(AtualizacaoDosDigitados);
    // Labels and rules are set again on each open. A change to margin, addition or currency
    // reprices the raw-material list at once when it is open; with the list closed, repricing
    // waits for the save (see cdsAfterPost).
    sdCli.afterOpen = [this](ds::DataSet& d) {
        RotularCadastro(d, QStringLiteral("CLI"), QStringLiteral("CEP"));
        d.fieldByName(QStringLiteral("CLI_ID")).setInKey(true);
        d.fieldByName(QStringLiteral("CLI_NOME")).setDisplayLabel(QStringLiteral("Cliente"));
        d.fieldByName(QStringLiteral("CLI_NOME")).setLinhaUnica(true);
        ds::Field& margem = d.fieldByName(QStringLiteral("CLI_PRODS_MARGEM"));
        margem.setDisplayLabel(QStringLiteral("Margem (%)"));
        margem.setDisplayFormat(QStringLiteral("0.0## %"));
        // An empty margin is not checked; any other value goes through ConferirMargem.
        margem.onValidate = [](ds::Field& f) {
            if (!f.isNull())
                PrecoMateriaPrima::ConferirMargem(f.asFloat());
        };
        ds::Field& acresc = d.fieldByName(QStringLiteral("CLI_PRODS_ACRESC"));
        acresc.setDisplayLabel(QStringLiteral("Acréscimo ($)"));
        acresc.setDisplayFormat(QStringLiteral("$ #,0.00"));
        ds::Field& moeda = d.fieldByName(QStringLiteral("CLI_PRODS_MOEDA"));
        moeda.setDisplayLabel(QStringLiteral("Moeda"));
        LigarTextoTabela(moeda, NomeMoeda);
        auto precos = [this](ds::Field&) {
            if (cdsCliProd.active())
                Calcular_Precos();
        };
        margem.onChange = precos;
        acresc.onChange = precos;
        moeda.onChange = precos;
    };
    // Fills CLI_ID from generator GEN_CLI. It also records, while the old values are still at
    // hand, whether the price fields changed, because cdsAfterPost needs that after the save.
    sdCli.beforePost = [this](ds::DataSet& d) {
        Tdtm::instancia()->Gen_Id(d.fieldByName(QStringLiteral("CLI_ID")), QStringLiteral("GEN_CLI"));
        m_precoMudou = m_precosAoCancelar.mudou(d);
    };
    // The helper on sdCli gets RefazerPrecos as its repricing step; beforePost also asks it
    // whether the price fields changed.
    m_precosAoCancelar.ligar(sdCli, [this] { RefazerPrecos(); });

    sdCliCont.setObjectName(QStringLiteral("sdCliCont"));
    sdCliCont.setCommandText(
        QStringLiteral("select CLICONT_ID, CLICONT_NOME, CLICONT_FONE, CLICONT_CEL, CLICONT_EMAIL from CLICONT "
                       "where Cli_Id = :Cli_Id order by CliCont_Nome"));
    sdCliCont.afterOpen = [](ds::DataSet& d) {
        Ocultar(d, {"CLICONT_ID"});
        Colunas(d, {{"CLICONT_NOME", "Contato", 30},
                    {"CLICONT_FONE", "Telefone", 14},
                    {"CLICONT_CEL", "Celular", 14},
                    {"CLICONT_EMAIL", "e-mail", 30}});
    };

    sdForm.setObjectName(QStringLiteral("sdFormCli"));
    // Columns in the order the page shows them.
    sdForm.setCommandText(QStringLiteral(
        "select F.Form_Id, F.Form_Cod, F.Form_Nome, F.Form_Tipo, F.Form_OtimizStatus, F.Form_CliProdAtual, "
        "F.Form_CliProdTodos, F.Form_DHUA, F.Form_Custo, F.Form_Preco, U.Usr_Nome from Form F "
        "inner join Usr U on (U.Usr_Id = F.Usr_Id) where F.Cli_Id = :Cli_Id"));
    sdForm.afterOpen = [](ds::DataSet& d) {
        Ocultar(d, {"FORM_ID"});
        Colunas(d, {{"FORM_COD", "Código", 12},
                    {"FORM_NOME", "Formulação", 25},
                    {"FORM_TIPO", "Tipo", 10},
                    {"FORM_OTIMIZSTATUS", "Otimização", 12},
                    {"FORM_CLIPRODATUAL", "Biblioteca Produto", 14},
                    {"FORM_CLIPRODTODOS", "Biblioteca Cliente", 14},
                    {"FORM_DHUA", "Modificação", 17},
                    {"FORM_CUSTO", "Custo", 16},
                    {"FORM_PRECO", "Preço", 16},
                    {"USR_NOME", "Usuário", 20}});
        LigarTextoTabela(d.fieldByName(QStringLiteral("FORM_TIPO")), TextoTipForm);
        LigarTextoTabela(d.fieldByName(QStringLiteral("FORM_OTIMIZSTATUS")), TextoOtimizStatus);
        for (const char* c : {"FORM_TIPO", "FORM_OTIMIZSTATUS"})
            d.fieldByName(QLatin1String(c)).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Each library flag shows TextoCliProdAtual entry 1 when FlagLigado holds, else entry 0.
        for (const char* c : {"FORM_CLIPRODATUAL", "FORM_CLIPRODTODOS"})
            d.fieldByName(QLatin1String(c)).onGetText = [](const ds::Field& f, QString& texto, bool) {
                texto = TextoCliProdAtual.at(FlagLigado(f.value()) ? 1 : 0);
            };
        // A fertilisation's cost is its whole quantity's, a blend's per tonne.
        ExibicaoForm::CustoEPreco(d);
    };
    // The query has no order by; this index sorts the rows by formulation name.
    sdForm.setIndexFieldNames(QStringLiteral("FORM_NOME"));

    prepararMateriasPrimas();
    prepararComposicao();
    ligarDetalhe(cdsCliProd);
    ligarDetalhe(cdsCliProdNutr);
}

int TfchCli::CliId() const
{
    // 0 when the record is closed or lacks CLI_ID, which RefazerPrecos takes as no client.
    const ds::Field* f = sdCli.active() ? sdCli.findField(QStringLiteral("CLI_ID")) : nullptr;
    return f ? f->asInteger() : 0;
}

void TfchCli::abrirContatos()
{
    sdCliCont.reabrir({{QStringLiteral("Cli_Id"), sdCli.fieldByName(QStringLiteral("CLI_ID")).value()}});
}

void TfchCli::abrirFormulacoes()
{
    sdForm.reabrir({{QStringLiteral("Cli_Id"), sdCli.fieldByName(QStringLiteral("CLI_ID")).value()}});
}

void TfchCli::prepararMateriasPrimas()
{
    TNSimpleDataSet& l = cdsCliProd;
    // The list unites the client's raw materials (TIPO 2) with one header row (TIPO 1) for each
    // group holding any of them. Ordering by group id, then TIPO, then name puts each group's
    // header directly above its raw materials: for example, group 3's header, then its items A and
    // B. The client id is bound twice, as Cli_Id1 and Cli_Id2, once for each branch.
    l.setObjectName(QStringLiteral("cdsCliProd"));
    // Columns in the order the window shows them.
    l.setCommandText(QStringLiteral(
        "select cast(2 as smallint) TIPO, cast(P.PROD_NOME as varchar(60)) PROD_NOME, R.RELCLIPROD_CUSTO, "
        "R.RELCLIPROD_MOEDA, R.RELCLIPROD_PRECO, R.RELCLIPROD_USOMIN, R.RELCLIPROD_USOMAX, R.RELCLIPROD_SOLINT, "
        "R.RELCLIPROD_OPC, P.PROD_MACRONUTR, P.PROD_MICRONUTR, R.PROD_ID, R.CLI_ID, P.GRPPROD_ID "
        "from Prod P inner join RelCliProd R on (R.Prod_Id = P.Prod_Id) where R.Cli_Id = :Cli_Id1 "
        "union all "
        "select cast(1 as smallint), cast(G.GRPPROD_NOME as varchar(60)), cast(null as numeric(18,4)), "
        "cast(null as smallint), cast(null as numeric(18,4)), cast(null as numeric(18,6)), "
        "cast(null as numeric(18,6)), cast(null as char(1)), cast(null as char(1)), cast(null as char(1)), "
        "cast(null as char(1)), cast(null as integer), cast(null as integer), G.GRPPROD_ID "
        "from GrpProd G where G.GrpProd_Id in (select P2.GrpProd_Id from RelCliProd R2 "
        "inner join Prod P2 on (P2.Prod_Id = R2.Prod_Id) where R2.Cli_Id = :Cli_Id2) "
        "order by 14, 1, 2"));
    l.DataSetProvider().setUpdateTableName(QStringLiteral("RELCLIPROD"));
    // Writes go to RELCLIPROD and locate the row by key fields only; ligarMateriasPrimas decides
    // which fields are keys.
    l.DataSetProvider().setUpdateMode(ds::UpdateMode::WhereKeyOnly);
    l.afterOpen = [this](ds::DataSet& d) {
        ligarMateriasPrimas();
        Ocultar(d, {"TIPO", "PROD_ID", "CLI_ID", "GRPPROD_ID"});
        Colunas(d, {{"PROD_NOME", "Matéria Prima", 28},
                    {"RELCLIPROD_CUSTO", "Custo", 10},
                    {"RELCLIPROD_MOEDA", "Moeda", 6},
                    {"RELCLIPROD_PRECO", "Preço (R$/ton)", 13},
                    {"RELCLIPROD_USOMIN", "% Min", 6},
                    {"RELCLIPROD_USOMAX", "% Max", 6},
                    {"RELCLIPROD_SOLINT", "Sol Int", 6},
                    {"RELCLIPROD_OPC", "Opc", 5},
                    {"PROD_MACRONUTR", "Macro", 6},
                    {"PROD_MICRONUTR", "Micro", 6}});
        // Name and macro/micro flags belong to the library raw material and the price is computed,
        // so none of them can be typed.
        for (const char* c : {"PROD_NOME", "RELCLIPROD_PRECO", "PROD_MACRONUTR", "PROD_MICRONUTR"})
            d.fieldByName(QLatin1String(c)).setReadOnly(true);
        ExibicaoForm::MoedaDaLinha(d.fieldByName(QStringLiteral("RELCLIPROD_CUSTO")),
                                   QStringLiteral("RELCLIPROD_MOEDA"));
        LigarTextoTabela(d.fieldByName(QStringLiteral("RELCLIPROD_MOEDA")), NomeMoeda);
        d.fieldByName(QStringLiteral("RELCLIPROD_PRECO")).setDisplayFormat(QStringLiteral("$ #,0.00"));
        // Six stored decimals would not fit the column.
        for (const char* c : {"RELCLIPROD_USOMIN", "RELCLIPROD_USOMAX"})
            d.fieldByName(QLatin1String(c)).setDisplayFormat(QStringLiteral("0.0##"));
        ExibicaoForm::SimNao(d.fieldByName(QStringLiteral("PROD_MACRONUTR")));
        ExibicaoForm::SimNao(d.fieldByName(QStringLiteral("PROD_MICRONUTR")));
    };
    // Rows can't be added or removed in this list; its rows change only through
    // SelecionarMateriasPrimas.
    l.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    l.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    // Group header rows can't be edited; only raw-material rows can.
    l.beforeEdit = [](ds::DataSet& d) {
        if (!EhItem(d))
            throw ds::Abort();
    };
    // Notes a changed cost or currency so cdsAfterPost, after the save, can mark the formulations
    // using this raw material out of date. A change to the price column alone does not count.
    l.beforePost = [this](ds::DataSet& d) {
        for (const char* c : {"RELCLIPROD_CUSTO", "RELCLIPROD_MOEDA"}) {
            const ds::Field& f = d.fieldByName(QLatin1String(c));
            if (f.value() != f.oldValue())
                m_custoAlterado = true;
        }
    };
    // A composition value being typed is saved before the list leaves its
    // raw material; a refusal keeps the list where it is.
    l.beforeScroll = [this](ds::DataSet&) {
        if (!m_calculando)
            cdsCliProdNutr.checkBrowseMode();
    };
    // While Calcular_Precos walks the rows, the composition stays on the raw material it showed.
    // Otherwise it follows the new row, but only if it was already open.
    l.afterScroll = [this](ds::DataSet&) {
        if (cdsCliProdNutr.active() && !m_calculando)
            abrirComposicao();
    };
}

void TfchCli::ligarMateriasPrimas()
{
    // afterOpen runs on every open; this setup is done only on the first.
    if (m_ligada)
        return;
    m_ligada = true;
    ds::DataSet& l = cdsCliProd;
    // Only the client's own columns are written, keyed by client and raw material.
    for (int i = 0; i < l.fieldCount(); ++i) {
        ds::Field& f = l.field(i);
        const QString nome = f.fieldName().toUpper();
        const bool chave = nome == QLatin1String("CLI_ID") || nome == QLatin1String("PROD_ID");
        f.setInKey(chave);
        // TIPO, PROD_NOME, GRPPROD_ID and the library columns are shown but never written.
        f.setInUpdate(chave || nome.startsWith(QLatin1String("RELCLIPROD_")));
        f.setInWhere(chave);
        f.setRequired(false);
    }
    // Typing a cost reprices just this row, with the price column writable only during the
    // assignment. During Calcular_Precos the handler stays out, since that loop sets each price
    // itself.
    l.fieldByName(QStringLiteral("RELCLIPROD_CUSTO")).onChange = [this, &l](ds::Field&) {
        if (m_calculando)
            return;
        const ds::SomenteLeituraTemporaria gravavel(l.fieldByName(QStringLiteral("RELCLIPROD_PRECO")), false);
        l.fieldByName(QStringLiteral("RELCLIPROD_PRECO")).setValue(PrecoDaLinha());
    };
}

// The price of the list's current row, from its cost and currency, adjusted by the margin,
// addition and currency currently in the client record, even before they are saved.
QVariant TfchCli::PrecoDaLinha() const
{
    const ds::DataSet& m = sdCli;
    const ds::DataSet& l = cdsCliProd;
    // Both currencies in dollars go through the configured rate.
    const double cot = TConfig::CotDolar();
    const AjustePreco ajuste{m.fieldByName(QStringLiteral("CLI_PRODS_MARGEM")).asFloat(),
                             m.fieldByName(QStringLiteral("CLI_PRODS_ACRESC")).asFloat(),
                             m.fieldByName(QStringLiteral("CLI_PRODS_MOEDA")).asInteger(), cot, cot};
    return PrecoMateriaPrima::Preco(l.fieldByName(QStringLiteral("RELCLIPROD_CUSTO")).value(),
                                    l.fieldByName(QStringLiteral("RELCLIPROD_MOEDA")).value(), ajuste);
}

// With the list open, reprices its rows in place. With it closed and a client present, opens the
// list only so the opening reprices it, then closes it again. With client 0 it does nothing.
void TfchCli::RefazerPrecos()
{
    if (cdsCliProd.active()) {
        Calcular_Precos();
        return;
    }
    if (CliId() == 0)
        return;
    abrirMateriasPrimas();  // opening prices every row
    cdsCliProd.close();
}

// Binds the client id to both query parameters, goes to the first row and prices every row, so the
// prices shown follow the client's current margin, addition and currency.
void TfchCli::abrirMateriasPrimas()
{
    const int id = CliId();
    cdsCliProd.reabrir({{QStringLiteral("Cli_Id1"), id}, {QStringLiteral("Cli_Id2"), id}});
    cdsCliProd.first();
    Calcular_Precos();
}

void TfchCli::fecharMateriasPrimas()
{
    // The composition shows the list's current row, so it closes first.
    cdsCliProdNutr.close();
    cdsCliProd.close();
}

void TfchCli::Calcular_Precos()
{
    ds::DataSet& l = cdsCliProd;
    if (!l.active())
        return;
    // Posts any pending edit first, so the loop's own edit/post pairs start from browse mode.
    l.checkBrowseMode();
    // Until return, m_calculando keeps the cost handler and the scroll handlers from repricing or
    // reopening the composition on every row. The rollback restores it even when an exception
    // leaves the loop.
    const QScopedValueRollback<bool> calculando(m_calculando, true);
    const ds::SomenteLeituraTemporaria gravavel(l.fieldByName(QStringLiteral("RELCLIPROD_PRECO")), false);
    // Each row visited gets its price in a separate edit and post.
    ParaCadaMateriaPrima(l, [&] {
        const QVariant preco = PrecoDaLinha();
        l.edit();
        l.fieldByName(QStringLiteral("RELCLIPROD_PRECO")).setValue(preco);
        l.post();
    });
}

// Writes the same flag to the named field on every row visited: for example, RELCLIPROD_OPC with
// marcar true gets "T". m_calculando stays off here, so each post and scroll runs its usual
// handlers.
void TfchCli::MarcarTodos(const QString& campo, bool marcar)
{
    ds::DataSet& l = cdsCliProd;
    if (!l.active())
        return;
    l.checkBrowseMode();
    ds::Field& f = l.fieldByName(campo);
    ParaCadaMateriaPrima(l, [&] {
        l.edit();
        f.setValue(marcar ? QStringLiteral("T") : QStringLiteral("F"));
        l.post();
    });
}

// Both lists are closed while selecionar runs with the client id, then reopened; the composition
// is reopened only if it was open before. When selecionar returns true, one transaction sets
// Form_CliProdTodos to 'F' on each of the client's formulations that had 'T'.
void TfchCli::SelecionarMateriasPrimas(const std::function<bool(int cliId)>& selecionar)
{
    const bool comComposicao = cdsCliProdNutr.active();
    fecharMateriasPrimas();
    if (selecionar(CliId()))
        Tdtm::instancia()->executar([this](fb::Transaction& tr) {
            fb::Query q(
                tr,
                QStringLiteral(
                    "update Form set Form_CliProdTodos = 'F' where Form_Id in (select distinct F.Form_Id from Form F "
                    "where F.Cli_Id = :Cli_Id and Form_CliProdTodos = 'T')"));
            q.bind(QStringLiteral("Cli_Id"), CliId());
            q.execute();
        });
    abrirMateriasPrimas();
    if (comComposicao)
        abrirComposicao();
}

// Sets Form_CliProdAtual to 'F' on each of this client's formulations that uses raw material
// prodId and still had 'T'. Other clients' formulations keep their flag.
void TfchCli::MarcarFormulacoesDesatualizadas(const QVariant& prodId)
{
    Tdtm::instancia()->executar([&](fb::Transaction& tr) {
        fb::Query q(
            tr, QStringLiteral(
                    "update Form set Form_CliProdAtual = 'F' where Form_Id in (select distinct F.Form_Id from Form F "
                    "inner join RelFormProd RFP on ((RFP.Form_Id = F.Form_Id) and (RFP.Prod_Id = :Prod_Id)) "
                    "where F.Cli_Id = :Cli_Id and Form_CliProdAtual = 'T')"));
        q.bind(QStringLiteral("Prod_Id"), prodId);
        q.bind(QStringLiteral("Cli_Id"), CliId());
        q.execute();
    });
}

void TfchCli::cdsAfterPost(ds::DataSet& dataSet)
{
    // Both flags are taken and reset before the base post handling, so a refused save does not
    // carry them into the next post. The price flag is taken only when sdCli is the dataset
    // posted; otherwise it stays set.
    const bool custo = std::exchange(m_custoAlterado, false);
    const bool preco = &dataSet == &sdCli && std::exchange(m_precoMudou, false);
    TNBaseFicha::cdsAfterPost(dataSet);
    if (dataSet.changeCount() > 0)
        return;  // refused: nothing changed in the database
    // A margin saved while the list was closed has not priced it yet.
    if (preco && !cdsCliProd.active())
        RefazerPrecos();
    // A list post counts only when its cost or currency changed, while any saved composition post
    // counts. For example, a nutrient value typed for raw material 12 marks the client's
    // formulations using 12 out of date.
    if ((&dataSet == &cdsCliProd && custo) || &dataSet == &cdsCliProdNutr)
        MarcarFormulacoesDesatualizadas(dataSet.fieldByName(QStringLiteral("PROD_ID")).value());
}

void TfchCli::prepararComposicao()
{
    TNSimpleDataSet& l = cdsCliProdNutr;
    l.setObjectName(QStringLiteral("cdsCliProdNutr"));
    // Every nutrient gets a row, with its stored value for this client and raw material, or null.
    // CLI_ID and PROD_ID come from the parameters, so rows with no stored value still carry the
    // keys needed to write one.
    l.setCommandText(QStringLiteral(
        "select N.NUTR_ID, N.NUTR_ABREV, N.NUTR_ORDEM, N.NUTR_UNID, cast(:Cli_Id as integer) CLI_ID, "
        "cast(:Prod_Id as integer) PROD_ID, R.RELCLIPRODNUTR_QT from Nutr N "
        "left join RelCliProdNutr R on (R.Nutr_Id = N.Nutr_Id and R.Prod_Id = :Prod_Id and R.Cli_Id = :Cli_Id) "
        "order by N.Nutr_Ordem, N.Nutr_Abrev"));
    l.DataSetProvider().setUpdateMode(ds::UpdateMode::WhereKeyOnly);
    sqlCliProdNutr.setSimpleDataSet(&l);
    sqlCliProdNutr.setTableName(QStringLiteral("RELCLIPRODNUTR"));
    sqlCliProdNutr.setFieldNames(QStringLiteral("CLI_ID; PROD_ID; NUTR_ID; RELCLIPRODNUTR_QT"));
    // Setting applied tells the provider the record is handled, leaving the write of
    // RELCLIPRODNUTR_QT to sqlCliProdNutr's ApplyValorOpcional.
    l.DataSetProvider().beforeUpdateRecord = [this](const ds::DeltaRecord& delta, ds::UpdateKind, fb::Transaction&,
                                                    bool& applied) {
        applied = true;
        sqlCliProdNutr.ApplyValorOpcional(delta, QStringLiteral("RELCLIPRODNUTR_QT"));
    };
    l.afterOpen = [](ds::DataSet& d) {
        for (int i = 0; i < d.fieldCount(); ++i) {
            ds::Field& f = d.field(i);
            const QString nome = f.fieldName();
            const bool chave =
                nome == QLatin1String("CLI_ID") || nome == QLatin1String("PROD_ID") || nome == QLatin1String("NUTR_ID");
            f.setInKey(chave);
            f.setInWhere(chave);
            f.setInUpdate(chave || nome == QLatin1String("RELCLIPRODNUTR_QT"));
            f.setRequired(false);
        }
        ExibicaoForm::Composicao(d);
        // A typed 0 becomes empty, so a zero content is kept as no value rather than as 0.
        d.fieldByName(QStringLiteral("RELCLIPRODNUTR_QT")).onChange = [](ds::Field& f) {
            if (!f.isNull() && f.asFloat() == 0)
                f.clear();
        };
    };
    l.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    l.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    l.beforeEdit = [](ds::DataSet& d) {
        if (d.fieldByName(QStringLiteral("PROD_ID")).isNull())
            throw ds::Abort();  // a group header has no composition
    };
}

// The composition follows the list's current row. It uses that raw material when the list is open,
// not empty and on a raw-material row. Otherwise it uses a null Prod_Id, which matches no stored
// value and leaves every row uneditable through beforeEdit.
void TfchCli::abrirComposicao()
{
    const ds::DataSet& l = cdsCliProd;
    const bool temProduto = l.active() && !l.isEmpty() && EhItem(l);
    cdsCliProdNutr.reabrir(
        {{QStringLiteral("Cli_Id"), CliId()},
         {QStringLiteral("Prod_Id"), temProduto ? l.fieldByName(QStringLiteral("PROD_ID")).value() : QVariant()}});
}
