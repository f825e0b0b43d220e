/*
 * Builds a minimal .docx as a ZIP written with libarchive, holding three parts: the content-types
 * list, the package relationships, and the document body that documentoXml produces. documentoXml
 * takes the smallest left edge of all items as one margin for all four sides. It then writes each
 * LinhasTexto line as a paragraph, each text as a run reached by a tab to a stop at its printed
 * position. exportar writes the parts into the archive at the temporary path and reaches colocar
 * only when every libarchive call succeeded.
 */
#include "reports/ExportadorWord.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/backup/ArquivoTemporario.h"
#include "reports/LinhasTexto.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <cmath>
#include <memory>

namespace {

// 1440 twips per inch over 25.4 mm per inch, about 56.69 per mm: 10 mm gives 567.
constexpr double TwipsPorMm = 1440 / 25.4;

long twips(double mm)
{
    return std::lround(mm * TwipsPorMm);
}

// XML 1.0 holds no control characters, not even as references.
QString xml(const QString& texto)
{
    // toHtmlEscaped turns <, >, & and " into entities, so a text cannot end the element it sits
    // in.
    return TextoVisivel(texto).toHtmlEscaped();
}

const char* const TiposConteudo =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

const char* const Relacoes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// Frees the archive handle when exportar leaves, also when it throws.
struct LiberarArquivo {
    void operator()(archive* a) const { archive_write_free(a); }
};

}  // namespace

QByteArray ExportadorWord::documentoXml(const DocumentoRelatorio& doc)
{
    // The margin is the smallest left edge of any item on any page, whatever its kind, and never
    // below 0; with no items it stays 0. With items at 12 and 15 mm, the margin is 12 mm and the
    // second text gets a stop at twips(3) = 170.
    double margem = 0;
    bool primeiro = true;
    for (const PaginaRelatorio& p : doc.paginas)
        for (const ItemRelatorio& item : p.itens)
            if (primeiro || item.retangulo.left() < margem) {
                margem = std::max(0.0, item.retangulo.left());
                primeiro = false;
            }

    QString corpo;
    for (std::size_t n = 0; n < doc.paginas.size(); ++n) {
        if (n > 0)
            corpo += QStringLiteral(R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)");
        for (const LinhasTexto::Linha& linha : LinhasTexto::linhas(doc.paginas[n])) {
            QString tabs;
            QString runs;
            for (const ItemRelatorio* item : linha) {
                const QRectF& r = item->retangulo;
                QString tipo = QStringLiteral("left");
                double x = r.left();
                if (item->alinhamento & Qt::AlignRight) {
                    tipo = QStringLiteral("right");
                    x = r.right();
                } else if (item->alinhamento & Qt::AlignHCenter) {
                    tipo = QStringLiteral("center");
                    x = r.center().x();
                }
                // Stops count from the margin, because the section's left margin is that same
                // distance.
                const long pos = twips(x - margem);
                // A left text at the margin needs no tab; a right or centred text always gets its
                // stop, because its alignment comes from the stop's type.
                if (pos > 0 || tipo != QLatin1String("left")) {
                    tabs += QStringLiteral(R"(<w:tab w:val="%1" w:pos="%2"/>)").arg(tipo).arg(pos);
                    runs += QStringLiteral("<w:r><w:tab/></w:r>");
                }
                runs +=
                    QStringLiteral(
                        R"(<w:r><w:rPr><w:rFonts w:ascii="Liberation Sans" w:hAnsi="Liberation Sans" w:cs="Liberation Sans"/>%1<w:sz w:val="%2"/></w:rPr><w:t xml:space="preserve">%3</w:t></w:r>)")
                        .arg(item->fonte.negrito ? QStringLiteral("<w:b/>") : QString())
                        .arg(std::lround(item->fonte.pontos * 2))
                        .arg(xml(item->texto.simplified()));
            }
            // Each paragraph carries its own stops and zero spacing, so printed lines follow each
            // other without extra gaps.
            corpo += QStringLiteral(
                         R"(<w:p><w:pPr><w:tabs>%1</w:tabs><w:spacing w:before="0" w:after="0"/></w:pPr>%2</w:p>)")
                         .arg(tabs, runs);
        }
    }
    // The single section takes the first page's size, or 210 × 297 mm when there are no pages, and
    // is marked landscape when wider than tall.
    const QSizeF tamanho = doc.paginas.empty() ? QSizeF(210, 297) : doc.paginas.front().tamanho;
    const long m = twips(margem);
    corpo +=
        QStringLiteral(
            R"(<w:sectPr><w:pgSz w:w="%1" w:h="%2"%3/><w:pgMar w:top="%4" w:right="%4" w:bottom="%4" w:left="%4" w:header="0" w:footer="0" w:gutter="0"/></w:sectPr>)")
            .arg(twips(tamanho.width()))
            .arg(twips(tamanho.height()))
            .arg(tamanho.width() > tamanho.height() ? QStringLiteral(R"( w:orient="landscape")") : QString())
            .arg(m);
    return (QStringLiteral(
                R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)")
            + corpo + QStringLiteral("</w:body></w:document>"))
        .toUtf8();
}

void ExportadorWord::exportar(const DocumentoRelatorio& doc, const QString& arquivo)
{
    ArquivoTemporario gravacao(arquivo, ArquivoTemporario::Acesso::Documento);
    std::unique_ptr<archive, LiberarArquivo> zip(archive_write_new());
    // Builds the exception from libarchive's errno through gravacao; each failing step throws it.
    auto falha = [&] { return gravacao.falha(archive_errno(zip.get())); };
    if (archive_write_set_format_zip(zip.get()) != ARCHIVE_OK
        || archive_write_open_filename(zip.get(), QFile::encodeName(gravacao.caminho()).constData()) != ARCHIVE_OK)
        throw falha();
    const std::pair<const char*, QByteArray> partes[] = {
        {"[Content_Types].xml", QByteArray(TiposConteudo)},
        {"_rels/.rels", QByteArray(Relacoes)},
        {"word/document.xml", documentoXml(doc)},
    };
    // The parts are written in the order listed, content types first.
    for (const auto& [nome, dados] : partes) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entrada(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(entrada.get(), nome);
        archive_entry_set_size(entrada.get(), dados.size());
        archive_entry_set_filetype(entrada.get(), AE_IFREG);
        archive_entry_set_perm(entrada.get(), 0644);
        // archive_write_data returns the bytes it took; anything short of the whole part counts as
        // a failure.
        if (archive_write_header(zip.get(), entrada.get()) != ARCHIVE_OK
            || archive_write_data(zip.get(), dados.constData(), static_cast<size_t>(dados.size())) != dados.size())
            throw falha();
    }
    if (archive_write_close(zip.get()) != ARCHIVE_OK)
        throw falha();
    // The archive handle is freed before colocar, so nothing of it stays open when the file is put
    // in place.
    zip.reset();
    gravacao.colocar();
}
