#include "reports/ExportacaoXlsx.h"

#include "data/EUserException.h"
#include "data/dataset/DataSet.h"
#include "reports/GravacaoSegura.h"
#include "reports/LivroXlsx.h"

#include <QFile>
#include <QLocale>

#include <xlsxwriter.h>

#include <memory>

namespace {

void escrever(lxw_worksheet* folha, int linha, int coluna, const QString& texto, lxw_format* formato = nullptr)
{
    worksheet_write_string(folha, linha, coluna, texto.toUtf8().constData(), formato);
}

}  // namespace

QString ExportacaoXlsx::textoNumero(double valor)
{
    static const QLocale ingles(QLocale::English, QLocale::UnitedStates);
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
    GravacaoSegura gravacao(arquivo);
    LivroXlsx livro(workbook_new(QFile::encodeName(gravacao.temporario()).constData()));
    if (!livro)
        throw EUserException(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(arquivo));
    lxw_worksheet* folha = workbook_add_worksheet(livro.get(), nullptr);
    lxw_format* negrito = workbook_add_format(livro.get());
    format_set_bold(negrito);

    QVector<int> campos;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        if (dataSet.field(i).visible())
            campos << i;

    escrever(folha, 0, 0, cabecalho, negrito);
    for (int c = 0; c < campos.size(); ++c) {
        const ds::Field& f = dataSet.field(campos[c]);
        escrever(folha, 1, c, f.displayLabel(), negrito);
        worksheet_set_column(folha, c, c, qBound(8, f.displayWidth() + 2, 60), nullptr);
    }
    for (int linha = 0; linha < dataSet.recordCount(); ++linha) {
        dataSet.readRow(linha, [&] {
            for (int c = 0; c < campos.size(); ++c) {
                const ds::Field& f = dataSet.field(campos[c]);
                if (f.isNull())
                    continue;
                const QString texto = f.isNumeric() ? textoNumero(f.asFloat()) : f.displayText();
                escrever(folha, linha + 2, c, texto);
            }
        });
    }
    const lxw_error erro = workbook_close(livro.release());
    if (erro != LXW_NO_ERROR)
        throw EUserException(GravacaoSegura::mensagemErro(arquivo, QString::fromUtf8(lxw_strerror(erro))));
    gravacao.confirmar();
}
