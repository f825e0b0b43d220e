#pragma once

#include "ui/controls/TNPopupWindow.h"

class QPushButton;
class QVBoxLayout;

// Popup window with a bottom bar holding "&Limpar" and "&Ok"; the content
// goes above the bar.
class TNBarPopupWindow : public TNPopupWindow {
    Q_OBJECT

public:
    explicit TNBarPopupWindow(QWidget* parent = nullptr);

    QPushButton* btnLimpar() const { return m_btnLimpar; }
    QPushButton* btnOk() const { return m_btnOk; }

protected:
    // Puts the window's content above the bar, filling it.
    void setConteudo(QWidget* w);

signals:
    void limpar();
    void ok();

private:
    QVBoxLayout* m_layout;
    QPushButton* m_btnLimpar;
    QPushButton* m_btnOk;
};
