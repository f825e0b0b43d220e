/*
 * Lists chosen formulations, each as a header block followed by one composition list. The base
 * class opens sdForm and lays out the header. Each subclass, through subLista, supplies the rows
 * of raw materials (sdRFP) or of nutrients (sdRFN), built by composicao. The composition's abrir
 * rereads its dataset with the current FORM_ID, so it depends on sdForm standing on that
 * formulation. abrir must precede definicao; gerar does both and passes the result to
 * GeradorRelatorio.
 */
#include "reports/TdtmRptLstForm.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/dataset/Field.h"
#include "reports/GeradorRelatorio.h"
#include "reports/MedidorTexto.h"
#include "reports/MolduraRelatorio.h"
#include "reports/TdtmRptForm.h"

#include <algorithm>

namespace {

// The left join keeps formulations with no client; their CLI_NOME is null and prints empty.
const QString SqlForm =
    QStringLiteral("/* não remova os comentários */\n"
                   "select F.Form_Id, F.Form_Nome, F.Form_Custo, F.Form_Tipo, F.Form_Qt, C.Cli_Nome\n"
                   "from Form F\n"
                   "left join Cli C on (C.Cli_Id = F.Cli_Id)\n"
                   "/*filtro_inicio*/ /*filtro_fim*/\n"
                   "order by C.Cli_Nome, F.Form_Nome");

const FonteRelatorio F8{8, false};
const FonteRelatorio F8N{8, true};
const FonteRelatorio F9{9, false};

const ds::Field& campo(const ds::DataSet& d, const char* nome)
{
    return d.fieldByName(QLatin1String(nome));
}

}  // namespace

// Name runs from 5 to 100 and quantity from 100 to 140; proportion runs from 145 to 185. ColNome
// has no title of its own: composicao gives it tituloNome.
const TdtmRptLstForm::Coluna TdtmRptLstForm::ColNome{QString(), 5, 95, Qt::AlignLeft};
const TdtmRptLstForm::Coluna TdtmRptLstForm::ColQt{QStringLiteral("Quantidade"), 100, 40, Qt::AlignRight};
const TdtmRptLstForm::Coluna TdtmRptLstForm::ColProp{QStringLiteral("Proporção"), 145, 40, Qt::AlignRight};

TdtmRptLstForm::TdtmRptLstForm(fb::Connection& con, const QString& titulo, const QString& tituloVisualizador)
    : Titulo(titulo), TituloVisualizador(tituloVisualizador), sdForm(con)
{
    sdForm.setCommandText(SqlForm);
}

void TdtmRptLstForm::abrir(const QVector<int>& vetForm)
{
    // Thrown before the command is touched, so sdForm keeps its previous query.
    if (vetForm.isEmpty())
        throw EUserException(TdtmRptForm::MsgSemSolucoes);
    sdForm.close();
    sdForm.setCommandText(SubstituirEntre(SqlForm, TdtmRptForm::clausula(vetForm), QStringLiteral("/*filtro_inicio*/"),
                                          QStringLiteral("/*filtro_fim*/")));
    sdForm.open();
}

std::shared_ptr<ListaDetalhe> TdtmRptLstForm::composicao(TNSimpleDataSet& lista, const QString& tituloNome,
                                                         std::function<QStringList()> textos)
{
    auto l = std::make_shared<ListaDetalhe>();
    l->dados = &lista;
    // Captures lista by reference; it is a member of a subclass, so it lives as long as this
    // object.
    l->abrir = [this, &lista] { lista.reabrir({{QStringLiteral("Form_Id"), campo(sdForm, "FORM_ID").value()}}); };
    l->cabecalho = [tituloNome](ConstrutorBanda& c) {
        double fundo = 0;
        // All three titles sit at y 1; the rule then runs from the name column's left edge to the
        // proportion column's right edge, 0.3 below them.
        for (const Coluna& col : {Coluna{tituloNome, ColNome.x, ColNome.largura, ColNome.alinhamento}, ColQt, ColProp})
            fundo = c.texto(col.x, 1, col.largura, col.titulo, F8N, col.alinhamento);
        c.linha(ColNome.x, fundo + 0.3, ColProp.x + ColProp.largura, fundo + 0.3);
        c.alturaMinima(fundo + 0.8);
    };
    // textos is moved into the band and called once per row; value() yields an empty text when it
    // returns fewer than three. Only the name column is allowed to wrap.
    l->detalhe = [textos = std::move(textos)](ConstrutorBanda& c) {
        const QStringList t = textos();
        int i = 0;
        for (const Coluna* col : {&ColNome, &ColQt, &ColProp})
            c.dado(col->x, 0.3, col->largura, t.value(i++), F8, col->alinhamento, {}, col == &ColNome);
    };
    l->repetirCabecalho = true;
    // Leaves 4 below each composition before the next formulation.
    l->rodape = [](ConstrutorBanda& c) { c.alturaMinima(4); };
    return l;
}

DefinicaoRelatorio TdtmRptLstForm::definicao()
{
    DefinicaoRelatorio def;
    // Portrait A4, with Titulo as both the title and the footer.
    MolduraRelatorio::aplicar(def, EmpresaRelatorio::ler(sdForm.connection()), Titulo, 16, Titulo,
                              FormatoPagina::A4Retrato());
    ListaDetalhe& forms = def.principal;
    forms.dados = &sdForm;
    GrupoRelatorio porForm;
    porForm.chave = [this] { return campo(sdForm, "FORM_ID").value(); };
    porForm.manterJunto = true;
    forms.grupos.push_back(porForm);
    forms.detalhe = [this](ConstrutorBanda& c) {
        const ds::DataSet& f = sdForm;
        const ds::Field& custo = campo(f, "FORM_CUSTO");
        const ds::Field& qt = campo(f, "FORM_QT");
        c.linha(0, 0, c.largura(), 0, 0.1);
        // y is the lowest of the four fields, so the client line goes below the tallest, which is
        // usually a wrapped name. A null cost or quantity prints empty and passes a null value.
        const double y = std::max(
            {c.rotulado(0, 1, 80, QStringLiteral("Solução:"), campo(f, "FORM_NOME").asString(), F9, {}, true),
             c.rotulado(82, 1, 40, QStringLiteral("Custo:"), custo.isNull() ? QString() : FormatarMoeda(0, custo.asFloat()),
                        F9, custo.isNull() ? QVariant() : QVariant(custo.asFloat())),
             c.rotulado(124, 1, 35, QStringLiteral("Tipo:"), TextoDoIndice(campo(f, "FORM_TIPO").value(), TextoTipForm),
                        F9),
             c.rotulado(160, 1, c.largura() - 160, QStringLiteral("Quant:"),
                        qt.isNull() ? QString() : FormatarFloat(QStringLiteral("0.00"), qt.asFloat()), F9,
                        qt.isNull() ? QVariant() : QVariant(qt.asFloat()))});
        c.rotulado(0, y + 0.5, c.largura(), QStringLiteral("Cliente:"), campo(f, "CLI_NOME").asString(), F8, {}, true);
    };
    // subLista is virtual, so it is called here rather than in the base constructor, where the
    // subclass would not yet exist.
    forms.partes = {subLista()};
    return def;
}

DocumentoRelatorio TdtmRptLstForm::gerar(const QVector<int>& vetForm)
{
    abrir(vetForm);
    return GeradorRelatorio::gerar(definicao());
}

TdtmRptLstForm_Prod::TdtmRptLstForm_Prod(fb::Connection& con)
    : TdtmRptLstForm(con, TituloRelatorio, TituloVisualizacao), sdRFP(con)
{
    // Only the command is set; composicao's abrir opens it per formulation.
    sdRFP.setCommandText(TdtmRptForm::SqlRFP);
}

std::shared_ptr<ListaDetalhe> TdtmRptLstForm_Prod::subLista()
{
    // Quantity prints in kilograms with two decimals, and proportion as a percentage with one
    // decimal.
    return composicao(sdRFP, QStringLiteral("Matéria-Prima"), [this] {
        const ds::DataSet& d = sdRFP;
        return QStringList{campo(d, "PROD_NOME").asString(),
                           FormatarFloat(QStringLiteral("0.00 Kg"), campo(d, "RELFORMPROD_QT").asFloat()),
                           FormatarFloat(QStringLiteral("0.0%"), campo(d, "RELFORMPROD_PROP").asFloat())};
    });
}

TdtmRptLstForm_Nutr::TdtmRptLstForm_Nutr(fb::Connection& con)
    : TdtmRptLstForm(con, TituloRelatorio, TituloVisualizacao), sdRFN(con)
{
    sdRFN.setCommandText(TdtmRptForm::SqlRFN);
}

std::shared_ptr<ListaDetalhe> TdtmRptLstForm_Nutr::subLista()
{
    return composicao(sdRFN, QStringLiteral("Nutriente"), [this] {
        const ds::DataSet& d = sdRFN;
        // Each nutrient's own unit fields choose how its quantity and proportion are written.
        const int unidAdub = campo(d, "NUTR_UNIDADUB").asInteger();
        const int unid = campo(d, "NUTR_UNID").asInteger();
        return QStringList{campo(d, "NUTR_NOME").asString(),
                           FormatarPeso(unidAdub, unidAdub, campo(d, "RELFORMNUTR_QT").asFloat()),
                           FormatarProp(unid, unid, campo(d, "RELFORMNUTR_PROP").asFloat())};
    });
}
