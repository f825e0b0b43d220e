#pragma once

#include "formulation/ConflitoRequisitos.h"

#include <QString>
#include <QStringList>

#include <map>

namespace fb {
class Transaction;
}

// The names a conflict is told with: nutrients by their abbreviation (the
// name when it has none), raw materials and groups by name.
struct NomesRequisitos {
    std::map<int, QString> Nutrientes;
    std::map<int, QString> Produtos;
    std::map<int, QString> Grupos;

    static NomesRequisitos Ler(fb::Transaction& tr, int formId);
};

// A conflict in the agronomist's words, one requirement per item:
// "N mínimo 18 % — P2O5 mínimo 20 % — soma das matérias-primas = 100 %: não
// há mistura que atenda a estes requisitos juntos."
class DescricaoConflito {
public:
    DescricaoConflito(const DadosFormulacao& dados, const NomesRequisitos& nomes) : m_dados(dados), m_nomes(nomes) {}

    QString Item(const RequisitoForm& r) const;
    QStringList Itens(const ConflitoForm& c) const;
    QString Frase(const ConflitoForm& c) const;
    // Comment lines that open the ".inv" file ("\ " is a comment there).
    QStringList LinhasInv(const ConflitoForm& c) const;

    // Writes the lines at the top of `arquivo`, keeping what the solver wrote
    // there (the infeasible sub-problem of a continuous model).
    static void GravarNoInv(const QString& arquivo, const QStringList& linhas);

private:
    QString Nome(const std::map<int, QString>& nomes, int id) const;
    QString UnidadeNutriente(int nutrId) const;
    QString UnidadeProduto() const;

    const DadosFormulacao& m_dados;
    const NomesRequisitos& m_nomes;
};
