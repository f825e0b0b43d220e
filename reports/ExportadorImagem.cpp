/*
 * Renders each report page to a white picture at a given resolution with PintorPagina. Each
 * picture is written through ArquivoTemporario, which puts the file in place only after a complete
 * write. GIF goes through giflib, with a write callback onto the temporary file's device; the
 * other formats go through QImageWriter. Pages after the first get their number inserted before
 * the extension.
 */
#include "reports/ExportadorImagem.h"

#include "data/EUserException.h"
#include "data/backup/ArquivoTemporario.h"
#include "reports/PintorPagina.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImageWriter>
#include <QPainter>

#include <gif_lib.h>

#include <cmath>
#include <vector>

namespace {

// giflib's output callback: UserData is the device given to EGifOpen. It returns the bytes
// written, or -1 when the device fails.
int escreverGif(GifFileType* gif, const GifByteType* dados, int n)
{
    auto* saida = static_cast<QIODevice*>(gif->UserData);
    return static_cast<int>(saida->write(reinterpret_cast<const char*>(dados), n));
}

// A 256-colour picture; giflib writes the palette and the LZW data.
bool gravarGif(const QImage& pagina, QIODevice& saida)
{
    // The page is cut down to at most 256 colours with threshold dithering. The palette is then
    // padded with white to exactly 256 entries for the colour map.
    const QImage img = pagina.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AutoColor);
    std::vector<GifColorType> cores(256, GifColorType{255, 255, 255});
    const QList<QRgb> tabela = img.colorTable();
    for (int i = 0; i < tabela.size() && i < 256; ++i)
        cores[i] = GifColorType{static_cast<GifByteType>(qRed(tabela[i])), static_cast<GifByteType>(qGreen(tabela[i])),
                                static_cast<GifByteType>(qBlue(tabela[i]))};
    int erro = 0;
    GifFileType* gif = EGifOpen(&saida, escreverGif, &erro);
    if (!gif)
        return false;
    ColorMapObject* mapa = GifMakeMapObject(256, cores.data());
    // Eight bits of colour resolution, background index 0, and one full-size, non-interlaced frame
    // without a local palette. The loop stops at the first line that fails, but the map is freed
    // and the file closed either way.
    bool ok = mapa && EGifPutScreenDesc(gif, img.width(), img.height(), 8, 0, mapa) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < img.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(img.constScanLine(y)), img.width()) == GIF_OK;
    GifFreeMapObject(mapa);
    return EGifCloseFile(gif, &erro) == GIF_OK && ok;
}

}  // namespace

QString ExportadorImagem::arquivoDaPagina(const QString& arquivo, int pagina)
{
    if (pagina <= 1)
        return arquivo;
    const QFileInfo info(arquivo);
    const QString sufixo = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // "rel.png" and page 3 give "rel3.png"; a name without an extension, "rel", gives "rel3".
    return arquivo.left(arquivo.size() - sufixo.size()) + QString::number(pagina) + sufixo;
}

QImage ExportadorImagem::imagem(const PaginaRelatorio& pagina, double dpi)
{
    const double mm = dpi / 25.4;
    // At 150 dpi a millimetre is about 5.9 pixels, so a 210 mm wide page becomes 1240 pixels. The
    // resolution is also stored as 5906 dots per metre.
    QImage img(static_cast<int>(std::lround(pagina.tamanho.width() * mm)),
               static_cast<int>(std::lround(pagina.tamanho.height() * mm)), QImage::Format_RGB32);
    const int pontosPorMetro = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(pontosPorMetro);
    img.setDotsPerMeterY(pontosPorMetro);
    // Filled white first, since a new RGB32 image holds undefined pixels.
    img.fill(Qt::white);
    QPainter p(&img);
    PintorPagina::pintar(p, pagina, mm);
    return img;
}

void ExportadorImagem::gravar(const QImage& img, const QString& arquivo, const QString& formato)
{
    ArquivoTemporario saida(arquivo, ArquivoTemporario::Acesso::Documento);
    bool ok;
    if (formato.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
        ok = gravarGif(img, saida.dispositivo());
    } else {
        QImageWriter escritor(&saida.dispositivo(), formato.toLatin1());
        ok = escritor.write(img);
    }
    if (!ok)
        throw saida.falha();
    saida.colocar();
}

void ExportadorImagem::exportar(const DocumentoRelatorio& doc, const QString& arquivo, const QString& formato)
{
    for (std::size_t i = 0; i < doc.paginas.size(); ++i)
        gravar(imagem(doc.paginas[i]), arquivoDaPagina(arquivo, static_cast<int>(i) + 1), formato);
}
