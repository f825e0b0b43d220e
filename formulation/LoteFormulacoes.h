#pragma once

#include "formulation/TPar_MultiFormAct.h"

#include <QStringList>

class ProgressoLote;
class TfchForm;
class Tdtm;

// The batch runs over a client's formulations: "Multi-Comandos" (the choices
// of the batch-change dialog) and "Atualizar Todas". Each formulation is
// changed through its hidden record and stored, in a transaction of its own,
// before the next one starts; a cancelled run leaves the formulations already
// processed changed and the rest untouched. An error stops the run, ends the
// progress and is raised to the caller. The caller reloads its formulation
// list afterwards, also after an error. The end message names the
// formulations left without a solution and the requirements that clash.
class LoteFormulacoes {
public:
    static inline const QString MsgConcluida = QStringLiteral("A atualização das formulações foi concluída.");
    static inline const QString MsgInterrompida = QStringLiteral("A atualização das formulações foi interrompida.");

    LoteFormulacoes(Tdtm& dtm, ProgressoLote& progresso) : m_dtm(dtm), m_progresso(progresso) {}

    // Both return false when the run was cancelled.
    bool MultiComandos(const TPar_MultiFormAct& par);
    bool AtualizarTodas(int cliId);

private:
    void conferir(const TPar_MultiFormAct& par) const;
    void aplicarNosIngredientes(int formId, const QString& coluna, const TftEnum& valor);
    void otimizar(TfchForm& form);
    void concluir(bool interrompido);

    Tdtm& m_dtm;
    ProgressoLote& m_progresso;
    // "name: why" of each formulation the run found without a solution.
    QStringList m_semSolucao;
};
