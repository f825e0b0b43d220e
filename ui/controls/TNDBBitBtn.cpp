/*
 * A dataset-bound button whose kind picks its caption, icon, enable rule and default action.
 * setDataSet wires the button to the dataset's state, scroll, reset and destruction signals, each
 * of which calls atualizar to reapply habilitado. A click runs OnClick when it is set, otherwise
 * acaoPadrao. acaoPadrao first writes pending edits for the posting kinds, then performs the
 * dataset operation, and reports failures through OnErro or the program's error box.
 */
#include "ui/controls/TNDBBitBtn.h"

#include "data/EUserException.h"
#include "data/dataset/DataSet.h"
#include "ui/controls/ErroControle.h"
#include "ui/controls/RecursosControles.h"
#include "ui/controls/TNGravacaoPendente.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>

namespace {

struct Aparencia {
    const char* texto;
    const char* icone;
};

// dbNada maps to null texts, so setKind leaves the caption and icon as they were.
Aparencia aparencia(TNDBBtnKind k)
{
    switch (k) {
    case TNDBBtnKind::dbOk:
    case TNDBBtnKind::dbOkFechar:
        return {"&Ok", "BTN_OK"};
    case TNDBBtnKind::dbAplicar:
        return {"&Aplicar", "BTN_OK"};
    case TNDBBtnKind::dbCancelar:
    case TNDBBtnKind::dbCancelarFechar:
        return {"&Cancelar", "BTN_CCL"};
    case TNDBBtnKind::dbInserir:
        return {"&Incluir", "BTN_INC"};
    case TNDBBtnKind::dbExcluir:
        return {"E&xcluir", "BTN_EXC"};
    case TNDBBtnKind::dbEditar:
        return {"&Editar", "BTN_EDT"};
    case TNDBBtnKind::dbDet:
        return {"&Detalhes", "BTN_DET"};
    case TNDBBtnKind::dbNada:
        break;
    }
    return {nullptr, nullptr};
}

bool editando(const ds::DataSet& d)
{
    return d.state() == ds::DataSetState::Edit || d.state() == ds::DataSetState::Insert;
}

}  // namespace

TNDBBitBtn::TNDBBitBtn(QWidget* parent) : TNBitBtn(parent)
{
    iniciarRecursosControles();
    connect(this, &QPushButton::clicked, this, &TNDBBitBtn::aoClicar);
}

void TNDBBitBtn::setDataSet(ds::DataSet* dataSet)
{
    // The old connections are dropped first, so after a switch the button no longer reacts to the
    // previous dataset.
    for (const auto& c : m_conexoes)
        disconnect(c);
    m_conexoes.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        // The destroyed connection is queued, so atualizar runs after the object is gone, when the
        // QPointer already reads null; for any kind but dbNada the button is then disabled.
        m_conexoes << connect(dataSet, &ds::DataSet::stateChanged, this, &TNDBBitBtn::atualizar)
                   << connect(dataSet, &ds::DataSet::scrolled, this, &TNDBBitBtn::atualizar)
                   << connect(dataSet, &ds::DataSet::layoutReset, this, &TNDBBitBtn::atualizar)
                   << connect(dataSet, &QObject::destroyed, this, &TNDBBitBtn::atualizar, Qt::QueuedConnection);
    }
    atualizar();
}

void TNDBBitBtn::setKind(TNDBBtnKind kind)
{
    m_kind = kind;
    TNGravacaoPendente::setDescarta(this, kind == TNDBBtnKind::dbCancelar || kind == TNDBBtnKind::dbCancelarFechar);
    const Aparencia a = aparencia(kind);
    if (a.texto) {
        setText(QString::fromUtf8(a.texto));
        // The icon comes from the controls' resources registered in the constructor, e.g. BTN_OK
        // becomes :/icones/BTN_OK.svg.
        setIcon(QIcon(QStringLiteral(":/icones/%1.svg").arg(QLatin1String(a.icone))));
    }
    atualizar();
}

bool TNDBBitBtn::habilitado(TNDBBtnKind kind, const ds::DataSet* d)
{
    // No dataset, or an inactive one, disables every kind, the close kinds included.
    if (!d || !d->active())
        return false;
    const ds::DataSetState s = d->state();
    const bool navegando = s == ds::DataSetState::Browse;
    switch (kind) {
    case TNDBBtnKind::dbOk:
    case TNDBBtnKind::dbCancelar:
    case TNDBBtnKind::dbAplicar:
        return editando(*d);
    case TNDBBtnKind::dbInserir:
        return navegando;
    case TNDBBtnKind::dbExcluir:
    case TNDBBtnKind::dbEditar:
        return navegando && !d->isEmpty();
    case TNDBBtnKind::dbDet:
        // Details stay available while an existing record is being edited, but not during insert
        // or in other states.
        return (navegando || s == ds::DataSetState::Edit) && !d->isEmpty();
    case TNDBBtnKind::dbOkFechar:
    case TNDBBtnKind::dbCancelarFechar:
        // The close kinds are enabled in any state of an active dataset, since their action
        // handles both editing and browsing.
        return true;
    case TNDBBtnKind::dbNada:
        break;
    }
    return false;
}

void TNDBBitBtn::atualizar()
{
    // For dbNada the enabled state is left to whoever set it.
    if (m_kind != TNDBBtnKind::dbNada)
        setEnabled(habilitado(m_kind, m_dataSet));
}

void TNDBBitBtn::aoClicar()
{
    if (OnClick)
        OnClick();
    else
        acaoPadrao();
}

void TNDBBitBtn::acaoPadrao()
{
    ds::DataSet* d = m_dataSet;
    if (!d || !d->active() || m_kind == TNDBBtnKind::dbNada)
        return;
    // What is typed but not yet written belongs to the record being posted;
    // a text the field refuses stops the click (the user was told).
    const bool grava =
        m_kind == TNDBBtnKind::dbOk || m_kind == TNDBBtnKind::dbAplicar || m_kind == TNDBBtnKind::dbOkFechar;
    if (grava && !TNGravacaoPendente::gravar(d))
        return;
    try {
        switch (m_kind) {
        case TNDBBtnKind::dbOk:
        case TNDBBtnKind::dbAplicar:
            d->post();
            break;
        case TNDBBtnKind::dbCancelar:
            d->cancel();
            break;
        case TNDBBtnKind::dbInserir:
            d->insert();
            break;
        case TNDBBtnKind::dbExcluir:
            d->deleteRecord();
            break;
        case TNDBBtnKind::dbEditar:
            d->edit();
            break;
        case TNDBBtnKind::dbOkFechar:
        case TNDBBtnKind::dbCancelarFechar: {
            // Example: dbOkFechar on a record in Insert posts it; if the dataset then browses, the
            // dialog ends Accepted, and if it is still editing, the click stops there.
            const bool ok = m_kind == TNDBBtnKind::dbOkFechar;
            if (editando(*d)) {
                if (ok)
                    d->post();
                else
                    d->cancel();
                // A post the database refused leaves the record in editing: the window stays.
                if (editando(*d))
                    break;
            }
            // Outside a QDialog the close kinds only post or cancel.
            if (auto* dlg = qobject_cast<QDialog*>(window()))
                dlg->done(ok ? QDialog::Accepted : QDialog::Rejected);
            break;
        }
        case TNDBBtnKind::dbDet:
        case TNDBBtnKind::dbNada:
            break;
        }
    } catch (const ds::Abort&) {
        // the user declined a confirmation
    } catch (const EUserException& e) {
        erro(e.mensagem());
    } catch (const std::exception& e) {
        erro(QString::fromUtf8(e.what()));
    }
}

void TNDBBitBtn::erro(const QString& mensagem)
{
    MostrarErroControle(this, mensagem, OnErro);
}
