#pragma once

#include "data/Tdtm.h"
#include "formulation/TfchForm.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The formulation commands of kavenor-cli, on an open data module. Each
// returns the exit code: 0 when every formulation was solved (or, for the
// commands that do not optimise, stored), 2 when some was not ("inviável").
// Errors raise, and stop the command at the formulation concerned; the
// formulations already stored stay stored.
class ComandosFormulacao {
public:
    static constexpr int NaoResolvida = 2;

    explicit ComandosFormulacao(Tdtm& dtm) : m_dtm(dtm) {}

    static const QStringList& comandos()
    {
        static const QStringList nomes{QStringLiteral("otimizar"), QStringLiteral("recalcular"),
                                       QStringLiteral("atualizar-biblioteca"), QStringLiteral("atualizar-todas"),
                                       QStringLiteral("clonar")};
        return nomes;
    }

    // Ids typed on the command line; every one must exist before anything runs.
    QVector<int> solucoes(const QStringList& argumentos);
    QVector<int> todasAsSolucoes();
    int cliente(const QString& argumento);

    // FORM_CUSTO as text, empty unless a solution is stored: an infeasible
    // run keeps the old solution's figure and a formulation never solved has none.
    static QString textoCusto(const QVariant& status, const QVariant& custo);

    // json: one JSON object per line (id, nome, situacao, custo and, for an
    // infeasible one, the clashing requirements under "conflito").
    int otimizar(const QVector<int>& ids, bool json = false);
    int recalcular(const QVector<int>& ids);
    int atualizarBiblioteca(const QVector<int>& ids);
    int atualizarTodas(int cliId);
    int clonar(int formId, const QString& cliId, const QString& nome);

private:
    // Id, name, status text and FORM_CUSTO of a stored solution; returns the status.
    int imprimir(int formId);
    int imprimir(const Tdtm::SituacaoForm& s);
    static void imprimirJson(const Tdtm::SituacaoForm& s, const ExplicacaoInviavel& e, TTipForm tipo);

    Tdtm& m_dtm;
};
