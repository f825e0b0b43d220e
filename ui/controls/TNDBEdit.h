#pragma once

#include "ui/controls/ErroControle.h"
#include "ui/controls/TNFieldDataLink.h"
#include "ui/controls/TNTextoPendente.h"

#include <QLineEdit>

// Edit box of one field: shows the field's edit text while it has the focus
// and its display text otherwise; typing starts the edit, leaving the box
// (or Enter) writes the text through the field, Escape restores it. A text
// the field refuses stays in the box, with the focus, after the message.
class TNDBEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNDBEdit(QWidget* parent = nullptr);

    void setDataSet(ds::DataSet* dataSet) { m_link.setDataSet(dataSet); }
    void setFieldName(const QString& fieldName) { m_link.setFieldName(fieldName); }
    TNFieldDataLink& dataLink() { return m_link; }

    // Read-only by the dialog's choice, on top of what the record allows.
    void setSomenteLeitura(bool on) { m_pendente.setSomenteLeitura(on); }
    bool somenteLeitura() const { return m_pendente.somenteLeitura(); }

    bool modificado() const { return m_pendente.modificado(); }
    // Writes the typed text; false when the field refused it (the user was told).
    bool gravar() { return m_pendente.gravar(); }

    TratadorErroControle OnErro;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void carregar();

    TNFieldDataLink m_link;
    TNTextoPendente m_pendente;
    const ds::Field* m_campoAnterior = nullptr;
};
