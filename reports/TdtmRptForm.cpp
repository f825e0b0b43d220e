/*
 * Lays out the analytical formulation report for the chosen formulations. abrir opens sdForm on
 * them. definicao starts each formulation on a new page with its header band, then four parts in
 * order: nutrients, raw materials, the two pies and the nutrients of each raw material. Each list
 * part reopens its own data set on the current FORM_ID through listaDaSolucao, and pizzas reads
 * sdRFP as the raw-material list has just left it, so it must come after that list. emReais turns
 * dollar costs into reais at the formulation's own stored rate.
 */
#include "reports/TdtmRptForm.h"

#include "data/TextoQuantidadeForm.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/dataset/Field.h"
#include "reports/GeradorRelatorio.h"
#include "reports/MedidorTexto.h"
#include "reports/MolduraRelatorio.h"
#include "reports/PintorPizza.h"

#include <algorithm>

namespace {

// All of Form's columns plus the client's name and company name; the left join keeps formulations
// without a client. The where clause goes between the markers.
const QString SqlForm = QStringLiteral("/* não remova os comentários */\n"
                                       "select F.*, C.Cli_Nome, C.Cli_RS\n"
                                       "from Form F\n"
                                       "left join Cli C on (C.Cli_Id = F.Cli_Id)\n"
                                       "/*filtro_inicio*/ /*filtro_fim*/");

// The join with RelFormProd keeps only raw materials with a proportion above zero, and the inner
// join with GrpNutr drops nutrients without a group. Sorting by id after name keeps each raw
// material's rows together even when two share a name, which the grouping on PROD_ID relies on.
const QString SqlRFPN =
    QStringLiteral("select P.Prod_Id, P.Prod_Nome, G.GrpNutr_Nome, G.GrpNutr_Ordem, N.Nutr_Nome, N.Nutr_Abrev,\n"
                   "  N.Nutr_Ordem, N.Nutr_Unid, N.Nutr_UnidAdub, RFPN.RelFormProdNutr_Qt\n"
                   "from RelFormProdNutr RFPN\n"
                   "inner join RelFormProd RFP on (RFP.Form_Id = RFPN.Form_Id and RFP.Prod_Id = RFPN.Prod_Id\n"
                   "  and RFP.RelFormProd_Prop > 0)\n"
                   "inner join Prod P on (P.Prod_Id = RFPN.Prod_Id)\n"
                   "inner join Nutr N on (N.Nutr_Id = RFPN.Nutr_Id)\n"
                   "inner join GrpNutr G on (G.GrpNutr_Id = N.GrpNutr_Id)\n"
                   "where RFPN.Form_Id = :Form_Id\n"
                   "order by P.Prod_Nome, P.Prod_Id, G.GrpNutr_Ordem, N.Nutr_Ordem");

const FonteRelatorio F8{8, false};
const FonteRelatorio F8N{8, true};
const FonteRelatorio F10{10, false};
const FonteRelatorio F10N{10, true};
constexpr double EspacoSecao = 4;  // mm above each block

const ds::Field& campo(const ds::DataSet& d, const char* nome)
{
    return d.fieldByName(QLatin1String(nome));
}

QString formatar(const char* padrao, double valor)
{
    return FormatarFloat(QLatin1String(padrao), valor);
}

// The dollar's rate is money too: reais for one dollar, with its four
// decimals.
QString TextoCotacao(double cotacao)
{
    return FormatarFloat(QStringLiteral("R$ #,###,##0.0000"), cotacao);
}

// A column of a list: left edge, width and alignment.
struct Coluna {
    double x;
    double largura;
    Qt::Alignment alinhamento;
};

// A value of a list row in its column.
void celula(ConstrutorBanda& c, const Coluna& col, const QString& texto, const QVariant& valor = {})
{
    c.dado(col.x, 0.5, col.largura, texto, F8, col.alinhamento, valor);
}

// A name wraps in its column and makes the row taller.
void nome(ConstrutorBanda& c, const Coluna& col, const QString& texto)
{
    c.dado(col.x, 0.5, col.largura, texto, F8, col.alinhamento, {}, true);
}

// A section title, its column titles and a rule under them.
Banda titulosSecao(const QString& titulo, std::vector<std::pair<QString, Coluna>> colunas)
{
    return [titulo, colunas = std::move(colunas)](ConstrutorBanda& c) {
        const double y = c.texto(0, EspacoSecao, c.largura(), titulo, F10N) + 1;
        double fundo = y;
        for (const auto& [texto, col] : colunas)
            fundo = c.texto(col.x, y, col.largura, texto, F8N, col.alinhamento);
        c.linha(0, fundo + 0.3, c.largura(), fundo + 0.3);
        c.alturaMinima(fundo + 0.8);
    };
}

// Positions and widths in mm: nutrient names take 0 to 80, quantities 80 to 120 and proportions
// 125 to 165.
const Coluna NutrNome{0, 80, Qt::AlignLeft};
const Coluna NutrQt{80, 40, Qt::AlignRight};
const Coluna NutrProp{125, 40, Qt::AlignRight};

// Raw-material columns span 0 to 196 mm, with a 2 mm gap between the columns after the quantity.
const Coluna ProdNome{0, 62, Qt::AlignLeft};
const Coluna ProdQt{62, 28, Qt::AlignRight};
const Coluna ProdProp{92, 22, Qt::AlignRight};
const Coluna ProdCusto{116, 38, Qt::AlignRight};
const Coluna ProdCustoTotal{156, 40, Qt::AlignRight};

// Indented 5 mm under each raw-material heading; the rule under its titles runs from 5 to 125.
const Coluna PnNome{5, 80, Qt::AlignLeft};
const Coluna PnProp{85, 40, Qt::AlignRight};

}  // namespace

// Largest proportion first, then by name; rows at zero are left out.
const QString TdtmRptForm::SqlRFP =
    QStringLiteral("select P.Prod_Nome, RFP.RelFormProd_Qt, RFP.RelFormProd_Prop, RFP.RelFormProd_Custo,\n"
                   "  RFP.RelFormProd_CustoTotal, RFP.RelFormProd_Moeda\n"
                   "from RelFormProd RFP\n"
                   "inner join Prod P on (P.Prod_Id = RFP.Prod_Id)\n"
                   "where RFP.Form_Id = :Form_Id and RFP.RelFormProd_Prop > 0\n"
                   "order by RFP.RelFormProd_Prop desc, P.Prod_Nome");

// The left join keeps nutrients without a group, and only proportions above zero are listed.
const QString TdtmRptForm::SqlRFN =
    QStringLiteral("select N.Nutr_Nome, N.Nutr_Abrev, N.Nutr_Unid, N.Nutr_UnidAdub, N.Nutr_Ordem, G.GrpNutr_Ordem,\n"
                   "  RFN.RelFormNutr_Qt, RFN.RelFormNutr_Prop\n"
                   "from RelFormNutr RFN\n"
                   "inner join Nutr N on (N.Nutr_Id = RFN.Nutr_Id)\n"
                   "left join GrpNutr G on (G.GrpNutr_Id = N.GrpNutr_Id)\n"
                   "where RFN.Form_Id = :Form_Id and RFN.RelFormNutr_Prop > 0\n"
                   "order by G.GrpNutr_Ordem, N.Nutr_Ordem");

// sdForm's text is only a base here: abrir adds the where clause before opening it. The other
// three are bound to :Form_Id and opened per formulation.
TdtmRptForm::TdtmRptForm(fb::Connection& con) : sdForm(con), sdRFP(con), sdRFN(con), sdRFPN(con)
{
    sdForm.setCommandText(SqlForm);
    sdRFP.setCommandText(SqlRFP);
    sdRFN.setCommandText(SqlRFN);
    sdRFPN.setCommandText(SqlRFPN);
}

// SqlForm has no where of its own, so this clause starts one, each part on its own line.
QString TdtmRptForm::clausula(const QVector<int>& vetForm)
{
    return QStringLiteral("\nwhere\n") + ClausulaIdentificadores(QStringLiteral("F.Form_Id"), vetForm);
}

// As the window shows it: a fertilisation's kilograms in tonnes.
QString TdtmRptForm::textoQuantidade(const QVariant& tipo, double qt)
{
    // Any nonzero type is passed as 1, and a zero one as 0.
    return TextoQuantidadeForm(qt, VarToFloat0(tipo) != 0 ? 1 : 0);
}

void TdtmRptForm::abrir(const QVector<int>& vetForm)
{
    if (vetForm.isEmpty())
        throw EUserException(MsgSemSolucoes);
    // Closed first and always built from the unchanged SqlForm, so an earlier choice never lingers
    // in the text.
    sdForm.close();
    sdForm.setCommandText(SubstituirEntre(SqlForm, clausula(vetForm), QStringLiteral("/*filtro_inicio*/"),
                                          QStringLiteral("/*filtro_fim*/")));
    sdForm.open();
}

void TdtmRptForm::reabrir(TNSimpleDataSet& lista)
{
    // Binds the FORM_ID of sdForm's current row, so it must run while sdForm is on the formulation
    // being printed.
    lista.reabrir({{QStringLiteral("Form_Id"), campo(sdForm, "FORM_ID").value()}});
}

double TdtmRptForm::emReais(double valor, const QVariant& moeda) const
{
    // Any currency other than 1 is taken as reais already. A dollar figure needs the formulation's
    // stored rate: 200 at 5.5 gives 1100. A null, zero or negative rate stops the report with an
    // error naming the formulation.
    if (VarToFloat0(moeda) != 1)
        return valor;
    const ds::Field& f = campo(sdForm, "FORM_COTDOLAR");
    if (f.isNull() || f.asFloat() <= 0)
        throw EUserException(QStringLiteral("A solução \"%1\" não tem a cotação do dólar com que foi calculada.")
                                 .arg(campo(sdForm, "FORM_NOME").asString()));
    return valor * f.asFloat();
}

std::shared_ptr<ListaDetalhe> TdtmRptForm::listaDaSolucao(TNSimpleDataSet& lista)
{
    auto l = std::make_shared<ListaDetalhe>();
    l->dados = &lista;
    // The callback holds this object and the member data set by reference, so the definition works
    // only while this object lives.
    l->abrir = [this, &lista] { reabrir(lista); };
    return l;
}

Banda TdtmRptForm::cabecalhoForm()
{
    return [this](ConstrutorBanda& c) {
        const ds::DataSet& f = sdForm;
        // Names wrap within their place; each line starts below the tallest
        // text of the line before.
        double y = 0;
        // The first row is at size 10, the two rows below at size 8, and the third row is in bold.
        y = std::max({c.rotulado(0, y, 98, QStringLiteral("Solução:"), campo(f, "FORM_NOME").asString(), F10, {}, true),
                      c.rotulado(100, y, 45, QStringLiteral("Tipo:"),
                                 TextoDoIndice(campo(f, "FORM_TIPO").value(), TextoTipForm), F10),
                      c.rotulado(147, y, c.largura() - 147, QStringLiteral("Cadastro:"),
                                 campo(f, "FORM_DATACAD").asDateTime().toString(QStringLiteral("dd/MM/yyyy")), F10)})
            + 1;
        y = std::max(c.rotulado(0, y, 98, QStringLiteral("Cliente:"), campo(f, "CLI_NOME").asString(), F8, {}, true),
                     c.rotulado(100, y, c.largura() - 100, QStringLiteral("Razão Social:"),
                                campo(f, "CLI_RS").asString(), F8, {}, true))
            + 1;
        // A null cost or quantity shows as blank text with a null value beside it.
        const ds::Field& custo = campo(f, "FORM_CUSTO");
        const ds::Field& qt = campo(f, "FORM_QT");
        const ds::Field& cotacao = campo(f, "FORM_COTDOLAR");
        y = std::max({c.rotulado(0, y, 48, QStringLiteral("Status:"),
                                 TextoDoIndice(campo(f, "FORM_OTIMIZSTATUS").value(), TextoOtimizStatus), F8N),
                      c.rotulado(50, y, 48, QStringLiteral("Custo:"),
                                 custo.isNull() ? QString() : FormatarMoeda(0, custo.asFloat()), F8N,
                                 custo.isNull() ? QVariant() : QVariant(custo.asFloat())),
                      c.rotulado(100, y, 45, QStringLiteral("Quantidade:"),
                                 qt.isNull() ? QString() : textoQuantidade(campo(f, "FORM_TIPO").value(), qt.asFloat()),
                                 F8N, qt.isNull() ? QVariant() : QVariant(qt.asFloat())),
                      c.rotulado(147, y, c.largura() - 147, QStringLiteral("Dolar:"),
                                 TextoCotacao(cotacao.asFloat()), F8N, cotacao.asFloat())})
            + 1;
        // The observations wrap across the full width and end the band.
        c.rotulado(0, y, c.largura(), QStringLiteral("Observações:"), campo(f, "FORM_OBS").asString(), F8, {}, true);
    };
}

std::shared_ptr<ListaDetalhe> TdtmRptForm::nutrientes()
{
    auto l = listaDaSolucao(sdRFN);
    l->manterJunto = true;
    l->repetirCabecalho = true;
    l->cabecalho =
        titulosSecao(QStringLiteral("Composição Nutricional da Solução"), {{QStringLiteral("Nutriente"), NutrNome},
                                                                           {QStringLiteral("Quantidade"), NutrQt},
                                                                           {QStringLiteral("Proporção"), NutrProp}});
    l->detalhe = [this](ConstrutorBanda& c) {
        const ds::DataSet& d = sdRFN;
        // The quantity is formatted with NUTR_UNIDADUB as both units, and the proportion with
        // NUTR_UNID as both.
        const int unidAdub = campo(d, "NUTR_UNIDADUB").asInteger();
        const int unid = campo(d, "NUTR_UNID").asInteger();
        const double qt = campo(d, "RELFORMNUTR_QT").asFloat();
        const double prop = campo(d, "RELFORMNUTR_PROP").asFloat();
        nome(c, NutrNome, campo(d, "NUTR_NOME").asString());
        celula(c, NutrQt, FormatarPeso(unidAdub, unidAdub, qt), qt);
        celula(c, NutrProp, FormatarProp(unid, unid, prop), prop);
    };
    return l;
}

std::shared_ptr<ListaDetalhe> TdtmRptForm::materiasPrimas()
{
    auto l = listaDaSolucao(sdRFP);
    l->manterJunto = true;
    l->repetirCabecalho = true;
    l->cabecalho = titulosSecao(QStringLiteral("Composição de Matérias-Primas da Solução"),
                                {{QStringLiteral("Matéria-Prima"), ProdNome},
                                 {QStringLiteral("Quantidade"), ProdQt},
                                 {QStringLiteral("Proporção"), ProdProp},
                                 {QStringLiteral("Custo"), ProdCusto},
                                 {QStringLiteral("Custo Total"), ProdCustoTotal}});
    l->detalhe = [this](ConstrutorBanda& c) {
        const ds::DataSet& d = sdRFP;
        const QVariant moeda = campo(d, "RELFORMPROD_MOEDA").value();
        const double qt = campo(d, "RELFORMPROD_QT").asFloat();
        const double prop = campo(d, "RELFORMPROD_PROP").asFloat();
        // Both costs pass through emReais row by row, so a single dollar row in a formulation
        // without a rate stops the whole report.
        const double custo = emReais(campo(d, "RELFORMPROD_CUSTO").asFloat(), moeda);
        const double total = emReais(campo(d, "RELFORMPROD_CUSTOTOTAL").asFloat(), moeda);
        nome(c, ProdNome, campo(d, "PROD_NOME").asString());
        celula(c, ProdQt, formatar("0.00 Kg", qt), qt);
        celula(c, ProdProp, formatar("0.0%", prop), prop);
        celula(c, ProdCusto, FormatarMoeda(0, custo), custo);
        celula(c, ProdCustoTotal, FormatarMoeda(0, total), total);
    };
    return l;
}

// Prints after the raw-material list, which has just reopened sdRFP for the formulation.
Banda TdtmRptForm::pizzas()
{
    return [this](ConstrutorBanda& c) {
        DadosPizza prop{QStringLiteral("Composição de Matérias-Primas da Solução (por níveis de inclusão)"), {}, {}};
        DadosPizza custo{QStringLiteral("Composição de Matérias-Primas da Solução (por custo)"), {}, {}};
        for (int i = 0; i < sdRFP.recordCount(); ++i) {
            sdRFP.readRow(i, [&] {
                const QString nome = campo(sdRFP, "PROD_NOME").asString();
                prop.rotulos << nome;
                prop.valores << campo(sdRFP, "RELFORMPROD_PROP").asFloat();
                custo.rotulos << nome;
                custo.valores << emReais(campo(sdRFP, "RELFORMPROD_CUSTOTOTAL").asFloat(),
                                         campo(sdRFP, "RELFORMPROD_MOEDA").value());
            });
        }
        // Two pies side by side with a 6 mm gap: a band 190 mm wide gives each pie 92 mm.
        const double largura = (c.largura() - 6) / 2;
        // Taller when a long legend would leave the pies too small.
        const double altura = std::max({80.0, PintorPizza::alturaNecessaria(prop, largura),
                                        PintorPizza::alturaNecessaria(custo, largura)});
        // Both pies start EspacoSecao below the band's top.
        c.pizza(QRectF(0, EspacoSecao, largura, altura), prop);
        c.pizza(QRectF(largura + 6, EspacoSecao, largura, altura), custo);
    };
}

std::shared_ptr<ListaDetalhe> TdtmRptForm::nutrientesDasMaterias()
{
    // This list sets no manterJunto of its own; keeping rows together is set for each raw material
    // on its group.
    auto l = listaDaSolucao(sdRFPN);
    l->cabecalho = [](ConstrutorBanda& c) {
        c.texto(0, EspacoSecao, c.largura(), QStringLiteral("Composição Nutricional das Matérias-Primas da Solução"),
                F10N);
    };
    GrupoRelatorio prod;
    prod.chave = [this] { return campo(sdRFPN, "PROD_ID").value(); };
    prod.manterJunto = true;
    prod.cabecalho = [this](ConstrutorBanda& c) {
        // The raw material's name wraps after its label. The column titles follow 0.5 mm below it,
        // and the rule 0.3 mm under them.
        const double yc = c.rotulado(0, 2, c.largura(), QStringLiteral("Matéria-Prima:"),
                                     campo(sdRFPN, "PROD_NOME").asString(), F8N, {}, true)
                          + 0.5;
        c.texto(PnNome.x, yc, PnNome.largura, QStringLiteral("Nutriente"), F8N);
        const double fundo =
            c.texto(PnProp.x, yc, PnProp.largura, QStringLiteral("Proporção"), F8N, PnProp.alinhamento);
        c.linha(PnNome.x, fundo + 0.3, PnProp.x + PnProp.largura, fundo + 0.3);
        c.alturaMinima(fundo + 0.8);
    };
    l->grupos.push_back(prod);
    // Nutrient groups order the rows; their heading is not printed.
    GrupoRelatorio grupoNutr;
    // Keyed on the nutrient group's name, with no heading or keep-together set.
    grupoNutr.chave = [this] { return campo(sdRFPN, "GRPNUTR_NOME").value(); };
    l->grupos.push_back(grupoNutr);
    l->detalhe = [this](ConstrutorBanda& c) {
        const ds::DataSet& d = sdRFPN;
        const int unid = campo(d, "NUTR_UNID").asInteger();
        const double qt = campo(d, "RELFORMPRODNUTR_QT").asFloat();
        nome(c, PnNome, campo(d, "NUTR_NOME").asString());
        // The quantity per raw material prints under "Proporção", formatted by the nutrient's
        // unit.
        celula(c, PnProp, FormatarProp(unid, unid, qt), qt);
    };
    return l;
}

DefinicaoRelatorio TdtmRptForm::definicao()
{
    DefinicaoRelatorio def;
    // The frame takes the company read through sdForm's connection and the report title, on A4
    // portrait.
    MolduraRelatorio::aplicar(def, EmpresaRelatorio::ler(sdForm.connection()), Titulo, 20, Titulo,
                              FormatoPagina::A4Retrato());
    ListaDetalhe& forms = def.principal;
    forms.dados = &sdForm;
    GrupoRelatorio porForm;
    porForm.chave = [this] { return campo(sdForm, "FORM_ID").value(); };
    porForm.novaPagina = true;
    forms.grupos.push_back(porForm);
    forms.detalhe = cabecalhoForm();
    forms.partes = {nutrientes(), materiasPrimas(), pizzas(), nutrientesDasMaterias()};
    return def;
}

DocumentoRelatorio TdtmRptForm::gerar(const QVector<int>& vetForm)
{
    abrir(vetForm);
    DocumentoRelatorio doc = GeradorRelatorio::gerar(definicao());
    // The report of one formulation is saved under that formulation's name.
    if (sdForm.recordCount() == 1) {
        // first() puts the cursor on the single row, whatever position the layout left it in.
        sdForm.first();
        doc.nomeArquivo = campo(sdForm, "FORM_NOME").asString();
    }
    return doc;
}
