#include "formulation/EdicaoFormulacao.h"

#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "data/firebird/RepeticaoConflito.h"
#include "formulation/TfchForm.h"
#include "formulation/TravaFormulacao.h"

void EdicaoFormulacao::executar(int formId, const Proc& proc, const QString& campos, const QVariant& valores,
                                const std::function<void()>& antes)
{
    fb::repetirUmaVezSeConflito([&] { executarUmaVez(formId, proc, campos, valores, antes); });
}

void EdicaoFormulacao::executarUmaVez(int formId, const Proc& proc, const QString& campos, const QVariant& valores,
                                      const std::function<void()>& antes)
{
    Tdtm::Transacao transacao(m_dtm);
    // Another run on the same formulation (a second user's batch) waits here
    // until this one is stored, instead of failing half-way through.
    bool existe = true;
    m_dtm.executar([&](fb::Transaction& tr) { existe = travarFormulacao(tr, formId); });
    if (!existe)
        throw EUserException(QStringLiteral("Solução %1 não encontrada.").arg(formId));
    if (antes)
        antes();

    bool aberta = false;
    QString nome;
    const TCadRet ret = TfchFormTipo::instancia().execPropProc(faEdt, QStringLiteral("Form_Id"), formId, campos,
                                                               valores, QString(), nullptr, [&](TNBaseFicha& ficha) {
                                                                   aberta = true;
                                                                   auto& form = dynamic_cast<TfchForm&>(ficha);
                                                                   nome = form.FormNome();
                                                                   if (proc)
                                                                       proc(form);
                                                               });

    // The record has already told the user why; these stop the run and keep
    // a failed formulation from counting as done.
    if (!aberta)
        throw EUserException(QStringLiteral("Solução %1 não encontrada.").arg(formId));
    if (ret.DBAction == faErr)
        throw EUserException(QStringLiteral("A solução \"%1\" não foi gravada.").arg(nome));
    transacao.commit();
}
