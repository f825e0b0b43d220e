#pragma once

#include <QPushButton>

// The program's push button: its caption turns bold while the mouse is
// over it, and it tells when the mouse enters and leaves. Drawn as a copy
// in a grid cell it shows its caption centred over a dark right and bottom edge.
class TNBitBtn : public QPushButton {
    Q_OBJECT

public:
    explicit TNBitBtn(QWidget* parent = nullptr);
    explicit TNBitBtn(const QString& texto, QWidget* parent = nullptr);

    void setGlyph(const QIcon& icone) { setIcon(icone); }
    bool mouseSobre() const { return m_sobre; }

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void aplicarNegrito();

    bool m_sobre = false;
    bool m_ajustandoFonte = false;
};
