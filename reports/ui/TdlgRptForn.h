#pragma once

#include "reports/ui/TdlgRptPaginas.h"

#include <QVector>

class GradeSelecao;

// The choice of the supplier report with raw materials: suppliers, then
// raw-material groups.
class TdlgRptForn : public TdlgRptPaginas {
    Q_OBJECT

public:
    explicit TdlgRptForn(QWidget* parent = nullptr);

    static void Exb(QWidget* parent = nullptr);
    // The report straight away: every supplier (Forn_Id 0) or one, with its
    // raw materials when Prod is set.
    static void exbRelatorio(bool Prod, int Forn_Id);
    static void exbRelatorio_2(const QVector<int>& vetSelForn, const QVector<int>& vetSelGrpProd);

    QVector<int> vetSelForn;
    QVector<int> vetSelGrpProd;
    QWidget* tsForn;
    QWidget* tsGrpProd;
    GradeSelecao* grdForn;
    GradeSelecao* grdGrpProd;

protected:
    void coletar() override;
    void abrirPaginas() override;
};
