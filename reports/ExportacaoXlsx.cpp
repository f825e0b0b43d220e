/*
 * Writes a dataset's visible fields to a one-sheet workbook through GravarLivroXlsx. Row 0 holds
 * the heading in bold and row 1 the bold field captions. The records follow from row 2 on, in
 * record order.
 */
#include "reports/ExportacaoXlsx.h"

#include "data/dataset/DataSet.h"
#include "reports/LivroXlsx.h"

#include <QLocale>

#include <xlsxwriter.h>

namespace {

void escrever(lxw_worksheet* folha, int linha, int coluna, const QString& texto, lxw_format* formato = nullptr)
{
    worksheet_write_string(folha, linha, coluna, texto.toUtf8().constData(), formato);
}

}  // namespace

QString ExportacaoXlsx::textoNumero(double valor)
{
    static const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    // Nine decimals in the English locale, then trailing zeros and a bare point are cut. 1234.5
    // gives "1,234.500000000" and then "1,234.5". A tiny negative such as -1e-10 gives
    // "-0.000000000", shrinks to "-0" and is returned as "0".
    QString t = ingles.toString(valor, 'f', 9);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

void ExportacaoXlsx::exportar(const ds::DataSet& dataSet, const QString& arquivo, const QString& cabecalho)
{
    GravarLivroXlsx(arquivo, QString(), [&](lxw_workbook* livro, lxw_worksheet* folha) {
        lxw_format* negrito = workbook_add_format(livro);
        format_set_bold(negrito);

        QVector<int> campos;
        for (int i = 0; i < dataSet.fieldCount(); ++i)
            if (dataSet.field(i).visible())
                campos << i;

        escrever(folha, 0, 0, cabecalho, negrito);
        for (int c = 0; c < campos.size(); ++c) {
            const ds::Field& f = dataSet.field(campos[c]);
            escrever(folha, 1, c, f.displayLabel(), negrito);
            // Each column's width is the field's display width plus two, kept between 8 and 60.
            worksheet_set_column(folha, c, c, qBound(8, f.displayWidth() + 2, 60), nullptr);
        }
        for (int linha = 0; linha < dataSet.recordCount(); ++linha) {
            dataSet.readRow(linha, [&] {
                for (int c = 0; c < campos.size(); ++c) {
                    const ds::Field& f = dataSet.field(campos[c]);
                    // A null value leaves its cell empty; numbers are still written as strings,
                    // not as spreadsheet numbers.
                    if (f.isNull())
                        continue;
                    const QString texto = f.isNumeric() ? textoNumero(f.asFloat()) : f.displayText();
                    escrever(folha, linha + 2, c, texto);
                }
            });
        }
    });
}
