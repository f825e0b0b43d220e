#pragma once

#include "ui/controls/TNBarPopupWindow.h"

class TNDBGrid;

// Drop-down list: a read-only grid filling a bar popup. Enter, a double
// click or "&Ok" choose the current row; "&Limpar" asks for the empty
// choice; Escape just closes. The window hides itself after each.
class TNDBGridPopup : public TNBarPopupWindow {
    Q_OBJECT

public:
    explicit TNDBGridPopup(QWidget* parent = nullptr);

    TNDBGrid* grade() const { return m_grade; }
    // The height that shows every row of the list in a window `largura`
    // wide, but not more than `maxima`.
    int alturaParaAsLinhas(int largura, int maxima) const;

signals:
    void escolhido();
    void limpo();
    void cancelado();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void escolher();
    void cancelar();

    TNDBGrid* m_grade;
};
