#pragma once

#include <QFrame>
#include <QPointer>

// Borderless, resizable tool window shown next to an edit box; it hides
// itself when another window takes the activation.
class TNPopupWindow : public QFrame {
    Q_OBJECT

public:
    explicit TNPopupWindow(QWidget* parent = nullptr);

    // Where a window of `tamanho` goes next to the box `caixaGlobal`
    // (screen coordinates) on the screen area `tela`: below the box when it
    // fits; else above it when there is room; else below it cut at the
    // screen's bottom when there is more room below; else from the screen's
    // top down to the box. Horizontally at the box's left edge, or
    // right-aligned with the box when it would pass the screen's right edge,
    // and always kept within the screen.
    static QRect posicionar(const QRect& caixaGlobal, const QSize& tamanho, const QRect& tela);

    // Shows the window next to `caixa`, activated.
    void mostrarJunto(QWidget* caixa, const QSize& tamanho);

signals:
    void fechada();

protected:
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QPointer<QWidget> m_caixa;
};
