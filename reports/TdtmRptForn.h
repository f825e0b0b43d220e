#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "reports/DefinicaoRelatorio.h"
#include "reports/PaginaRelatorio.h"

#include <QString>
#include <QVector>

namespace fb {
class Connection;
}

// The suppliers' data, each followed, when asked for, by the nutrient
// contents of its raw materials.
class TdtmRptForn {
public:
    static inline const QString TituloForn = QStringLiteral("Listagem de Fornecedores");
    static inline const QString TituloFornProd = QStringLiteral("Listagem de Fornecedores e Matérias-Primas");
    static inline const QString MsgSemGrupos =
        QStringLiteral("Para preparar a listagem, é necessário adicionar Grupos de Matérias-Primas.");
    static inline const QString MsgSemFornecedores =
        QStringLiteral("Para preparar a listagem, é necessário adicionar Fornecedores.");

    explicit TdtmRptForn(fb::Connection& con);

    // Every supplier, or only Forn_Id when not 0; with all its raw
    // materials when Prod is set.
    void abrir(bool Prod, int Forn_Id);
    // The chosen suppliers with their raw materials of the chosen groups.
    void abrir_2(const QVector<int>& vetForn, const QVector<int>& vetGrpProd);
    DefinicaoRelatorio definicao();
    DocumentoRelatorio gerar(bool Prod, int Forn_Id);
    DocumentoRelatorio gerar_2(const QVector<int>& vetForn, const QVector<int>& vetGrpProd);

    QString titulo() const { return detProd ? TituloFornProd : TituloForn; }

    bool detProd = false;
    TNSimpleDataSet sdForn;
    TNSimpleDataSet sdRPN;

private:
    void abrirFornecedores(const QString& clausula);
    void filtrarMaterias(const QString& clausula);
};
