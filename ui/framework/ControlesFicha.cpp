/*
 * Creates the data-aware controls of a record window. Each control is parented to m_pai and bound
 * through ligar, which sets its object name, dataset and field in that order. Lookups are wired
 * apart: they write key and text fields of the window's dataset from the same-named columns of a
 * list dataset. comListaDoCadastro then adds a second button that opens a registered record type's
 * list.
 */
#include "ui/framework/ControlesFicha.h"

#include "data/ficha/TNFichaTipo.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBCheckBox.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/framework/TNdlgFicha.h"

#include <QIcon>
#include <QToolButton>

namespace {

// Returns the same control it was given, so each factory can return the call's result directly.
template <typename Controle> Controle* ligar(Controle* c, const char* nome, ds::DataSet* dataSet, const char* campo)
{
    c->setObjectName(QLatin1String(nome));
    c->setDataSet(dataSet);
    c->setFieldName(QLatin1String(campo));
    return c;
}

}  // namespace

TNDBEdit* ControlesFicha::editor(const char* nome, const char* campo, int tamanho) const
{
    auto* e = ligar(new TNDBEdit(m_pai), nome, m_dataSet, campo);
    // Only a positive size sets a limit; 0 or a negative value leaves the editor's length
    // untouched.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

TNDBMemo* ControlesFicha::memo(const char* nome, const char* campo) const
{
    return ligar(new TNDBMemo(m_pai), nome, m_dataSet, campo);
}

TNDBComboBox* ControlesFicha::combo(const char* nome, const char* campo, const QStringList& itens) const
{
    auto* c = new TNDBComboBox(m_pai);
    c->addItems(itens);  // before the field, so the stored code finds its item
    return ligar(c, nome, m_dataSet, campo);
}

TNDBCheckBox* ControlesFicha::marca(const char* nome, const QString& texto, const char* campo) const
{
    return ligar(new TNDBCheckBox(texto, m_pai), nome, m_dataSet, campo);
}

TNDBLookupComboBox* ControlesFicha::lookup(const char* nome, const char* chave, const char* texto, ds::DataSet& lista,
                                           std::function<void()> abrirLista) const
{
    auto* l = new TNDBLookupComboBox(m_pai);
    l->setObjectName(QLatin1String(nome));
    l->setDataSource(m_dataSet);
    l->setKeyField(QLatin1String(chave));
    l->setTextField(QLatin1String(texto));
    // The list's key and text columns use the same names as the fields the lookup writes.
    l->setGridDataSource(&lista);
    l->setGridKeyField(QLatin1String(chave));
    l->setGridTextField(QLatin1String(texto));
    // abrirLista is moved into the handler, and each drop-down runs it through
    // TratadorErros::executar rather than calling it bare.
    l->OnDropDown = [abrirLista = std::move(abrirLista)] { TratadorErros::executar(abrirLista); };
    return l;
}

void ControlesFicha::comListaDoCadastro(TNDBLookupComboBox* lkp, const QString& classe, const QString& dica)
{
    const TNFichaTipo* tipo = TNFichaTipo::registrado(classe);
    // The button shows only when a record type is registered under `classe`; with none, the glyph,
    // tooltip and handler are left unset.
    lkp->setSpdBtn2Visible(tipo != nullptr);
    if (!tipo)
        return;
    lkp->setSpdBtn2Glyph(QIcon(QStringLiteral(":/icones/BTN_DET.svg")));
    lkp->spdBtn2()->setToolTip(dica);
    // The type pointer found in the registry is captured with the lookup, so a click opens that
    // type's list for this lookup, through TratadorErros::executar.
    lkp->OnSpdBtn2Click = [lkp, tipo] { TratadorErros::executar([&] { TNdlgFicha::LookupList(*tipo, *lkp); }); };
}
