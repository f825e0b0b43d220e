#pragma once

#include "reports/ItemRelatorio.h"

#include <QImage>
#include <QWidget>

class QPainter;

// A pie chart on screen, painted as the reports paint theirs (PintorPizza).
class GraficoPizza : public QWidget {
    Q_OBJECT

public:
    explicit GraficoPizza(DadosPizza dados, QWidget* parent = nullptr);

    const DadosPizza& dados() const { return m_dados; }
    // The chart at the widget's size on a white ground.
    QImage imagem() const;
    // The chart fitted in `area` of any device (`unidadesPorMm` of it in a millimetre).
    void desenhar(QPainter& p, const QRectF& area, double unidadesPorMm) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    DadosPizza m_dados;
};
