#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "reports/DefinicaoRelatorio.h"
#include "reports/PaginaRelatorio.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace fb {
class Connection;
}

// The analytical formulation report: for each chosen formulation its
// header, its nutrient and raw-material composition with costs in reais,
// the two pies and the nutrients of each raw material used.
class TdtmRptForm {
public:
    static inline const QString Titulo = QStringLiteral("Relatório de Soluções Analítico");
    static inline const QString MsgSemSolucoes =
        QStringLiteral("Para preparar o relatório, é necessário selecionar Soluções.");
    // The raw materials and the nutrients of the formulation in :Form_Id
    // above 0, as the formulation listings also print them.
    static const QString SqlRFP;
    static const QString SqlRFN;

    explicit TdtmRptForm(fb::Connection& con);

    // Opens the formulation list on the identifiers; none is an error the
    // user can correct.
    void abrir(const QVector<int>& vetForm);
    DefinicaoRelatorio definicao();
    // Both at once: the report of the formulations, laid out.
    DocumentoRelatorio gerar(const QVector<int>& vetForm);

    // "(F.Form_Id in (1,2))" between a line break, "where" and a line break.
    static QString clausula(const QVector<int>& vetForm);
    // "0.00 t" for a fertilisation, "0.00 %" for a blend.
    static QString textoQuantidade(const QVariant& tipo, double qt);

    TNSimpleDataSet sdForm;
    TNSimpleDataSet sdRFP;
    TNSimpleDataSet sdRFN;
    TNSimpleDataSet sdRFPN;

private:
    void reabrir(TNSimpleDataSet& lista);
    // A list of the current formulation, read again for each one.
    std::shared_ptr<ListaDetalhe> listaDaSolucao(TNSimpleDataSet& lista);
    // A cost in reais: a dollar figure times the current formulation's
    // stored rate, which it must have.
    double emReais(double valor, const QVariant& moeda) const;

    Banda cabecalhoForm();
    std::shared_ptr<ListaDetalhe> nutrientes();
    std::shared_ptr<ListaDetalhe> materiasPrimas();
    Banda pizzas();
    std::shared_ptr<ListaDetalhe> nutrientesDasMaterias();
};
