/*
 * Writes a client-formulation worksheet through libxlsxwriter from the data module's open
 * datasets. The constructor maps each product id and nutrient id to its offset among the product
 * or nutrient columns. padrao and dulmar are two layouts built the same way: title rows, a row of
 * group bars, column headings, then one row per formulation of sdForm. For each formulation row,
 * quantidades and garantias reopen the per-formulation datasets with that row's FORM_ID and drop
 * each value into its mapped column. Every format comes from formato and is added to the workbook,
 * which owns it.
 */
#include "reports/PlanilhaCliForm.h"

#include "data/Formatacao.h"
#include "data/dataset/Field.h"
#include "reports/TdtmRptCliForm.h"

#include <algorithm>

namespace {

const char* const MoedaReal = "\"R$ \"#,##0.00";
const char* const MoedaDolar = "\"US$ \"#,##0.00";
// Excel percent formats multiply by 100 when displaying, so a stored percentage must be scaled
// down first (dulmar passes 0.01 to numero for the margin).
const char* const Percentual = "0.00%";

// Comment lines are separated by CR LF.
QString linhas(std::initializer_list<const char*> l)
{
    QStringList t;
    for (const char* s : l)
        t << QString::fromUtf8(s);
    return t.join(QStringLiteral("\r\n"));
}

lxw_color_t rgb(const QColor& c)
{
    // QColor::rgb packs alpha into the top byte (0xAARRGGBB) and lxw_color_t takes 0xRRGGBB, so
    // the alpha is masked off: opaque white 0xFFFFFFFF becomes 0xFFFFFF.
    return static_cast<lxw_color_t>(c.rgb() & 0xFFFFFF);
}

const ds::Field& campo(const ds::DataSet& d, const char* nome)
{
    return d.fieldByName(QLatin1String(nome));
}

}  // namespace

PlanilhaCliForm::PlanilhaCliForm(TdtmRptCliForm& dtm, lxw_workbook* livro, lxw_worksheet* folha)
    : m_dtm(dtm), m_livro(livro), m_folha(folha)
{
    // Maps each key value to its row index, and that index becomes the column offset. An inactive
    // dataset leaves the map empty. With duplicate keys QHash::insert replaces the entry, so the
    // later row wins.
    const auto indexar = [](const ds::DataSet& d, const char* chave, QHash<int, int>& colunas) {
        if (!d.active())
            return;
        for (int i = 0; i < d.recordCount(); ++i)
            d.readRow(i, [&] { colunas.insert(campo(d, chave).asInteger(), i); });
    };
    // Columns follow the dataset's row order, as the heading loops in padrao and dulmar do: the
    // product read at row i goes to column first-product + i.
    indexar(m_dtm.sdDimProd, "PROD_ID", m_colProd);
    indexar(m_dtm.sdDimNutr, "NUTR_ID", m_colNutr);
}

lxw_format* PlanilhaCliForm::formato(const Estilo& e)
{
    // A new format is created on every call, including for identical styles.
    lxw_format* f = workbook_add_format(m_livro);
    // A size of 0 keeps the workbook's default font size.
    if (e.pontos > 0)
        format_set_font_size(f, e.pontos);
    if (e.negrito)
        format_set_bold(f);
    if (e.centro)
        format_set_align(f, LXW_ALIGN_CENTER);
    // Every format is vertically centred, whatever the style asks.
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (e.quebrar)
        format_set_text_wrap(f);
    // bordas is a bit mask of Borda flags, and Todas (15) sets all four thin borders.
    if (e.bordas & Cima)
        format_set_top(f, LXW_BORDER_THIN);
    if (e.bordas & Baixo)
        format_set_bottom(f, LXW_BORDER_THIN);
    if (e.bordas & Esquerda)
        format_set_left(f, LXW_BORDER_THIN);
    if (e.bordas & Direita)
        format_set_right(f, LXW_BORDER_THIN);
    // A default-constructed QColor is invalid, so an empty {} in a style means no fill or no font
    // colour.
    if (e.fundo.isValid())
        format_set_bg_color(f, rgb(e.fundo));
    if (e.fonte.isValid())
        format_set_font_color(f, rgb(e.fonte));
    // A null numero keeps the cell's General number format.
    if (e.numero)
        format_set_num_format(f, e.numero);
    return f;
}

void PlanilhaCliForm::texto(int l, int c, const QString& t, lxw_format* f)
{
    // libxlsxwriter takes UTF-8 C strings, so the text is converted here and is only used during
    // the call.
    worksheet_write_string(m_folha, static_cast<lxw_row_t>(l), static_cast<lxw_col_t>(c), t.toUtf8().constData(), f);
}

void PlanilhaCliForm::mesclar(int l1, int c1, int l2, int c2, const QString& t, lxw_format* f)
{
    // dulmar asks for a one-cell range (row 3, column 0). That case is written as a plain cell in
    // the same format instead of a merge.
    if (l1 == l2 && c1 == c2) {
        texto(l1, c1, t, f);
        return;
    }
    worksheet_merge_range(m_folha, static_cast<lxw_row_t>(l1), static_cast<lxw_col_t>(c1), static_cast<lxw_row_t>(l2),
                          static_cast<lxw_col_t>(c2), t.toUtf8().constData(), f);
}

// fator scales the stored value before writing. For example, FORM_PRODS_MARGEM 12.5 × 0.01 =
// 0.125, which the 0.00% format shows as 12.50%.
void PlanilhaCliForm::numero(int l, int c, const ds::DataSet& d, const char* nome, lxw_format* f, double fator)
{
    const ds::Field& v = campo(d, nome);
    // A null field still gets a blank cell in the format, so its borders and fill match the filled
    // cells around it.
    if (v.isNull())
        worksheet_write_blank(m_folha, static_cast<lxw_row_t>(l), static_cast<lxw_col_t>(c), f);
    else
        worksheet_write_number(m_folha, static_cast<lxw_row_t>(l), static_cast<lxw_col_t>(c), v.asFloat() * fator, f);
}

void PlanilhaCliForm::comentario(int l, int c, const QString& t)
{
    // The note is attached to the cell; multi-line text comes from linhas, which joins lines with
    // CR LF.
    worksheet_write_comment(m_folha, static_cast<lxw_row_t>(l), static_cast<lxw_col_t>(c), t.toUtf8().constData());
}

void PlanilhaCliForm::largura(int c1, int c2, double pixels)
{
    // The column range is inclusive, the pixel count is truncated to an integer, and no format is
    // applied to the columns.
    worksheet_set_column_pixels(m_folha, static_cast<lxw_col_t>(c1), static_cast<lxw_col_t>(c2),
                                static_cast<uint32_t>(pixels), nullptr);
}

void PlanilhaCliForm::titulos(const QString& titulo, lxw_format* fTitulo, lxw_format* fCliente, lxw_format* fDescricao)
{
    const ds::DataSet& cli = m_dtm.sdCli;
    // With ColunasTitulo 12, the three rows are merged over columns 0 to 11. Client name and
    // CLI_RS come from sdCli's current row.
    const int ultima = ColunasTitulo - 1;
    mesclar(0, 0, 0, ultima, titulo, fTitulo);
    mesclar(1, 0, 1, ultima, QStringLiteral("Cliente / Grupo de Soluções: ") + campo(cli, "CLI_NOME").asString(),
            fCliente);
    mesclar(2, 0, 2, ultima, QStringLiteral("Descrição: ") + campo(cli, "CLI_RS").asString(), fDescricao);
}

int PlanilhaCliForm::quantidades(int linha, int coluna0, lxw_format* f)
{
    TNSimpleDataSet& rfp = m_dtm.sdRFP;
    // The Form_Id parameter is read from sdForm's current row, so this must run inside
    // forms.readRow for the formulation being written.
    rfp.reabrir({{QStringLiteral("Form_Id"), campo(m_dtm.sdForm, "FORM_ID").value()}});
    // The product columns are offsets 0 to size-1 of m_colProd, so the last one is size minus one.
    const int ultima = static_cast<int>(m_colProd.size()) - 1;
    int comprimento = 0;
    for (int i = 0; i < rfp.recordCount(); ++i) {
        rfp.readRow(i, [&] {
            const int c = m_colProd.value(campo(rfp, "PROD_ID").asInteger(), -1);
            // A product id with no column in sdDimProd is skipped.
            if (c < 0)
                return;
            const double qt = campo(rfp, "RELFORMPROD_QT").asFloat();
            worksheet_write_number(m_folha, static_cast<lxw_row_t>(linha), static_cast<lxw_col_t>(coluna0 + c), qt, f);
            // Only the last column's quantity is measured, as the length of its default number
            // text: 1250.5 gives "1250.5", length 6. The result is 0 when the formulation lacks
            // that product.
            if (c == ultima)
                comprimento = static_cast<int>(QString::number(qt).size());
        });
    }
    return comprimento;
}

void PlanilhaCliForm::garantias(int linha, int coluna0, lxw_format* normal, lxw_format* negrito)
{
    TNSimpleDataSet& rfn = m_dtm.sdRFN;
    // Reopened with the current formulation's FORM_ID, exactly like sdRFP in quantidades, so it
    // has the same call-order requirement.
    rfn.reabrir({{QStringLiteral("Form_Id"), campo(m_dtm.sdForm, "FORM_ID").value()}});
    for (int i = 0; i < rfn.recordCount(); ++i) {
        rfn.readRow(i, [&] {
            const int c = m_colNutr.value(campo(rfn, "NUTR_ID").asInteger(), -1);
            if (c < 0)
                return;
            // A level counts as guaranteed, and is shown in bold, when its restriction flag is on
            // and its minimum is above zero.
            const bool garantida = FlagLigado(campo(rfn, "RELFORMNUTR_RESTR").value())
                                   && VarToFloat0(campo(rfn, "RELFORMNUTR_MIN").value()) > 0;
            numero(linha, coluna0 + c, rfn, "RELFORMNUTR_PROP", garantida ? negrito : normal);
        });
    }
}

// Layout: rows 0–2 are titles, row 3 holds the group bars, row 4 the headings, and each
// formulation takes one row from 5 on. Column 0 holds the name, 1 the cost, 2 the price, and the
// products start at column 3.
void PlanilhaCliForm::padrao()
{
    const QColor grupo(226, 107, 10);
    const QColor cabecalho(250, 191, 143);
    const QColor cabProd(252, 213, 180);
    lxw_format* fTitulo = formato({16, false, true, false, Cima | Esquerda | Direita, {}, {}, nullptr});
    lxw_format* fCliente = formato({12, false, true, false, Esquerda | Direita, {}, {}, nullptr});
    lxw_format* fDescricao = formato({12, false, true, false, Esquerda | Direita | Baixo, {}, {}, nullptr});
    lxw_format* fGrupo = formato({0, false, false, false, Todas, grupo, {}, nullptr});
    lxw_format* fIngrediente = formato({0, true, true, false, Todas, grupo, {}, nullptr});
    lxw_format* fCab = formato({0, true, false, false, Todas, cabecalho, {}, nullptr});
    lxw_format* fCabProd = formato({0, true, false, false, Todas, cabProd, {}, nullptr});
    lxw_format* fNome = formato({0, false, false, false, Todas, cabecalho, {}, nullptr});
    lxw_format* fMoeda = formato({0, false, false, false, Todas, {}, {}, MoedaReal});
    lxw_format* fCelula = formato({0, false, false, false, Todas, {}, {}, nullptr});

    titulos(QStringLiteral("Relatório de Fórmulas do Cliente"), fTitulo, fCliente, fDescricao);

    constexpr int PrimeiraProd = 3;
    const ds::DataSet& prods = m_dtm.sdDimProd;
    const int nProd = prods.recordCount();
    mesclar(3, 0, 3, 2, QString(), fGrupo);
    // std::max keeps the Ingrediente bar at least one column wide. With no products, the range
    // 3..3 is a single cell and is written through mesclar's one-cell path.
    mesclar(3, PrimeiraProd, 3, PrimeiraProd + std::max(1, nProd) - 1, QStringLiteral("Ingrediente"), fIngrediente);

    texto(4, 0, QStringLiteral("Fórmula"), fCab);
    texto(4, 1, QStringLiteral("Custo"), fCab);
    texto(4, 2, QStringLiteral("Preço de Venda"), fCab);
    largura(0, 0, 150);
    largura(1, 1, 75);
    largura(2, 2, 110);
    int comprimentoUltima = 0;
    for (int i = 0; i < nProd; ++i)
        prods.readRow(i, [&] {
            const QString nome = campo(prods, "PROD_NOME").asString();
            texto(4, PrimeiraProd + i, nome, fCabProd);
            // Each name overwrites the value, so after the loop it holds the length of the last
            // product's name, the heading of the last column.
            comprimentoUltima = static_cast<int>(nome.size());
        });

    const ds::DataSet& forms = m_dtm.sdForm;
    for (int f = 0; f < forms.recordCount(); ++f) {
        const int linha = 5 + f;
        forms.readRow(f, [&] {
            texto(linha, 0, campo(forms, "FORM_NOME").asString(), fNome);
            numero(linha, 1, forms, "FORM_CUSTO", fMoeda);
            numero(linha, 2, forms, "FORM_PRECO", fMoeda);
            // Every product cell is first written blank with borders; quantidades then overwrites
            // the cells that have a quantity. The blanks must come first, or a later blank write
            // would replace those numbers.
            for (int c = 0; c < nProd; ++c)
                worksheet_write_blank(m_folha, static_cast<lxw_row_t>(linha), static_cast<lxw_col_t>(PrimeiraProd + c),
                                      fCelula);
            // Keeps the longest text seen in the last column, across the heading and every
            // formulation's quantity.
            comprimentoUltima = std::max(comprimentoUltima, quantidades(linha, PrimeiraProd, fCelula));
        });
    }
    // The last raw-material column fits its longest text (bold heading a little wider).
    if (nProd > 0)
        worksheet_set_column(m_folha, static_cast<lxw_col_t>(PrimeiraProd + nProd - 1),
                             static_cast<lxw_col_t>(PrimeiraProd + nProd - 1), comprimentoUltima * 1.1 + 2, nullptr);
}

// Layout: rows 0–2 are titles and row 3 holds the group bars. The fixed columns and nutrient
// headings are merged over rows 4–5, while each product column has its name in row 4 and its base
// cost in row 5. Formulations start at row 6. Columns 0–6 are fixed, then come the products, then
// the nutrients.
void PlanilhaCliForm::dulmar()
{
    const QColor grupo(36, 64, 98);
    const QColor cabecalho(235, 241, 222);
    const QColor cabProd(216, 228, 188);
    const QColor custoProd(196, 215, 155);
    lxw_format* fTitulo = formato({16, false, false, false, 0, {}, {}, nullptr});
    lxw_format* fSubtitulo = formato({12, false, false, false, 0, {}, {}, nullptr});
    lxw_format* fGrupo = formato({0, true, true, false, Todas, grupo, Qt::white, nullptr});
    lxw_format* fCab = formato({0, true, true, false, Todas, cabecalho, {}, nullptr});
    lxw_format* fCabQuebra = formato({0, true, true, true, Todas, cabecalho, {}, nullptr});
    lxw_format* fCabProd = formato({0, true, true, true, Todas, cabProd, {}, nullptr});
    lxw_format* fCustoProd = formato({0, true, true, false, Todas, custoProd, {}, MoedaReal});
    lxw_format* fDadoCab = formato({0, false, false, false, Todas, cabecalho, {}, nullptr});
    lxw_format* fReal = formato({0, false, false, false, Todas, {}, {}, MoedaReal});
    lxw_format* fDolar = formato({0, false, false, false, Todas, {}, {}, MoedaDolar});
    lxw_format* fPerc = formato({0, false, false, false, Todas, {}, {}, Percentual});
    lxw_format* fCelula = formato({0, false, false, false, Todas, {}, {}, nullptr});
    // Ordinary nutrient levels reuse the plain header-fill format; only guaranteed ones get the
    // bold variant.
    lxw_format* fNutr = fDadoCab;
    lxw_format* fNutrNegrito = formato({0, true, false, false, Todas, cabecalho, {}, nullptr});

    titulos(QStringLiteral("Relatório Dulmar de Fórmulas do Cliente"), fTitulo, fSubtitulo, fSubtitulo);

    const ds::DataSet& prods = m_dtm.sdDimProd;
    const ds::DataSet& nutrs = m_dtm.sdDimNutr;
    const int nProd = prods.recordCount();
    const int nNutr = nutrs.recordCount();
    constexpr int PrimeiraProd = 7;
    // Reserves at least one column for INGREDIENTES even with no products. With 4 products the
    // nutrients start at column 7 + 4 = 11.
    const int primeiraNutr = PrimeiraProd + std::max(1, nProd);

    // A single cell, so mesclar writes it as plain text.
    mesclar(3, 0, 3, 0, QStringLiteral("FECHAMENTO"), fGrupo);
    mesclar(3, 1, 3, 2, QStringLiteral("PRODUTOS"), fGrupo);
    mesclar(3, 3, 3, 6, QStringLiteral("COMPOSIÇÃO PREÇO"), fGrupo);
    mesclar(3, PrimeiraProd, 3, primeiraNutr - 1, QStringLiteral("INGREDIENTES"), fGrupo);
    mesclar(3, primeiraNutr, 3, primeiraNutr + std::max(1, nNutr) - 1, QStringLiteral("GARANTIAS"), fGrupo);

    // Row 4 is made 50 pixels tall so the wrapped headings fit.
    worksheet_set_row_pixels(m_folha, 4, 50, nullptr);
    struct Cabecalho {
        const char* texto;
        int pixels;
        bool quebrar;
        QString comentario;
    };
    // The table has one entry for each of the seven fixed columns 0–6. The loop below reads
    // PrimeiraProd entries, so the count must match PrimeiraProd.
    const Cabecalho cabecalhos[] = {
        {"Otimização", 104, false, {}},
        {"Código", 89, false, {}},
        {"Fórmula", 192, false, {}},
        {"Custo", 89, false,
         linhas({"Custo da Fórmula (R$)", "Varia conforme o tipo de formulação:", "- Adubação: Custo Total da Adubação",
                 "- Fórmula: Custo por Tonelada"})},
        {"Acréscimo (US$)", 89, true, linhas({"Acréscimo (US$) nas matérias-primas definido na Fórmula"})},
        {"Margem (%)", 89, false, linhas({"Margem (%) nas matérias-primas definida na Fórmula"})},
        {"Preço de Venda", 89, true,
         // The price is the raw materials' prices per tonne weighted by their
         // shares, so it is per tonne for a fertilisation too.
         linhas({"Preço da Fórmula (R$)", "Por tonelada nos dois tipos de formulação:",
                 "- Adubação: Preço por Tonelada da mistura", "- Fórmula: Preço por Tonelada"})},
    };
    for (int c = 0; c < PrimeiraProd; ++c) {
        const Cabecalho& h = cabecalhos[c];
        // Each fixed heading spans rows 4 and 5; entries marked quebrar wrap.
        mesclar(4, c, 5, c, QString::fromUtf8(h.texto), h.quebrar ? fCabQuebra : fCab);
        largura(c, c, h.pixels);
        if (!h.comentario.isEmpty())
            comentario(4, c, h.comentario);
    }
    for (int i = 0; i < nProd; ++i)
        prods.readRow(i, [&] {
            const int c = PrimeiraProd + i;
            texto(4, c, campo(prods, "PROD_NOME").asString(), fCabProd);
            const ds::Field& custo = campo(prods, "RELCLIPROD_CUSTO");
            // A null base cost gets a blank costed cell. Otherwise CustoReal converts it to reais
            // according to RELCLIPROD_MOEDA.
            if (custo.isNull())
                worksheet_write_blank(m_folha, 5, static_cast<lxw_col_t>(c), fCustoProd);
            else
                worksheet_write_number(
                    m_folha, 5, static_cast<lxw_col_t>(c),
                    TdtmRptCliForm::CustoReal(custo.asFloat(), campo(prods, "RELCLIPROD_MOEDA").asInteger()),
                    fCustoProd);
            largura(c, c, 89);
        });
    // The note goes only on the first product's cost cell, and only when there is at least one
    // product.
    if (nProd > 0)
        comentario(5, PrimeiraProd,
                   linhas({"Custo base no Cliente (R$).",
                           "Pode variar nas Formulações, se não estiverem atualizadas com o Cliente."}));
    for (int i = 0; i < nNutr; ++i)
        nutrs.readRow(i, [&] {
            const int c = primeiraNutr + i;
            // The heading reads "name (unit)", with the unit text looked up in NomeProp by the
            // NUTR_UNID code.
            const QString unidade = NomeProp.value(campo(nutrs, "NUTR_UNID").asInteger());
            mesclar(4, c, 5, c,
                    campo(nutrs, "NUTR_NOME").asString() + QStringLiteral(" (") + unidade + QLatin1Char(')'),
                    fCabQuebra);
            largura(c, c, 76);
        });

    const ds::DataSet& forms = m_dtm.sdForm;
    for (int f = 0; f < forms.recordCount(); ++f) {
        const int linha = 6 + f;
        forms.readRow(f, [&] {
            texto(linha, 0, TextoDoIndice(campo(forms, "FORM_OTIMIZSTATUS").value(), TextoOtimizStatus), fDadoCab);
            texto(linha, 1, campo(forms, "FORM_COD").asString(), fDadoCab);
            texto(linha, 2, campo(forms, "FORM_NOME").asString(), fDadoCab);
            numero(linha, 3, forms, "FORM_CUSTO", fReal);
            const ds::Field& acresc = campo(forms, "FORM_PRODS_ACRESC");
            // A null increment gets a blank dollar cell; otherwise AcrescimoDolar converts it
            // using the formulation's currency code and dollar rate.
            if (acresc.isNull())
                worksheet_write_blank(m_folha, static_cast<lxw_row_t>(linha), 4, fDolar);
            else
                worksheet_write_number(m_folha, static_cast<lxw_row_t>(linha), 4,
                                       TdtmRptCliForm::AcrescimoDolar(
                                           acresc.asFloat(), campo(forms, "FORM_PRODS_MOEDA").asInteger(),
                                           campo(forms, "FORM_COTDOLAR").value(), campo(forms, "FORM_NOME").asString()),
                                       fDolar);
            numero(linha, 5, forms, "FORM_PRODS_MARGEM", fPerc, 0.01);
            numero(linha, 6, forms, "FORM_PRECO", fReal);
            for (int c = 0; c < nProd; ++c)
                worksheet_write_blank(m_folha, static_cast<lxw_row_t>(linha), static_cast<lxw_col_t>(PrimeiraProd + c),
                                      fCelula);
            // The note on inclusion units is attached once, to the first formulation's first
            // product cell.
            if (f == 0 && nProd > 0)
                comentario(linha, PrimeiraProd,
                           linhas({"Inclusão dos Ingredientes:", "- Adubação: (kg)", "- Formulação: (kg/ton)"}));
            // The returned length is not needed here, because the product columns keep their fixed
            // 89-pixel widths.
            quantidades(linha, PrimeiraProd, fCelula);
            // Blanks are written before garantias so that nutrients without a level still show
            // borders and fill; garantias overwrites the rest.
            for (int c = 0; c < nNutr; ++c)
                worksheet_write_blank(m_folha, static_cast<lxw_row_t>(linha), static_cast<lxw_col_t>(primeiraNutr + c),
                                      fNutr);
            garantias(linha, primeiraNutr, fNutr, fNutrNegrito);
        });
    }
}
