#pragma once

#include "reports/ui/TdlgRptPaginas.h"

#include <QVector>

class TframeSelNutr;
class TframeSelProd;

// The choice of the library report: raw materials, then nutrients.
class TdlgRptProd : public TdlgRptPaginas {
    Q_OBJECT

public:
    explicit TdlgRptProd(QWidget* parent = nullptr);

    // Shows the dialog; on OK the report of the ticked raw materials and nutrients.
    static void Exb(QWidget* parent = nullptr);
    static void exbRelatorio(const QVector<int>& vetSelAlim, const QVector<int>& vetSelNutr);

    QVector<int> vetSelAlim;
    QVector<int> vetSelNutr;
    QWidget* tsProd;
    QWidget* tsNutr;
    TframeSelProd* frameSelProd;
    TframeSelNutr* frameSelNutr;

protected:
    void coletar() override;
    void abrirPaginas() override;
};
