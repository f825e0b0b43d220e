#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "reports/DefinicaoRelatorio.h"
#include "reports/PaginaRelatorio.h"

#include <QString>
#include <QVector>

namespace fb {
class Connection;
}

// A client's raw materials: their nutrient contents in the chosen
// nutrients, at the client's own costs in reais.
class TdtmRptCliProd {
public:
    static inline const QString Rodape = QStringLiteral("Composição Nutricional das Matérias-Primas do Cliente");
    static inline const QString MsgSemCliente =
        QStringLiteral("Para preparar a listagem, é necessário selecionar um cliente.");

    explicit TdtmRptCliProd(fb::Connection& con);

    void abrir(int Cli_Id, const QVector<int>& vetNutr);
    DefinicaoRelatorio definicao();
    DocumentoRelatorio gerar(int Cli_Id, const QVector<int>& vetNutr);

    static QString clausula(int Cli_Id, const QVector<int>& vetNutr);

    TNSimpleDataSet sdCli;
    TNSimpleDataSet sdRCPN;
};
