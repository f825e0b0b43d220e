#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class TfchForm;
class Tdtm;

// One formulation changed as a batch run or the command line changes it: its
// record opened hidden in edit mode (optionally with preset fields), `proc`
// run on it, and the record posted, all in one transaction. A formulation
// that does not exist, an error inside, or a post the database refused undoes
// everything of this formulation and raises. Runs of two users on the same
// formulation take turns; one the engine refuses for the other's work is
// done again once.
class EdicaoFormulacao {
public:
    using Proc = std::function<void(TfchForm&)>;

    explicit EdicaoFormulacao(Tdtm& dtm) : m_dtm(dtm) {}

    // `antes` runs in the same transaction before the record is opened.
    void executar(int formId, const Proc& proc, const QString& campos = QString(), const QVariant& valores = QVariant(),
                  const std::function<void()>& antes = nullptr);

private:
    void executarUmaVez(int formId, const Proc& proc, const QString& campos, const QVariant& valores,
                        const std::function<void()>& antes);

    Tdtm& m_dtm;
};
