/*
 * Hooks a master dataset's cancel. Before the cancel it notes whether any watched field differs
 * from its old value. After the cancel it calls the rebuild once if so, clearing the flag.
 */
#include "formulation/PrecosAoCancelar.h"

#include "data/dataset/Field.h"

#include <algorithm>
#include <utility>

bool PrecosAoCancelar::mudou(const ds::DataSet& mestre) const
{
    return std::any_of(m_campos.cbegin(), m_campos.cend(), [&mestre](const QString& c) {
        const ds::Field& f = mestre.fieldByName(c);
        return f.value() != f.oldValue();
    });
}

void PrecosAoCancelar::ligar(ds::DataSet& mestre, std::function<void()> refazer)
{
    mestre.beforeCancel = [this](ds::DataSet& d) { m_pendente = mudou(d); };
    mestre.afterCancel = [this, refazer = std::move(refazer)](ds::DataSet&) {
        if (std::exchange(m_pendente, false))
            refazer();
    };
}
