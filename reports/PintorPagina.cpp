/*
 * Draws each item of a laid-out page with a QPainter, converting millimetre rectangles to device
 * units through the mm factor. The painter's state is saved first and restored at the end, so the
 * caller's settings come back unchanged. A text item with ready-made lines is drawn line by line
 * in equal slots. One without lines goes through a single drawText call that wraps as Qt does.
 */
#include "reports/PintorPagina.h"

#include "reports/PintorPizza.h"

#include <QPainter>

void PintorPagina::pintar(QPainter& p, const PaginaRelatorio& pagina, double mm)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scales position and size alike. With mm = 10, the rectangle (2, 3, 5, 1) becomes (20, 30,
    // 50, 10).
    auto px = [mm](const QRectF& r) { return QRectF(r.x() * mm, r.y() * mm, r.width() * mm, r.height() * mm); };
    for (const ItemRelatorio& item : pagina.itens) {
        switch (item.tipo) {
        case ItemRelatorio::Tipo::Texto: {
            p.setPen(item.cor);
            p.setFont(item.fonte.qfont());
            // With no ready-made lines, Qt aligns the text itself, and wraps it as well when
            // quebrar is set.
            if (item.linhas.isEmpty()) {
                int flags = static_cast<int>(item.alinhamento);
                if (item.quebrar)
                    flags |= Qt::TextWordWrap;
                p.drawText(px(item.retangulo), flags, item.texto);
                break;
            }
            // The layout fitted every line into the box with these very
            // measures: nothing to wrap or clip here.
            const double linha = item.retangulo.height() / item.linhas.size();
            // Only the horizontal alignment is kept, and each line is drawn from the top of its
            // own slot.
            const int flags = static_cast<int>(item.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop
                              | Qt::TextDontClip | Qt::TextSingleLine;
            for (int i = 0; i < item.linhas.size(); ++i) {
                const QRectF r(item.retangulo.x(), item.retangulo.y() + i * linha, item.retangulo.width(), linha);
                p.drawText(px(r), flags, item.linhas[i]);
            }
            break;
        }
        case ItemRelatorio::Tipo::Linha:
            p.setPen(QPen(item.cor, item.espessura * mm));
            // The line runs from the rectangle's top-left corner to its bottom-right corner, so
            // the rectangle carries both endpoints.
            p.drawLine(px(item.retangulo).topLeft(), px(item.retangulo).bottomRight());
            break;
        case ItemRelatorio::Tipo::Retangulo:
            // A thickness of zero or less draws no outline.
            if (item.espessura > 0)
                p.setPen(QPen(item.cor, item.espessura * mm));
            else
                p.setPen(Qt::NoPen);
            // An invalid fill colour means the rectangle is left unfilled.
            p.setBrush(item.preenchimento.isValid() ? QBrush(item.preenchimento) : QBrush(Qt::NoBrush));
            p.drawRect(px(item.retangulo));
            break;
        case ItemRelatorio::Tipo::Imagem:
            p.drawImage(px(item.retangulo), item.imagem);
            break;
        case ItemRelatorio::Tipo::Pizza:
            // The pie gets its rectangle already in device units, together with the factor for its
            // own millimetre measures.
            PintorPizza::pintar(p, px(item.retangulo), item.pizza, mm);
            break;
        }
    }
    p.restore();
}
