#pragma once

#include "ui/controls/ErroControle.h"
#include "ui/controls/TNFieldDataLink.h"
#include "ui/controls/TNTextoPendente.h"

#include <QPlainTextEdit>

// Multi-line text of one (memo) field; typing starts the edit, leaving the
// box writes the text, Escape restores it. Tab moves on unless WantTabs.
class TNDBMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TNDBMemo(QWidget* parent = nullptr);

    void setDataSet(ds::DataSet* dataSet) { m_link.setDataSet(dataSet); }
    void setFieldName(const QString& fieldName) { m_link.setFieldName(fieldName); }
    TNFieldDataLink& dataLink() { return m_link; }

    void setSomenteLeitura(bool on) { m_pendente.setSomenteLeitura(on); }
    bool somenteLeitura() const { return m_pendente.somenteLeitura(); }
    void setWantTabs(bool on) { setTabChangesFocus(!on); }
    bool wantTabs() const { return !tabChangesFocus(); }

    bool modificado() const { return m_pendente.modificado(); }
    bool gravar() { return m_pendente.gravar(); }

    TratadorErroControle OnErro;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void carregar();
    void aoMudarTexto();

    TNFieldDataLink m_link;
    TNTextoPendente m_pendente;
    bool m_carregando = false;
};
