#pragma once

#include "data/dataset/TCadRet.h"
#include "data/ficha/TNBaseFicha.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TNDBDic;

// The class-level entry points of one kind of record (a raw material, a
// client, a formulation …). Each entry point creates a record, runs it and
// destroys it before returning. Simpler entry points forward to fuller ones
// through virtual calls, so a record type that replaces one step (as the
// formulation replaces exbModalPropSpecParam) is reached from all of them.
class TNFichaTipo {
public:
    using Proc = TNBaseFicha::Proc;
    // Shows a record modally (the dialog of the user interface). Without a
    // view the record is run hidden: nothing is shown and nothing is posted.
    using Exibidor = std::function<void(const TNFichaTipo& tipo, TNBaseFicha& ficha)>;

    virtual ~TNFichaTipo() = default;

    // Name of the record class, used in messages and to find its view.
    virtual QString nomeClasse() const = 0;
    virtual std::unique_ptr<TNBaseFicha> criar() const = 0;
    virtual QString DefaultKeyFields() const { return QString(); }

    // Entry points.
    virtual TCadRet exbInc(const QString& fields, const QVariant& values, const QString& retFields,
                           TNDBDic* dic = nullptr) const;
    virtual TCadRet exbInc(const QString& fields, const QVariant& values, const QString& readOnlyFields,
                           const QString& retFields, TNDBDic* dic) const;
    virtual TCadRet exbEdt(const QString& keyFields, const QVariant& keyValues, const QString& fields,
                           const QVariant& values, const QString& retFields, TNDBDic* dic = nullptr) const;
    virtual TCadRet exbEdt(const QVariant& keyValues, const QString& fields, const QVariant& values,
                           const QString& retFields, TNDBDic* dic = nullptr) const;
    virtual TCadRet exbExc(const QString& keyFields, const QVariant& keyValues) const;
    void exbCon(const QString& keyFields, const QVariant& keyValues) const;

    virtual TCadRet exbModalProp(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                 const QString& fields, const QVariant& values, const QString& retFields,
                                 TNDBDic* dic) const;
    virtual TCadRet exbModalPropSpec(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                     const QString& fields, const QVariant& values, const QString& readOnlyFields,
                                     const QString& retFields, TNDBDic* dic) const;
    virtual TCadRet exbModalPropSpecParam(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                          const QString& fields, const QVariant& values, const QString& readOnlyFields,
                                          const QString& retFields, TNDBDic* dic, const QStringList& paramNames,
                                          const QVariant& paramValues) const;
    // The general modal algorithm.
    virtual TCadRet exbModalPropSpecParamProc(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                              const QString& fields, const QVariant& values,
                                              const QString& readOnlyFields, const QString& retFields, TNDBDic* dic,
                                              const QStringList& paramNames, const QVariant& paramValues,
                                              const Proc& afterInsertEditProc, const Proc& afterPostProc) const;

    // Silent entry points: no window, no question.
    virtual TCadRet execProp(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                             const QString& fields, const QVariant& values, const QString& retFields,
                             TNDBDic* dic = nullptr) const;
    virtual TCadRet execPropParam(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                  const QString& fields, const QVariant& values, const QString& retFields, TNDBDic* dic,
                                  const QStringList& paramNames, const QVariant& paramValues) const;
    virtual TCadRet execPropProc(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                 const QString& fields, const QVariant& values, const QString& retFields, TNDBDic* dic,
                                 const Proc& proc) const;

    // Opens the list of this kind of record: the registered list, or nothing.
    virtual void List() const;

    // The user interface registers how each record type is shown and listed.
    static void registrarExibidor(const QString& nomeClasse, Exibidor exibidor);
    static void removerExibidor(const QString& nomeClasse);
    using Lista = std::function<void(const TNFichaTipo& tipo)>;
    static void registrarLista(const QString& nomeClasse, Lista lista);
    // The record types the user interface shows, by class name: how a window
    // reaches a record of a layer it may not include.
    static void registrarTipo(const TNFichaTipo& tipo);
    static const TNFichaTipo* registrado(const QString& nomeClasse);

protected:
    // "Show the dialog modally": the registered view, or nothing.
    virtual void mostrar(TNBaseFicha& ficha) const;

private:
    // A record of this type for the mode, keys and parameters, its master open.
    std::unique_ptr<TNBaseFicha> abrir(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                       const QString& retFields, TNDBDic* dic, const QStringList* paramNames,
                                       const QVariantList& parametros) const;
    TCadRet silencioso(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues, const QString& fields,
                       const QVariant& values, const QString& retFields, TNDBDic* dic, const QStringList* paramNames,
                       const QVariant& paramValues, const Proc& proc) const;
};
