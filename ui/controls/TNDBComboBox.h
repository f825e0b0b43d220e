#pragma once

#include "ui/controls/ErroControle.h"
#include "ui/controls/TNFieldDataLink.h"
#include "ui/controls/TNTextoPendente.h"

#include <QComboBox>

// Combo box of one field whose items are texts. It shows the field's
// display text even when that text is not among the items (a unit code
// the box does not offer); a chosen item, or a typed text in an editable
// box, is written through the field's text so its set-text handler maps it.
class TNDBComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TNDBComboBox(QWidget* parent = nullptr);

    void setDataSet(ds::DataSet* dataSet) { m_link.setDataSet(dataSet); }
    void setFieldName(const QString& fieldName) { m_link.setFieldName(fieldName); }
    TNFieldDataLink& dataLink() { return m_link; }

    void setSomenteLeitura(bool on) { m_pendente.setSomenteLeitura(on); }
    bool somenteLeitura() const { return m_pendente.somenteLeitura(); }
    // Read-only by choice or because the record cannot be changed now.
    bool bloqueado() const { return m_pendente.bloqueado(); }

    // What the box shows (the field's text, offered or not).
    QString textoExibido() const;
    bool modificado() const { return m_pendente.modificado(); }
    bool gravar() { return m_pendente.gravar(); }  // the typed text of an editable box

    void showPopup() override;

    TratadorErroControle OnErro;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void carregar();
    void bloquear(bool on);
    void aoEscolher(int index);

    TNFieldDataLink m_link;
    TNTextoPendente m_pendente;
    QString m_texto;
};
