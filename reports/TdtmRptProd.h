#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "reports/DefinicaoRelatorio.h"
#include "reports/PaginaRelatorio.h"

#include <QString>
#include <QVector>

namespace fb {
class Connection;
}

// The library report: the nutrient contents of the chosen raw materials in
// the chosen nutrients, with each raw material's supplier and cost in reais.
class TdtmRptProd {
public:
    static inline const QString Titulo = QStringLiteral("Composição Nutricional das Matérias-Primas");
    static inline const QString TituloVisualizador = QStringLiteral("Composição Nutricional das Matérias Primas");
    static inline const QString MsgSemMaterias =
        QStringLiteral("Para preparar a listagem, é necessário adicionar matérias-primas.");
    static inline const QString MsgSemNutrientes =
        QStringLiteral("Para preparar a listagem, é necessário adicionar nutrientes.");

    explicit TdtmRptProd(fb::Connection& con);

    void abrir(const QVector<int>& vetProd, const QVector<int>& vetNutr);
    DefinicaoRelatorio definicao();
    DocumentoRelatorio gerar(const QVector<int>& vetProd, const QVector<int>& vetNutr);

    static QString clausula(const QVector<int>& vetProd, const QVector<int>& vetNutr);
    // The raw materials' contents with their groups: with the supplier's
    // name for the library, or limited to the supplier in :Forn_Id.
    static QString sqlTeores(bool doFornecedor);
    // A landscape report with the common title band and this footer.
    static DefinicaoRelatorio paisagem(fb::Connection& con, const QString& titulo, const QString& rodape);

    TNSimpleDataSet sdRPN;
};
