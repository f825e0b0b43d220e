/*
 * Sets how the formulation dataset and its lists read on screen: captions, hidden and read-only
 * columns, widths, display masks, and onGetText handlers for codes, units, money and tolerance.
 * Each public method passes a dataset through the small helpers below. Those helpers look a field
 * up by name and skip it when absent, so one setup fits queries with fewer columns. The handlers
 * run whenever a field is drawn and read the formulation type and other columns of the same row at
 * that moment. Handlers in ListaNutrientes hold the form dataset by reference, so it must outlive
 * the list.
 */
#include "formulation/ExibicaoForm.h"

#include "data/TextoQuantidadeForm.h"

#include "formulation/TRecTolNutr.h"
#include "formulation/TTipForm.h"

#include "data/Formatacao.h"
#include "data/FormatoNumero.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/dataset/TextoTabelaCampo.h"

// A tooltip text with an explicit "\r\n" line break between its two sentences.
const QString ExibicaoForm::DicaSolInt =
    QStringLiteral("Solução de Inteiros: na otimização procura resultado em inteiros. \r\n"
                   "Somente quando Solução de Inteiros está ativada na Formulação.");

namespace {

const FormatoNumero& FormatoQuantidade()
{
    // A function-local static, built once on first use and then shared by every handler that
    // formats quantities.
    static const FormatoNumero f(QStringLiteral("#,###,##0.00"));
    return f;
}

const FormatoNumero& FormatoMaximo()
{
    // Shows up to four optional decimals. It is used for limits and tolerances, and its mask
    // (padrao) also feeds the Min and Max columns.
    static const FormatoNumero f(QStringLiteral("0.####"));
    return f;
}

int TipoDe(const ds::DataSet& form)
{
    // An inactive dataset or one without FORM_TIPO is treated as a Fórmula (tfForm). Captions and
    // units then default to the blend's.
    const ds::Field* f = form.active() ? form.findField(QStringLiteral("FORM_TIPO")) : nullptr;
    return f ? f->asInteger() : tfForm;
}

std::optional<double> Opcional(const ds::Field& f)
{
    return VarToFloatOpcional(f.value());
}

// Fields a query did not bring are left alone: the same rules serve lists
// that show fewer columns.
void Rotulo(ds::DataSet& d, const char* campo, const QString& rotulo)
{
    if (ds::Field* f = d.findField(QLatin1String(campo)))
        f->setDisplayLabel(rotulo);
}

// Shown for reading: names, units and results.
void SomenteLeitura(ds::DataSet& d, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        if (ds::Field* f = d.findField(QLatin1String(c)))
            f->setReadOnly(true);
}

void Ocultar(ds::DataSet& d, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        if (ds::Field* f = d.findField(QLatin1String(c)))
            f->setVisible(false);
}

void Texto(ds::DataSet& d, const char* campo, ds::Field::GetTextHandler h)
{
    if (ds::Field* f = d.findField(QLatin1String(campo)))
        f->onGetText = std::move(h);
}

// A code shown and typed as the text of a table (currencies, types).
void TextoTabela(ds::DataSet& d, const char* campo, const QStringList& tabela)
{
    if (ds::Field* f = d.findField(QLatin1String(campo)))
        LigarTextoTabela(*f, tabela);
}

// Widths in characters, so the page's columns fit its window.
void Larguras(ds::DataSet& d, std::initializer_list<std::pair<const char*, int>> larguras)
{
    for (const auto& [campo, largura] : larguras)
        if (ds::Field* f = d.findField(QLatin1String(campo)))
            f->setDisplayWidth(largura);
}

void Formato(ds::DataSet& d, const char* campo, const QString& formato)
{
    if (ds::Field* f = d.findField(QLatin1String(campo)))
        f->setDisplayFormat(formato);
}

// Value, a blank and the unit named by `campoUnidade` in `unidades`.
ds::Field::GetTextHandler ComUnidade(const char* campoUnidade, const QStringList& unidades)
{
    // campoUnidade and unidades are captured by pointer and by reference, so callers pass string
    // literals and long-lived tables such as NomePeso and NomeProp. A null value shows as empty.
    return [campoUnidade, &unidades](const ds::Field& f, QString& texto, bool exibir) {
        if (f.isNull()) {
            texto.clear();
            return;
        }
        // Always two decimals, whatever the unit. The unit text comes from another column of the
        // same row.
        texto = FormatoQuantidade().formatar(f.asFloat());
        // The unit is appended only when exibir is set. Otherwise the bare number is given.
        if (exibir)
            texto += QLatin1Char(' ')
                     + TextoDoIndice(f.dataSet().fieldByName(QLatin1String(campoUnidade)).value(), unidades);
    };
}

ds::Field::GetTextHandler Codigo(const QStringList& textos)
{
    // The code in the field selects the text from the table, which is held by reference like the
    // unit tables.
    return [&textos](const ds::Field& f, QString& texto, bool) { texto = TextoDoIndice(f.value(), textos); };
}

ds::Field::GetTextHandler TextoSimNao()
{
    return [](const ds::Field& f, QString& texto, bool) {
        // The stored flag character is trimmed and translated from BoolChar to the matching entry
        // of BoolTexto.
        texto = TraduzirTexto(f.asString().trimmed(), BoolChar, BoolTexto);
    };
}

// Money in the currency of the row (RELFORMPROD_MOEDA unless told).
ds::Field::GetTextHandler TextoMoedaDaLinha(const QString& campoMoeda = QStringLiteral("RELFORMPROD_MOEDA"))
{
    // campoMoeda is captured by value because the default argument is a temporary that dies when
    // the function returns.
    return [campoMoeda](const ds::Field& f, QString& texto, bool) {
        // Money is formatted in the currency code held by the row's campoMoeda column. A null
        // value shows as empty.
        texto = f.isNull() ? QString() : FormatarMoeda(f.dataSet().fieldByName(campoMoeda).value(), f.asFloat());
    };
}

}  // namespace

void ExibicaoForm::SimNao(ds::Field& flag)
{
    flag.onGetText = TextoSimNao();
}

void ExibicaoForm::MoedaDaLinha(ds::Field& valor, const QString& campoMoeda)
{
    valor.onGetText = TextoMoedaDaLinha(campoMoeda);
}

QString ExibicaoForm::TextoCusto(double valor, int tipo)
{
    // A Fórmula's cost is per tonne and any other type's is the total.
    return FormatarMoeda(0, valor) + (tipo == tfForm ? QStringLiteral(" / ton") : QStringLiteral(" total"));
}

QString ExibicaoForm::TextoPreco(double valor)
{
    return FormatarMoeda(0, valor) + QStringLiteral(" / ton");
}

QString ExibicaoForm::TextoQuantidade(double valor, int tipo)
{
    return TextoQuantidadeForm(valor, tipo);
}

QString ExibicaoForm::TextoMaximo(std::optional<double> min, std::optional<double> max, bool tolerancia,
                                  float toleranciaMinMax)
{
    // An explicit maximum always wins. The tolerance is consulted only when no maximum is set.
    if (max)
        return FormatoMaximo().formatar(*max);
    TRecTolNutr tol;
    tol.Init(min, max, tolerancia, toleranciaMinMax);
    // TRecTolNutr derives a maximum from the minimum and the tolerance. When it gives none,
    // nothing is shown.
    if (!tol.resMax)
        return QString();
    // The "* " prefix tells a derived maximum from a typed one.
    return QStringLiteral("* ") + FormatoMaximo().formatar(*tol.resMax);
}

QString ExibicaoForm::TextoCustoNaMoeda(double valor, int moeda, double cotDolar)
{
    // Currency 0 is shown as the value stands, with no conversion.
    if (moeda == 0)
        return FormatarMoeda(0, valor);
    // A rate of 0 cannot be divided by: nothing is shown as a cost instead.
    const double dolares = cotDolar != 0 ? FloatValido(valor / cotDolar) : 0.0;
    // Other currencies divide by the rate. For example, 500 at a rate of 5.0 shows 100 in currency
    // 1.
    return FormatarMoeda(1, dolares);
}

// An Adubação's cost is the whole quantity's, its price is per tonne like a
// Fórmula's: each says its base.
QString ExibicaoForm::RotuloCusto(int tipo)
{
    return tipo == tfForm ? QStringLiteral("Custo ($ / ton)") : QStringLiteral("Custo total ($)");
}

QString ExibicaoForm::RotuloPreco(int)
{
    return QStringLiteral("Preço ($ / ton)");
}

void ExibicaoForm::Mestre(ds::DataSet& form)
{
    // The labels also name the fields in the messages of refused values.
    static const std::pair<const char*, const char*> rotulos[] = {
        {"CLI_ID", "Cliente / Grupo de Soluções"},
        {"CLI_NOME", "Cliente / Grupo de Soluções"},
        {"USR_ID", "Usuário"},
        {"USR_NOME", "Usuário"},
        {"FORM_NOME", "Formulação"},
        {"FORM_COD", "Código"},
        {"FORM_DATACAD", "Data de Cadastro"},
        {"FORM_DHUA", "Data e Hora de Modificação"},
        {"FORM_OBS", "Observações"},
        {"FORM_TIPO", "Tipo de Formulação"},
        {"FORM_OTIMIZSTATUS", "Otimização"},
        {"FORM_CUSTO", "Custo"},
        {"FORM_PRECO", "Preço"},
        {"FORM_QT", "Quantidade"},
        {"FORM_AREA", "Área"},
        {"FORM_UNIDAREA", "Unidade"},
        {"FORM_COTDOLAR", "Cotação US$"},
        {"FORM_RESTRICP", "incompatibilidade de matérias-primas"},
        {"FORM_RESTRPROD", "quantidade de matérias-primas"},
        {"FORM_RESTRPRODOPC", "matérias-primas opcionais"},
        {"FORM_RESTRPRODINT", "quantidade de matérias-primas em inteiros"},
        {"FORM_TOLNUTR", "Aplicar Tolerância "},
        {"FORM_TOLNUTR_MINMAX", "Min para Max (p.p.)"},
        {"FORM_CLIPRODATUAL", "Biblioteca atualizada"},
        {"FORM_CLIPRODTODOS", "Matérias-Primas atualizadas com a Biblioteca do Cliente"},
        {"FORM_PRODS_MARGEM", "Margem (%)"},
        {"FORM_PRODS_ACRESC", "Acréscimo"},
        {"FORM_PRODS_MOEDA", "Moeda"},
    };
    // The captions are UTF-8 literals with accents, hence fromUtf8.
    for (const auto& [campo, rotulo] : rotulos)
        Rotulo(form, campo, QString::fromUtf8(rotulo));
    // Uses the same cost and price handlers as any list of formulations, so the master record and
    // the lists agree.
    CustoEPreco(form);
    Texto(form, "FORM_QT", [](const ds::Field& f, QString& texto, bool) {
        // The type is read when the field is drawn, so a change of FORM_TIPO re-captions the
        // quantity at once.
        texto = f.isNull() ? QString() : TextoQuantidade(f.asFloat(), TipoDe(f.dataSet()));
    });
    Texto(form, "CUSTODOLAR", [](const ds::Field& f, QString& texto, bool) {
        texto = f.isNull() ? QString() : FormatarMoeda(1, f.asFloat());
    });
    Texto(form, "FORM_OTIMIZSTATUS", Codigo(TextoOtimizStatus));
    // The status is an integer code shown as text, so it is aligned left like text.
    if (ds::Field* f = form.findField(QStringLiteral("FORM_OTIMIZSTATUS")))
        f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TextoTabela(form, "FORM_TIPO", TextoTipForm);
    TextoTabela(form, "FORM_PRODS_MOEDA", NomeMoeda);
    Formato(form, "FORM_COTDOLAR", QStringLiteral("0.00##"));
    Formato(form, "FORM_PRODS_ACRESC", QStringLiteral("#,##0.00##"));
    Formato(form, "FORM_PRODS_MARGEM", QStringLiteral("0.##"));
    // The tolerance is shown with four optional decimals. " p.p." is added only for display, not
    // while editing.
    Texto(form, "FORM_TOLNUTR_MINMAX", [](const ds::Field& f, QString& texto, bool exibir) {
        if (f.isNull()) {
            texto.clear();
            return;
        }
        texto = FormatoMaximo().formatar(f.asFloat());
        if (exibir)
            texto += QStringLiteral(" p.p.");
    });
}

void ExibicaoForm::CustoEPreco(ds::DataSet& form)
{
    Texto(form, "FORM_CUSTO", [](const ds::Field& f, QString& texto, bool) {
        texto = f.isNull() ? QString() : TextoCusto(f.asFloat(), TipoDe(f.dataSet()));
    });
    Texto(form, "FORM_PRECO", [](const ds::Field& f, QString& texto, bool) {
        texto = f.isNull() ? QString() : TextoPreco(f.asFloat());
    });
}

void ExibicaoForm::ListaNutrientes(ds::DataSet& rfn, const ds::DataSet& form)
{
    // The type is read once here for captions. Captions set below do not follow a later type
    // change, unlike the handlers, which read it at draw time.
    const bool formula = TipoDe(form) == tfForm;
    Ocultar(rfn, {"FORM_ID", "NUTR_ID", "NUTR_ORDEM", "NUTR_UNIDADUB"});
    SomenteLeitura(rfn, {"NUTR_NOME", "NUTR_ABREV", "NUTR_UNID", "RELFORMNUTR_QT", "RELFORMNUTR_PROP"});
    Rotulo(rfn, "NUTR_NOME", QStringLiteral("Nutriente"));
    Rotulo(rfn, "NUTR_ABREV", QStringLiteral("Abreviação"));
    Rotulo(rfn, "NUTR_UNID", QStringLiteral("Unidade"));
    Rotulo(rfn, "RELFORMNUTR_RESTR", QStringLiteral("Exigência"));
    Rotulo(rfn, "RELFORMNUTR_MIN", QStringLiteral("Mínimo"));
    Rotulo(rfn, "RELFORMNUTR_MAX", QStringLiteral("Máximo"));
    // Caption of the optimisation run, replacing the design-time "Quantidade".
    Rotulo(rfn, "RELFORMNUTR_QT", formula ? QStringLiteral("Quant/ton") : QStringLiteral("Quant"));
    Rotulo(rfn, "RELFORMNUTR_PROP", QStringLiteral("Proporção"));
    Formato(rfn, "RELFORMNUTR_MIN", FormatoMaximo().padrao());

    // The unit the requirement is typed in: a content in the blend, a mass
    // in the fertilisation.
    Texto(rfn, "NUTR_UNID", [&form](const ds::Field& f, QString& texto, bool) {
        // A Fórmula shows NUTR_UNID through NomeProp. Any other type shows NUTR_UNIDADUB through
        // NomePeso, a column hidden above but still read here.
        texto = TipoDe(form) == tfForm
                    ? TextoDoIndice(f.value(), NomeProp)
                    : TextoDoIndice(f.dataSet().fieldByName(QStringLiteral("NUTR_UNIDADUB")).value(), NomePeso);
    });
    Texto(rfn, "RELFORMNUTR_MAX", [&form](const ds::Field& f, QString& texto, bool exibir) {
        // While editing, only the stored maximum or an empty text is given. The derived "* " value
        // appears only for display.
        if (!exibir) {
            texto = f.isNull() ? QString() : FormatoMaximo().formatar(f.asFloat());
            return;
        }
        // An inactive form or missing fields mean no tolerance and a tolerance of 0.
        const ds::Field* tol = form.active() ? form.findField(QStringLiteral("FORM_TOLNUTR")) : nullptr;
        const ds::Field* tolMinMax = form.active() ? form.findField(QStringLiteral("FORM_TOLNUTR_MINMAX")) : nullptr;
        texto =
            TextoMaximo(Opcional(f.dataSet().fieldByName(QStringLiteral("RELFORMNUTR_MIN"))), Opcional(f),
                        tol && FlagLigado(tol->value()), tolMinMax ? static_cast<float>(tolMinMax->asFloat()) : 0.0f);
    });
    // The quantity is always in the mass unit from NUTR_UNIDADUB, whatever the formulation type.
    Texto(rfn, "RELFORMNUTR_QT", ComUnidade("NUTR_UNIDADUB", NomePeso));
    Texto(rfn, "RELFORMNUTR_PROP", [](const ds::Field& f, QString& texto, bool exibir) {
        if (exibir) {
            // For display, the same unit handler as elsewhere is built and called on the spot.
            ComUnidade("NUTR_UNID", NomeProp)(f, texto, true);
            return;
        }
        // While editing, the proportion has one decimal and no unit.
        static const FormatoNumero edicao(QStringLiteral("0.0"));
        texto = f.isNull() ? QString() : edicao.formatar(f.asFloat());
    });
}

void ExibicaoForm::ListaMateriasPrimas(ds::DataSet& rfp, const ds::DataSet& form)
{
    const bool formula = TipoDe(form) == tfForm;
    // The cost columns hidden here are captioned and shown on the results and sensitivity pages.
    Ocultar(rfp, {"TIPO", "PROD_ID", "FORM_ID", "GRPPROD_ID", "RELFORMPROD_CUSTOTOTAL", "RELFORMPROD_CUSTOSOMBRA",
                  "RELFORMPROD_CUSTOMARG", "PROD_USOMAX"});
    SomenteLeitura(rfp, {"PROD_NOME", "RELFORMPROD_PRECO", "RELFORMPROD_QT", "RELFORMPROD_PROP", "PROD_MACRONUTR",
                         "PROD_MICRONUTR"});
    Rotulo(rfp, "PROD_NOME", QStringLiteral("Matéria-Prima"));
    Rotulo(rfp, "RELFORMPROD_CUSTO", QStringLiteral("Custo ($/t)"));
    Rotulo(rfp, "RELFORMPROD_MOEDA", QStringLiteral("Moeda"));
    Rotulo(rfp, "RELFORMPROD_PRECO", QStringLiteral("Preço (R$/ton)"));
    Rotulo(rfp, "RELFORMPROD_RESTR", QStringLiteral("Restr"));
    // Limits of a Fórmula are proportions and those of other types are kilograms. The choice is
    // fixed when the setup runs.
    Rotulo(rfp, "RELFORMPROD_MIN", formula ? QStringLiteral("Min (%)") : QStringLiteral("Min (Kg)"));
    Rotulo(rfp, "RELFORMPROD_MAX", formula ? QStringLiteral("Max (%)") : QStringLiteral("Max (Kg)"));
    Rotulo(rfp, "RELFORMPROD_SOLINT", QStringLiteral("Sol Int"));
    Rotulo(rfp, "RELFORMPROD_OPC", QStringLiteral("Opc"));
    Rotulo(rfp, "RELFORMPROD_RESTRFIXA", QStringLiteral("Fixa"));
    Rotulo(rfp, "RELFORMPROD_QT", QStringLiteral("Quant (Kg)"));
    Rotulo(rfp, "RELFORMPROD_PROP", QStringLiteral("Prop (%)"));
    Rotulo(rfp, "PROD_MACRONUTR", QStringLiteral("Macro"));
    Rotulo(rfp, "PROD_MICRONUTR", QStringLiteral("Micro"));

    // The cost is shown in the currency named by the row's RELFORMPROD_MOEDA, which stays visible
    // and editable through TextoTabela.
    Texto(rfp, "RELFORMPROD_CUSTO", TextoMoedaDaLinha());
    TextoTabela(rfp, "RELFORMPROD_MOEDA", NomeMoeda);
    Formato(rfp, "RELFORMPROD_PRECO", QStringLiteral("$ #,0.00"));
    Formato(rfp, "RELFORMPROD_MIN", FormatoMaximo().padrao());
    Formato(rfp, "RELFORMPROD_MAX", FormatoMaximo().padrao());
    Formato(rfp, "RELFORMPROD_QT", FormatoQuantidade().padrao());
    Formato(rfp, "RELFORMPROD_PROP", FormatoQuantidade().padrao());
    // Widths are in characters, so the page's columns fit its window.
    Larguras(rfp, {{"PROD_NOME", 28},
                   {"RELFORMPROD_CUSTO", 13},
                   {"RELFORMPROD_MOEDA", 6},
                   {"RELFORMPROD_PRECO", 12},
                   {"RELFORMPROD_RESTR", 5},
                   {"RELFORMPROD_MIN", 8},
                   {"RELFORMPROD_MAX", 8},
                   {"RELFORMPROD_SOLINT", 6},
                   {"RELFORMPROD_OPC", 4},
                   {"RELFORMPROD_RESTRFIXA", 4},
                   {"RELFORMPROD_QT", 10},
                   {"RELFORMPROD_PROP", 8},
                   {"PROD_MACRONUTR", 6},
                   {"PROD_MICRONUTR", 6}});
    Texto(rfp, "PROD_MACRONUTR", TextoSimNao());
    Texto(rfp, "PROD_MICRONUTR", TextoSimNao());
}

void ExibicaoForm::Composicao(ds::DataSet& rfpn)
{
    // NUTR_UNID is hidden but still read by the ComUnidade handlers below.
    Ocultar(rfpn, {"NUTR_ID", "NUTR_ORDEM", "NUTR_UNID", "FORM_ID", "CLI_ID", "PROD_ID"});
    SomenteLeitura(rfpn, {"NUTR_ABREV"});
    Rotulo(rfpn, "NUTR_ABREV", QStringLiteral("Nutriente"));
    Larguras(rfpn, {{"NUTR_ABREV", 13}, {"RELFORMPRODNUTR_QT", 9}, {"RELCLIPRODNUTR_QT", 9}});
    // A formulation's contents or a client's: the same panel.
    for (const char* qt : {"RELFORMPRODNUTR_QT", "RELCLIPRODNUTR_QT"}) {
        Rotulo(rfpn, qt, QStringLiteral("Prop"));
        Texto(rfpn, qt, ComUnidade("NUTR_UNID", NomeProp));
    }
}

void ExibicaoForm::SolucaoNutrientes(ds::DataSet& solRfn, const ds::DataSet& form)
{
    // The unit columns are hidden yet feed the unit texts of the quantity and proportion handlers.
    Ocultar(solRfn, {"NUTR_ID", "NUTR_ORDEM", "NUTR_UNID", "NUTR_UNIDADUB"});
    Rotulo(solRfn, "NUTR_ABREV", QStringLiteral("Nutriente"));
    Rotulo(solRfn, "RELFORMNUTR_QT", TipoDe(form) == tfForm ? QStringLiteral("Qt/t") : QStringLiteral("Qt"));
    Rotulo(solRfn, "RELFORMNUTR_PROP", QStringLiteral("Prop"));
    Texto(solRfn, "RELFORMNUTR_QT", ComUnidade("NUTR_UNIDADUB", NomePeso));
    Texto(solRfn, "RELFORMNUTR_PROP", ComUnidade("NUTR_UNID", NomeProp));
}

void ExibicaoForm::SolucaoMateriasPrimas(ds::DataSet& solRfp)
{
    Ocultar(solRfp, {"PROD_ID", "PROP", "CUSTO"});
    Rotulo(solRfp, "PROD_NOME", QStringLiteral("Matéria-Prima"));
    Rotulo(solRfp, "RELFORMPROD_MOEDA", QStringLiteral("Moeda"));
    Rotulo(solRfp, "RELFORMPROD_CUSTO", QStringLiteral("Custo ($/t)"));
    Rotulo(solRfp, "RELFORMPROD_QT", QStringLiteral("Quant (Kg)"));
    Rotulo(solRfp, "RELFORMPROD_PROP", QStringLiteral("Prop (%)"));
    Rotulo(solRfp, "RELFORMPROD_CUSTOTOTAL", QStringLiteral("Custo Total (R$)"));
    // Here the currency is only shown as text through Codigo, not typed as a table value.
    Texto(solRfp, "RELFORMPROD_MOEDA", Codigo(NomeMoeda));
    Texto(solRfp, "RELFORMPROD_CUSTO", TextoMoedaDaLinha());
    Larguras(solRfp, {{"PROD_NOME", 30}});
    Formato(solRfp, "RELFORMPROD_QT", QStringLiteral("0.0"));
    Formato(solRfp, "RELFORMPROD_PROP", QStringLiteral("0.0"));
    // Already converted to reais by the query.
    Texto(solRfp, "RELFORMPROD_CUSTOTOTAL", [](const ds::Field& f, QString& texto, bool) {
        // Always formatted as currency 0, whatever the row's currency.
        texto = f.isNull() ? QString() : FormatarMoeda(0, f.asFloat());
    });
}

void ExibicaoForm::AnaliseSensibilidade(ds::DataSet& anlRfp)
{
    // RELFORMPROD_MOEDA and FORM_COTDOLAR are hidden but read by naMoeda for each row.
    Ocultar(anlRfp, {"PROD_ID", "RELFORMPROD_MOEDA", "RELFORMPROD_CUSTOMARG", "FORM_COTDOLAR"});
    Rotulo(anlRfp, "PROD_NOME", QStringLiteral("Matéria-Prima"));
    Rotulo(anlRfp, "RELFORMPROD_QT", QStringLiteral("Quant (Kg)"));
    Rotulo(anlRfp, "RELFORMPROD_PROP", QStringLiteral("Prop (%)"));
    Rotulo(anlRfp, "RELFORMPROD_CUSTO", QStringLiteral("Custo ($/t)"));
    Rotulo(anlRfp, "RELFORMPROD_CUSTOSOMBRA", QStringLiteral("Inclusão ($/t)"));
    Rotulo(anlRfp, "RELFORMPROD_CUSTOMARG", QStringLiteral("Exclusão ($/t)"));
    Texto(anlRfp, "RELFORMPROD_CUSTO", TextoMoedaDaLinha());
    Larguras(anlRfp, {{"PROD_NOME", 30}});
    Formato(anlRfp, "RELFORMPROD_QT", FormatoQuantidade().padrao());
    Formato(anlRfp, "RELFORMPROD_PROP", FormatoQuantidade().padrao());
    // Stored in reais; a raw material bought in another currency reads them in dollars.
    auto naMoeda = [](const ds::Field& f, QString& texto, bool) {
        if (f.isNull()) {
            texto.clear();
            return;
        }
        const ds::DataSet& d = f.dataSet();
        // Takes the row's currency code and dollar rate. For example, a shadow cost of 500 with
        // currency 1 and a rate of 5 reads 100.
        texto = TextoCustoNaMoeda(f.asFloat(), d.fieldByName(QStringLiteral("RELFORMPROD_MOEDA")).asInteger(),
                                  d.fieldByName(QStringLiteral("FORM_COTDOLAR")).asFloat());
    };
    Texto(anlRfp, "RELFORMPROD_CUSTOSOMBRA", naMoeda);
    Texto(anlRfp, "RELFORMPROD_CUSTOMARG", naMoeda);
}
