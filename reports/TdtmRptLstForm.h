#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "reports/DefinicaoRelatorio.h"
#include "reports/PaginaRelatorio.h"

#include <QString>
#include <QVector>

#include <memory>

namespace fb {
class Connection;
}

// A compact listing of chosen formulations, by client name and then name:
// one block per formulation with its header and one composition of it.
class TdtmRptLstForm {
public:
    virtual ~TdtmRptLstForm() = default;

    // Opens the formulation list on the identifiers; none is an error the
    // user can correct.
    void abrir(const QVector<int>& vetForm);
    DefinicaoRelatorio definicao();
    DocumentoRelatorio gerar(const QVector<int>& vetForm);

    const QString Titulo;
    const QString TituloVisualizador;  // the proposed file name
    TNSimpleDataSet sdForm;

protected:
    TdtmRptLstForm(fb::Connection& con, const QString& titulo, const QString& tituloVisualizador);

    // A column of the composition: title, left edge, width, alignment.
    struct Coluna {
        QString titulo;
        double x;
        double largura;
        Qt::Alignment alinhamento;
    };
    static const Coluna ColNome;
    static const Coluna ColQt;
    static const Coluna ColProp;
    // The composition of the current formulation, read again for each one,
    // each row printing the three columns' texts.
    std::shared_ptr<ListaDetalhe> composicao(TNSimpleDataSet& lista, const QString& tituloNome,
                                             std::function<QStringList()> textos);
    virtual std::shared_ptr<ListaDetalhe> subLista() = 0;
};

// "Listagem de Soluções e Matérias-Primas": each formulation's raw materials.
class TdtmRptLstForm_Prod : public TdtmRptLstForm {
public:
    static inline const QString TituloRelatorio = QStringLiteral("Listagem de Soluções e Matérias-Primas");
    static inline const QString TituloVisualizacao = QStringLiteral("Listagem de Soluções e Matérias Primas");

    explicit TdtmRptLstForm_Prod(fb::Connection& con);
    TNSimpleDataSet sdRFP;

protected:
    std::shared_ptr<ListaDetalhe> subLista() override;
};

// "Listagem de Soluções e Composição Nutricional": each formulation's nutrients.
class TdtmRptLstForm_Nutr : public TdtmRptLstForm {
public:
    static inline const QString TituloRelatorio = QStringLiteral("Listagem de Soluções e Composição Nutricional");
    static inline const QString TituloVisualizacao = TituloRelatorio;

    explicit TdtmRptLstForm_Nutr(fb::Connection& con);
    TNSimpleDataSet sdRFN;

protected:
    std::shared_ptr<ListaDetalhe> subLista() override;
};
