#pragma once

#include "reports/ExportacaoRelatorio.h"
#include "reports/PaginaRelatorio.h"
#include "reports/TRecTipoArq.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// What an outside program printed and how it ended.
struct Processo {
    int codigo = -1;
    QString saida;
};

inline Processo executar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// A report written to a PDF and read back by pdftotext, page by page, in
// its layout; empty when pdftotext fails.
inline QStringList paginasDoPdf(const DocumentoRelatorio& doc, const QString& pdf)
{
    ExportacaoRelatorio::exportar(doc, pdf, TRecTipoArq::tipos().at(0));
    const Processo texto = executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (texto.codigo != 0)
        return {};
    QStringList paginas = texto.saida.split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// The lines of a page text that hold every one of the pieces, in that order.
inline QStringList linhasCom(const QString& texto, const QStringList& pecas)
{
    QStringList achadas;
    for (const QString& l : texto.split(QLatin1Char('\n'))) {
        qsizetype de = 0;
        bool todas = true;
        for (const QString& p : pecas) {
            de = l.indexOf(p, de);
            if (de < 0) {
                todas = false;
                break;
            }
            de += p.size();
        }
        if (todas)
            achadas << l;
    }
    return achadas;
}
