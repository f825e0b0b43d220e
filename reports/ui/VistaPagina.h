#pragma once

#include "reports/PaginaRelatorio.h"

#include <QWidget>

// One page of a report drawn at a zoom: 100 % is the paper's real size on
// the screen.
class VistaPagina : public QWidget {
    Q_OBJECT

public:
    explicit VistaPagina(QWidget* parent = nullptr);

    void setPagina(const PaginaRelatorio* pagina);
    void setZoom(double percentual);
    double zoom() const { return m_zoom; }
    // Screen pixels per millimetre at 100 %.
    double pixelsPorMm() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const PaginaRelatorio* m_pagina = nullptr;
    double m_zoom = 100;
};
