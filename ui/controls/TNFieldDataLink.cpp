/*
 * Follows one named field of a DataSet. It relays the dataset's scroll, reset, record and state
 * signals as registroTrocou, dadosMudaram and estadoMudou, and it answers whether the field can be
 * written, putting the record into edit when auto-edit allows. While a dataset is set, it
 * registers a callback with TNGravacaoPendente that runs aoGravarPendente, so a post can write the
 * control's typed value first.
 */
#include "ui/controls/TNFieldDataLink.h"

#include "data/EUserException.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "ui/controls/TNGravacaoPendente.h"

TNFieldDataLink::TNFieldDataLink(QObject* parent) : QObject(parent) {}

TNFieldDataLink::~TNFieldDataLink()
{
    // Drops the registry entry so TNGravacaoPendente keeps no callback into a destroyed link.
    TNGravacaoPendente::remover(this);
}

void TNFieldDataLink::setDataSet(ds::DataSet* dataSet)
{
    if (m_dataSet == dataSet)
        return;
    m_dataSet = dataSet;
    ligar();
}

void TNFieldDataLink::setFieldName(const QString& fieldName)
{
    if (m_fieldName == fieldName)
        return;
    m_fieldName = fieldName;
    emit registroTrocou();
    emit estadoMudou();
}

void TNFieldDataLink::ligar()
{
    // Old connections are cut first so a previous dataset no longer reaches this link.
    for (const auto& c : std::as_const(m_conexoes))
        disconnect(c);
    m_conexoes.clear();
    if (m_dataSet) {
        m_conexoes << connect(m_dataSet, &ds::DataSet::scrolled, this, &TNFieldDataLink::registroTrocou)
                   << connect(m_dataSet, &ds::DataSet::layoutReset, this, &TNFieldDataLink::registroTrocou)
                   << connect(m_dataSet, &ds::DataSet::recordChanged, this, &TNFieldDataLink::aoMudarRegistro)
                   << connect(m_dataSet, &ds::DataSet::stateChanged, this, &TNFieldDataLink::estadoMudou)
                   << connect(m_dataSet, &QObject::destroyed, this, [this] {
                          // When the dataset goes away, the control reloads and relocks, showing
                          // no value.
                          emit registroTrocou();
                          emit estadoMudou();
                      });
        // With no aoGravarPendente set, the callback answers true, so this link never blocks a
        // post.
        TNGravacaoPendente::registrar(this, m_dataSet, [this] { return aoGravarPendente ? aoGravarPendente() : true; });
    } else {
        TNGravacaoPendente::remover(this);
    }
    // Emitted after rewiring, also when the dataset is cleared to null, so the control shows and
    // locks for the new situation.
    emit registroTrocou();
    emit estadoMudou();
}

void TNFieldDataLink::aoMudarRegistro(int row)
{
    // Only a change to the current record matters; recNo is taken as one more than the row index,
    // so recNo 3 matches row 2.
    if (m_dataSet && row == m_dataSet->recNo() - 1)
        emit dadosMudaram();
}

ds::Field* TNFieldDataLink::field() const
{
    if (!m_dataSet || !m_dataSet->active() || m_fieldName.isEmpty())
        return nullptr;
    return m_dataSet->findField(m_fieldName);
}

bool TNFieldDataLink::editando() const
{
    if (!m_dataSet)
        return false;
    const ds::DataSetState s = m_dataSet->state();
    return s == ds::DataSetState::Edit || s == ds::DataSetState::Insert;
}

bool TNFieldDataLink::podeModificar() const
{
    const ds::Field* f = field();
    // Read-only and calculated fields are never writable, whatever the dataset's state.
    if (!f || f->readOnly() || f->kind() == ds::FieldKind::Calculated)
        return false;
    // In browse state only autoEdit lets a change start the edit.
    return editando() || m_dataSet->autoEdit();
}

bool TNFieldDataLink::editar()
{
    if (!podeModificar())
        return false;
    if (!editando())
        m_dataSet->edit();
    // Checked again after edit(), so the answer reflects the state the dataset actually reached.
    return editando();
}

void TNFieldDataLink::exigirEdicao()
{
    if (editar())
        return;
    // A field that exists but cannot be changed gets its own message; a closed dataset or an
    // unknown name gives the not-found message, because field() is null then.
    if (const ds::Field* f = field())
        throw EUserException(QStringLiteral("O campo \"%1\" não pode ser modificado.").arg(f->displayLabel()));
    throw EUserException(QStringLiteral("Campo %1 não encontrado.").arg(m_fieldName));
}

void TNFieldDataLink::gravar(const QVariant& valor)
{
    exigirEdicao();
    // exigirEdicao throws unless the field exists, so field() is not null here.
    field()->setValue(valor);
}

void TNFieldDataLink::gravarTexto(const QString& texto)
{
    exigirEdicao();
    field()->setText(texto);
}

QString TNFieldDataLink::texto() const
{
    const ds::Field* f = field();
    return f ? f->text() : QString();
}

QString TNFieldDataLink::textoExibicao() const
{
    const ds::Field* f = field();
    return f ? f->displayText() : QString();
}
