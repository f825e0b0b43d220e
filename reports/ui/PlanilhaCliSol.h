#pragma once

#include "reports/TdtmRptCliForm.h"

#include <QString>
#include <QVector>

class QFileDialog;
class QWidget;

// The main window's client solutions spreadsheets: the choice of the client
// and its formulations, the save dialog, the workbook.
class PlanilhaCliSol {
public:
    static inline const QString Caption = QStringLiteral("Planilha de Soluções do Cliente");
    static inline const QString CaptionDulmar = QStringLiteral("Planilha Dulmar de Soluções do Cliente");

    static void Exb(QWidget* parent = nullptr);
    static void Exb_Dulmar(QWidget* parent = nullptr);
    // The save dialog, then the workbook; Cancel does nothing.
    static void ExportExcel(TdtmRptCliForm::Layout layout, int Cli_Id, const QString& Cli_Nome,
                            const QVector<int>& vetForm_Id, QWidget* parent = nullptr);
    // The save dialog as ExportExcel shows it (not yet shown).
    static QFileDialog* dialogo(const QString& Cli_Nome, QWidget* parent);

private:
    static void exb(TdtmRptCliForm::Layout layout, const QString& caption, QWidget* parent);
};
