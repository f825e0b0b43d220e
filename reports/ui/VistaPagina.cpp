/*
 * A widget that draws one report page at a zoom percentage and sizes itself to the page. The page
 * is measured in millimetres and converted with the screen's logical DPI. Each change of page or
 * zoom resizes the widget to sizeHint and repaints it.
 */
#include "reports/ui/VistaPagina.h"

#include "reports/PintorPagina.h"

#include <QPainter>

#include <cmath>

VistaPagina::VistaPagina(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vistaPagina"));
}

double VistaPagina::pixelsPorMm() const
{
    return logicalDpiX() / 25.4;
}

void VistaPagina::setPagina(const PaginaRelatorio* pagina)
{
    m_pagina = pagina;
    resize(sizeHint());
    update();
}

void VistaPagina::setZoom(double percentual)
{
    m_zoom = percentual;
    resize(sizeHint());
    update();
}

QSize VistaPagina::sizeHint() const
{
    if (!m_pagina)
        return {};
    // At 96 logical dpi there are about 3.78 px per millimetre; a page 210 mm wide at 150 % then
    // gives 210 × 3.78 × 1.5 ≈ 1191 px.
    const double mm = pixelsPorMm() * m_zoom / 100;
    return QSize(static_cast<int>(std::lround(m_pagina->tamanho.width() * mm)),
                 static_cast<int>(std::lround(m_pagina->tamanho.height() * mm)));
}

void VistaPagina::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The widget is cleared to white even when no page is set.
    p.fillRect(rect(), Qt::white);
    if (!m_pagina)
        return;
    // Fonts are sized for the screen's resolution; the zoom scales the whole page.
    p.scale(m_zoom / 100, m_zoom / 100);
    PintorPagina::pintar(p, *m_pagina, pixelsPorMm());
}
