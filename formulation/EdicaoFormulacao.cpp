#include "formulation/EdicaoFormulacao.h"

#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "formulation/TfchForm.h"

void EdicaoFormulacao::executar(int formId, const Proc& proc, const QString& campos, const QVariant& valores,
                                const std::function<void()>& antes)
{
    Tdtm::Transacao transacao(m_dtm);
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
