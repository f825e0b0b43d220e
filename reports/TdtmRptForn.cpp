/*
 * Builds the supplier listing from two datasets: sdForn holds the suppliers, and sdRPN holds the
 * nutrient contents of one supplier's raw materials, read again for each supplier. abrir or
 * abrir_2 must run before definicao, because they set detProd and the filters of both queries.
 * gerar and gerar_2 do both steps and hand the definition to GeradorRelatorio. Each supplier
 * prints as a band of labelled fields, followed by its contents table only when detProd is set.
 */
#include "reports/TdtmRptForn.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/dataset/Field.h"
#include "reports/GeradorRelatorio.h"
#include "reports/MedidorTexto.h"
#include "reports/TabelaTeores.h"
#include "reports/TdtmRptProd.h"

#include <algorithm>

namespace {

// The empty pair of markers is where abrirFornecedores places its where clause, ahead of the order
// by.
const QString SqlForn = QStringLiteral("select * from Forn /*filtro_inicio*/ /*filtro_fim*/ order by Forn_RS");
const QString Inicio = QStringLiteral("/*filtro_inicio*/");
const QString Fim = QStringLiteral("/*filtro_fim*/");

}  // namespace

// Only sets the base commands; nothing is opened until abrir or abrir_2.
TdtmRptForn::TdtmRptForn(fb::Connection& con) : sdForn(con), sdRPN(con)
{
    sdForn.setCommandText(SqlForn);
    sdRPN.setCommandText(TdtmRptProd::sqlTeores(true));
}

void TdtmRptForn::abrirFornecedores(const QString& clausula)
{
    sdForn.close();
    // Always starts from SqlForn rather than the current text, so filters from earlier calls never
    // pile up.
    sdForn.setCommandText(SubstituirEntre(SqlForn, clausula, Inicio, Fim));
    sdForn.open();
}

void TdtmRptForn::filtrarMaterias(const QString& clausula)
{
    sdRPN.close();
    // The command is only changed here; the table part reopens sdRPN per supplier with :Forn_Id
    // bound.
    sdRPN.setCommandText(SubstituirEntre(TdtmRptProd::sqlTeores(true), clausula, Inicio, Fim));
}

void TdtmRptForn::abrir(bool Prod, int Forn_Id)
{
    detProd = Prod;
    // An empty clause clears any group filter a previous abrir_2 left. Forn_Id 7 gives " where
    // (Forn_Id = 7)", and 0 gives no where at all.
    filtrarMaterias(QString());
    abrirFornecedores(Forn_Id != 0 ? QStringLiteral(" where (Forn_Id = %1)").arg(Forn_Id) : QString());
}

void TdtmRptForn::abrir_2(const QVector<int>& vetForn, const QVector<int>& vetGrpProd)
{
    // Groups are checked first, so with both lists empty the user sees MsgSemGrupos.
    if (vetGrpProd.isEmpty())
        throw EUserException(MsgSemGrupos);
    if (vetForn.isEmpty())
        throw EUserException(MsgSemFornecedores);
    detProd = true;
    // sqlTeores(true) already ends in a where on Forn_Id, so the group filter must join it with
    // and.
    filtrarMaterias(QStringLiteral(" and ") + ClausulaIdentificadores(QStringLiteral("P.GrpProd_Id"), vetGrpProd));
    abrirFornecedores(QStringLiteral(" where ") + ClausulaIdentificadores(QStringLiteral("Forn_Id"), vetForn));
}

DefinicaoRelatorio TdtmRptForn::definicao()
{
    // Both title and footer come from titulo(), which follows the detProd set by abrir or abrir_2.
    DefinicaoRelatorio def = TdtmRptProd::paisagem(sdForn.connection(), titulo(), titulo());
    ListaDetalhe& forn = def.principal;
    forn.dados = &sdForn;
    // A supplier with its table on one page when they fit.
    GrupoRelatorio porForn;
    porForn.chave = [this] { return sdForn.fieldByName(QStringLiteral("FORN_ID")).value(); };
    porForn.manterJunto = true;
    forn.grupos.push_back(porForn);
    forn.detalhe = [this](ConstrutorBanda& c) {
        const FonteRelatorio f{10, false};
        // Line height of the 10-point font plus a 0.8 gap, the least a row of fields takes.
        const double linha = MedidorTexto::alturaLinha(f) + 0.8;
        const auto texto = [this](const char* campo) { return sdForn.fieldByName(QLatin1String(campo)).asString(); };
        struct Par {
            double x, largura;
            const char* rotulo;
            const char* campo;
        };
        const std::vector<std::vector<Par>> linhas{
            {{0, 130, "Fornecedor:", "FORN_RS"},
             {135, 62, "CNPJ:", "FORN_CNPJ"},
             {200, 84, "Inscrição Estadual:", "FORN_IE"}},
            {{0, 55, "Telefone:", "FORN_FONE"},
             {60, 55, "Fax:", "FORN_FAX"},
             {120, 82, "web-site:", "FORN_URL"},
             {205, 79, "e-mail:", "FORN_EMAIL"}},
            {{0, 150, "Endereço:", "FORN_END"}, {155, 129, "Bairro:", "FORN_BAIRRO"}},
            {{0, 45, "CEP:", "FORN_CEP"}, {50, 115, "Cidade:", "FORN_CIDADE"}, {170, 40, "Estado:", "FORN_UF"}},
        };
        // Rows start at 2, below the rule drawn at 0.
        double y = 2;
        c.linha(0, 0, c.largura(), 0);
        // Each line below the tallest text of the one before: long values wrap.
        for (const auto& pares : linhas) {
            // The row's bottom is the lowest of its fields plus 0.8, never less than one line. For
            // example, at y 2 a wrapped value ending at 15 moves the next row to 15.8.
            double fundo = y + linha;
            for (const Par& p : pares)
                fundo = std::max(fundo, c.rotulado(p.x, y, p.largura, QString::fromUtf8(p.rotulo), texto(p.campo), f,
                                                   {}, true)
                                            + 0.8);
            y = fundo;
        }
        // Observations come last at full width, so however far they wrap nothing is drawn under
        // them.
        c.rotulado(0, y, c.largura(), QStringLiteral("Observações:"), texto("FORN_OBS"), f, {}, true);
        // Adds 3 below whatever the band reached, as a gap before the table or the next supplier.
        c.alturaMinima(c.altura() + 3);
    };
    if (detProd)
        forn.partes.push_back(ParteTabela{[this] {
            // Runs once per supplier while sdForn stands on it, binding that supplier's id to
            // :Forn_Id.
            sdRPN.reabrir({{QStringLiteral("Forn_Id"), sdForn.fieldByName(QStringLiteral("FORN_ID")).value()}});
            TabelaCruzada t = TabelaTeores::montar(sdRPN, {"RELPRODNUTR_QT", "PROD_CUSTO", "PROD_MOEDA"});
            t.entidade = QStringLiteral("Fornecedor: ") + sdForn.fieldByName(QStringLiteral("FORN_RS")).asString();
            return t;
        }});
    return def;
}

DocumentoRelatorio TdtmRptForn::gerar(bool Prod, int Forn_Id)
{
    abrir(Prod, Forn_Id);
    return GeradorRelatorio::gerar(definicao());
}

DocumentoRelatorio TdtmRptForn::gerar_2(const QVector<int>& vetForn, const QVector<int>& vetGrpProd)
{
    abrir_2(vetForn, vetGrpProd);
    return GeradorRelatorio::gerar(definicao());
}
