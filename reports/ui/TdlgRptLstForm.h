#pragma once

#include "reports/ui/TdlgRptForm.h"

// The choice of the formulations of the listing with raw materials.
class TdlgRptLstForm_Prod : public TdlgRptForm {
    Q_OBJECT

public:
    explicit TdlgRptLstForm_Prod(QWidget* parent = nullptr);
    static void Exb(QWidget* parent = nullptr);
    static void exbRelatorio(const QVector<int>& vetForm);
};

// The choice of the formulations of the listing with nutrients.
class TdlgRptLstForm_Nutr : public TdlgRptForm {
    Q_OBJECT

public:
    explicit TdlgRptLstForm_Nutr(QWidget* parent = nullptr);
    static void Exb(QWidget* parent = nullptr);
    static void exbRelatorio(const QVector<int>& vetForm);
};
