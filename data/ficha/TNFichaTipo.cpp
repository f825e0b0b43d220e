/*
 * Runs a record type's entry points. The exb… overloads lead to exbModalPropSpecParamProc, which
 * opens the record and shows it through the exibidor registered under the class name; the exec…
 * overloads lead to silencioso, which fills and posts with no display. Both create the ficha
 * through abrir, which sets the mode, dictionary and result, wires the master, sets the key
 * parameters and opens the master, in that order. The exibidor, tipo and lista registries are
 * static hashes keyed by class name, so a second registration under a name replaces the first.
 * Each run returns the ficha's CadRet as the TNBaseFicha handlers left it.
 */
#include "data/ficha/TNFichaTipo.h"

#include "data/EUserException.h"
#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/SomenteLeituraTemporaria.h"
#include "data/ficha/ListaCampos.h"

#include <QHash>

#include <vector>

namespace {

// A function-local static is built on first use, so registrations made by other static
// initialisers do not depend on initialisation order across files.
QHash<QString, TNFichaTipo::Exibidor>& exibidores()
{
    static QHash<QString, TNFichaTipo::Exibidor> mapa;
    return mapa;
}

QHash<QString, const TNFichaTipo*>& tipos()
{
    static QHash<QString, const TNFichaTipo*> mapa;
    return mapa;
}

const QString kRegistroNaoEncontrado = QStringLiteral("Registro não encontrado.");

struct Listas {
    QStringList campos;
    QVariantList valores;
};

// Names and values must pair one to one. A single field needs a one-element list: fields "Nome"
// with the plain string "X" give 1 name and 0 values and throw. No names with a null value pass.
Listas conferirCampos(const QString& fields, const QVariant& values)
{
    Listas l{ListaCampos::nomes(fields), ListaCampos::valores(values)};
    if (l.campos.size() != l.valores.size())
        throw EUserException(QStringLiteral("AValues e AFields deve ter o mesmo número de elementos!"));
    return l;
}

QVariantList conferirParametros(const QStringList& nomes, const QVariant& values)
{
    QVariantList valores = ListaCampos::valores(values);
    if (nomes.size() != valores.size())
        throw EUserException(QStringLiteral("ParamNames e ParamValues deve ter o mesmo número de elementos!"));
    return valores;
}

// Read-only flags changed for one modal run; restored last first, also when
// an error passes.
class CamposProtegidos {
public:
    // Restores in reverse order, so a field protected twice ends with the flag saved the first
    // time.
    ~CamposProtegidos()
    {
        for (auto it = m_campos.rbegin(); it != m_campos.rend(); ++it)
            it->first->setReadOnly(it->second);
    }
    void proteger(ds::Field& campo)
    {
        // The current flag is saved before read-only is forced.
        m_campos.emplace_back(&campo, campo.readOnly());
        campo.setReadOnly(true);
    }

private:
    std::vector<std::pair<ds::Field*, bool>> m_campos;
};

void preencher(ds::DataSet& mestre, const Listas& l, bool ignorarSomenteLeitura)
{
    for (int i = 0; i < l.campos.size(); ++i) {
        ds::Field& campo = mestre.fieldByName(l.campos[i]);
        // During the assignment the field is read-only only if it already was and
        // ignorarSomenteLeitura is false, so true writes presets even into read-only fields.
        const ds::SomenteLeituraTemporaria escrita(campo, campo.readOnly() && !ignorarSomenteLeitura);
        campo.setValue(l.valores[i]);
    }
}

void preparar(TNBaseFicha& f, TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
              const QString& retFields, TNDBDic* dic)
{
    f.DBFormAction = acao;
    // A null dic falls back to Tdtm's default dictionary.
    f.Dic = dic ? dic : Tdtm::DicPadrao();
    // The result starts as consultation with the given key and no returned values yet; retFields
    // names the fields whose values are returned.
    f.CadRet = TCadRet{faCon, keyFields, keyValues, retFields, QVariant()};
    f.ligarMestre();
}

// The user declined a confirmation: nothing to report.
template <typename F> void semAbort(F&& f)
{
    try {
        f();
    } catch (const ds::Abort&) {
    }
}

}  // namespace

void TNFichaTipo::registrarExibidor(const QString& nomeClasse, Exibidor exibidor)
{
    // insert replaces an earlier exibidor registered under the same name.
    exibidores().insert(nomeClasse, std::move(exibidor));
}

void TNFichaTipo::registrarTipo(const TNFichaTipo& tipo)
{
    // Only the pointer is stored, so the type object must outlive its registration.
    tipos().insert(tipo.nomeClasse(), &tipo);
}

const TNFichaTipo* TNFichaTipo::registrado(const QString& nomeClasse)
{
    // An unknown name gives a null pointer.
    return tipos().value(nomeClasse);
}

void TNFichaTipo::removerExibidor(const QString& nomeClasse)
{
    exibidores().remove(nomeClasse);
}

static QHash<QString, TNFichaTipo::Lista>& listas()
{
    static QHash<QString, TNFichaTipo::Lista> mapa;
    return mapa;
}

void TNFichaTipo::registrarLista(const QString& nomeClasse, Lista lista)
{
    listas().insert(nomeClasse, std::move(lista));
}

void TNFichaTipo::List() const
{
    // A class with no registered lista does nothing.
    const auto it = listas().constFind(nomeClasse());
    if (it != listas().constEnd())
        (*it)(*this);
}

void TNFichaTipo::mostrar(TNBaseFicha& ficha) const
{
    // With no exibidor for the class, nothing is shown and the run returns the result as it
    // stands.
    const auto it = exibidores().constFind(nomeClasse());
    if (it != exibidores().constEnd())
        (*it)(*this, ficha);
}

TCadRet TNFichaTipo::exbInc(const QString& fields, const QVariant& values, const QString& retFields, TNDBDic* dic) const
{
    // An insert needs no key: with empty keyFields, SetKeyParams sets no parameter.
    return exbModalProp(faInc, QString(), QVariant(), fields, values, retFields, dic);
}

TCadRet TNFichaTipo::exbInc(const QString& fields, const QVariant& values, const QString& readOnlyFields,
                            const QString& retFields, TNDBDic* dic) const
{
    return exbModalPropSpec(faInc, QString(), QVariant(), fields, values, readOnlyFields, retFields, dic);
}

TCadRet TNFichaTipo::exbEdt(const QString& keyFields, const QVariant& keyValues, const QString& fields,
                            const QVariant& values, const QString& retFields, TNDBDic* dic) const
{
    return exbModalProp(faEdt, keyFields, keyValues, fields, values, retFields, dic);
}

TCadRet TNFichaTipo::exbEdt(const QVariant& keyValues, const QString& fields, const QVariant& values,
                            const QString& retFields, TNDBDic* dic) const
{
    // The key defaults to the class's DefaultKeyFields; an empty one is refused before anything
    // opens.
    const QString chave = DefaultKeyFields();
    if (chave.isEmpty())
        throw EUserException(QStringLiteral("Campo chave padrão não definido na classe '%1'").arg(nomeClasse()));
    return exbEdt(chave, keyValues, fields, values, retFields, dic);
}

TCadRet TNFichaTipo::exbExc(const QString& keyFields, const QVariant& keyValues) const
{
    // A delete takes no presets or return fields; the null dic selects the default dictionary.
    return exbModalProp(faExc, keyFields, keyValues, QString(), QVariant(), QString(), nullptr);
}

void TNFichaTipo::exbCon(const QString& keyFields, const QVariant& keyValues) const
{
    // A consultation returns nothing; the result is discarded.
    exbModalProp(faCon, keyFields, keyValues, QString(), QVariant(), QString(), nullptr);
}

TCadRet TNFichaTipo::exbModalProp(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                  const QString& fields, const QVariant& values, const QString& retFields,
                                  TNDBDic* dic) const
{
    return exbModalPropSpec(acao, keyFields, keyValues, fields, values, QString(), retFields, dic);
}

TCadRet TNFichaTipo::exbModalPropSpec(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                      const QString& fields, const QVariant& values, const QString& readOnlyFields,
                                      const QString& retFields, TNDBDic* dic) const
{
    // An empty name list with a null value means no query parameters.
    return exbModalPropSpecParam(acao, keyFields, keyValues, fields, values, readOnlyFields, retFields, dic, {},
                                 QVariant());
}

TCadRet TNFichaTipo::exbModalPropSpecParam(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                           const QString& fields, const QVariant& values, const QString& readOnlyFields,
                                           const QString& retFields, TNDBDic* dic, const QStringList& paramNames,
                                           const QVariant& paramValues) const
{
    return exbModalPropSpecParamProc(acao, keyFields, keyValues, fields, values, readOnlyFields, retFields, dic,
                                     paramNames, paramValues, nullptr, nullptr);
}

std::unique_ptr<TNBaseFicha> TNFichaTipo::abrir(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                                const QString& retFields, TNDBDic* dic, const QStringList* paramNames,
                                                const QVariantList& parametros) const
{
    // The handlers and the result are set before SetKeyParams, and every parameter is in place
    // before open runs the query.
    std::unique_ptr<TNBaseFicha> f = criar();
    preparar(*f, acao, keyFields, keyValues, retFields, dic);
    f->SetKeyParams(acao, keyFields, keyValues);
    // A null paramNames leaves FParamNames and FParamValues as they were built.
    if (paramNames) {
        for (const QString& nome : *paramNames)
            f->FParamNames << nome.left(255);
        f->FParamValues = parametros;
    }
    f->mestre().open();
    return f;
}

TCadRet TNFichaTipo::exbModalPropSpecParamProc(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                               const QString& fields, const QVariant& values,
                                               const QString& readOnlyFields, const QString& retFields, TNDBDic* dic,
                                               const QStringList& paramNames, const QVariant& paramValues,
                                               const Proc& afterInsertEditProc, const Proc& afterPostProc) const
{
    // Both lists are checked before anything opens, so a mismatch throws before any dataset is
    // touched.
    const Listas presets = conferirCampos(fields, values);
    const QVariantList parametros = conferirParametros(paramNames, paramValues);

    std::unique_ptr<TNBaseFicha> f = abrir(acao, keyFields, keyValues, retFields, dic, &paramNames, parametros);
    f->maAfterPost = afterPostProc;
    ds::DataSet& m = f->mestre();
    switch (acao) {
    case faInc:
        m.insert();
        break;
    case faEdt:
        // An empty result reports the error but still shows the dialog, with the master in browse.
        if (m.isEmpty())
            f->interacao().erro(kRegistroNaoEncontrado);
        else
            m.edit();
        break;
    case faExc:
        if (m.isEmpty())
            f->interacao().erro(kRegistroNaoEncontrado);
        else
            semAbort([&] { m.deleteRecord(); });
        // A delete never shows the dialog.
        return f->CadRet;
    case faCon:
    case faErr:
        if (m.isEmpty())
            f->interacao().erro(kRegistroNaoEncontrado);
        else
            m.setAutoEdit(false);
        break;
    }

    // Lives until the return, so the read-only flags set here are restored after the dialog
    // closes, also on an exception.
    CamposProtegidos protegidos;
    if (acao == faInc || acao == faEdt) {
        // Presets go only into an inserted or edited row and bypass read-only; the readOnlyFields
        // are protected after they are filled.
        if (m.state() != ds::DataSetState::Browse)
            preencher(m, presets, true);
        for (const QString& nome : ListaCampos::nomes(readOnlyFields))
            protegidos.proteger(m.fieldByName(nome));
    }
    // Runs after presets and protection, before the dialog shows.
    if (afterInsertEditProc)
        afterInsertEditProc(*f);
    // CadRet is read after mostrar returns, holding what the handlers recorded during the run.
    mostrar(*f);
    return f->CadRet;
}

TCadRet TNFichaTipo::execProp(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                              const QString& fields, const QVariant& values, const QString& retFields,
                              TNDBDic* dic) const
{
    return execPropParam(acao, keyFields, keyValues, fields, values, retFields, dic, {}, QVariant());
}

TCadRet TNFichaTipo::execPropParam(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                   const QString& fields, const QVariant& values, const QString& retFields,
                                   TNDBDic* dic, const QStringList& paramNames, const QVariant& paramValues) const
{
    // Names are passed by address, so even an empty list is checked and replaces the parameter
    // lists.
    return silencioso(acao, keyFields, keyValues, fields, values, retFields, dic, &paramNames, paramValues, nullptr);
}

TCadRet TNFichaTipo::execPropProc(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                  const QString& fields, const QVariant& values, const QString& retFields, TNDBDic* dic,
                                  const Proc& proc) const
{
    // A null paramNames means no parameter check and no parameter lists.
    return silencioso(acao, keyFields, keyValues, fields, values, retFields, dic, nullptr, QVariant(), proc);
}

TCadRet TNFichaTipo::silencioso(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                const QString& fields, const QVariant& values, const QString& retFields, TNDBDic* dic,
                                const QStringList* paramNames, const QVariant& paramValues, const Proc& proc) const
{
    const Listas presets = conferirCampos(fields, values);
    // Parameters are checked only when names are given; execPropProc passes none.
    const QVariantList parametros = paramNames ? conferirParametros(*paramNames, paramValues) : QVariantList();

    std::unique_ptr<TNBaseFicha> f = abrir(acao, keyFields, keyValues, retFields, dic, paramNames, parametros);
    ds::DataSet& m = f->mestre();
    switch (acao) {
    case faInc:
        m.insert();
        break;
    case faEdt:
        // Unlike the modal run, a missing record ends the run with nothing filled or posted.
        if (m.isEmpty()) {
            f->interacao().erro(kRegistroNaoEncontrado);
            return f->CadRet;
        }
        m.edit();
        break;
    case faExc:
        // A silent delete asks no confirmation, so the base cdsBeforeDelete lets it through.
        f->ConfirmDelete = false;
        if (m.isEmpty()) {
            f->interacao().erro(kRegistroNaoEncontrado);
        } else {
            // proc sees the record before it is deleted.
            if (proc)
                proc(*f);
            // No semAbort here: a ds::Abort thrown by a record type's cdsBeforeDelete reaches the
            // caller.
            m.deleteRecord();
        }
        return f->CadRet;
    case faCon:
    case faErr:
        // Consultation and error modes only open the record and return.
        return f->CadRet;
    }

    // Here presets respect read-only, since ignorarSomenteLeitura is false.
    preencher(m, presets, false);
    if (proc)
        proc(*f);
    // post applies through cdsAfterPost; a refused apply shows as faErr in the returned CadRet
    // rather than as an exception.
    m.post();
    return f->CadRet;
}
