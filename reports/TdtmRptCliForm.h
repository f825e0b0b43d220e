#pragma once

#include "data/dataset/TNSimpleDataSet.h"

#include <QString>
#include <QVector>

namespace fb {
class Connection;
}

// The client solutions spreadsheet: the chosen formulations of one client
// against the client's raw materials they use, with costs and prices. Two
// layouts: the standard one and the extended one made for Dulmar, which
// adds status, code, price composition and the nutrient guarantees.
class TdtmRptCliForm {
public:
    enum class Layout { Padrao, Dulmar };

    explicit TdtmRptCliForm(fb::Connection& con);

    // Opens the lists on the client and the formulations (the nutrient
    // columns only when asked for). No formulation is an error the user can
    // correct, and so is a formulation of another client.
    void abrir(int cliId, const QVector<int>& vetForm, bool comNutrientes);
    void ExportExcel(int cliId, const QVector<int>& vetForm, const QString& arquivo);
    void ExportExcel_Dulmar(int cliId, const QVector<int>& vetForm, const QString& arquivo);
    void exportar(Layout layout, int cliId, const QVector<int>& vetForm, const QString& arquivo);

    // "Soluções do cliente - <name>.xlsx", the name without the characters a
    // file name may not hold.
    static QString nomeProposto(const QString& cliNome);
    // Where the workbook goes: a ".xls" name gets ".xlsx", the only format written.
    static QString arquivoXlsx(const QString& arquivo);
    // " and (<prefixo> in (1,2))"; empty for no identifiers.
    static QString clausula(const QString& prefixo, const QVector<int>& vetForm);

    // A raw material's cost in reais: a dollar cost at the current rate.
    static double CustoReal(double custo, int moeda);
    // The formulation's increment in dollars: a real increment at the
    // formulation's stored rate (none counts as 1).
    static double AcrescimoDolar(double acresc, int moeda, const QVariant& cotDolar, const QString& formNome);

    TNSimpleDataSet sdCli;
    TNSimpleDataSet sdForm;
    TNSimpleDataSet sdDimProd;
    TNSimpleDataSet sdDimNutr;
    TNSimpleDataSet sdRFP;
    TNSimpleDataSet sdRFN;

private:
    void abrirLista(TNSimpleDataSet& lista, const QString& sql, const QString& filtro, int cliId);
};
