/*
 * Lists the report export formats and derives from them the save dialog's filter string and a
 * lookup by device name or extension.
 */
#include "reports/TRecTipoArq.h"

#include <QStringList>

QString TRecTipoArq::AsFilter() const
{
    // For example: "Imagem PNG (*.png)|*.png".
    return filtroQt() + QStringLiteral("|*.") + ext;
}

const std::vector<TRecTipoArq>& TRecTipoArq::tipos()
{
    // The list is built once, on the first call, as a function-local static, so the pointers that
    // porNome returns stay valid.
    static const std::vector<TRecTipoArq> t{
        {QStringLiteral("Documento Adobe Acrobat"), QStringLiteral("pdf"), QStringLiteral("PDF")},
        {QStringLiteral("Documento do Microsoft Word"), QStringLiteral("docx"), QStringLiteral("DOC")},
        {QStringLiteral("Relatório em Microsoft Excel"), QStringLiteral("xlsx"), QStringLiteral("XLSReport")},
        {QStringLiteral("Planilha do Microsoft Excel"), QStringLiteral("xlsx"), QStringLiteral("XLSData")},
        {QStringLiteral("Imagem GIF"), QStringLiteral("gif"), QStringLiteral("GIF")},
        {QStringLiteral("Imagem JPEG"), QStringLiteral("jpg"), QStringLiteral("JPEG")},
        {QStringLiteral("Imagem PNG"), QStringLiteral("png"), QStringLiteral("PNG")},
        {QStringLiteral("Imagem BMP"), QStringLiteral("bmp"), QStringLiteral("BMP")},
        {QStringLiteral("Arquivo Texto"), QStringLiteral("txt"), QStringLiteral("TextFile")},
        {QStringLiteral("Relatório em Texto"), QStringLiteral("rpt"), QStringLiteral("ReportTextFile")},
    };
    return t;
}

QString TRecTipoArq::filtro()
{
    QStringList partes;
    for (const TRecTipoArq& t : tipos())
        partes << t.AsFilter();
    return partes.join(QLatin1Char('|'));
}

const TRecTipoArq* TRecTipoArq::porNome(const QString& nome)
{
    // Device names are searched across all entries first. Only then is the extension tried, and
    // since two entries share xlsx, "xlsx" finds the XLSReport entry.
    for (const TRecTipoArq& t : tipos())
        if (t.DeviceType.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    for (const TRecTipoArq& t : tipos())
        if (t.ext.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}
