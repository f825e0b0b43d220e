#pragma once

#include <QLineEdit>

#include <functional>

class QToolButton;

// Edit box with a speed button inside it on the right. The text stops
// before the button(s); the button never takes the focus and is enabled
// with the box.
class TNCustomBtnEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int LarguraBotao = 18;

    explicit TNCustomBtnEdit(QWidget* parent = nullptr);

    QToolButton* spdBtn() const { return m_btn; }
    void setSpdBtnCaption(const QString& caption);
    QString spdBtnCaption() const;
    void setSpdBtnGlyph(const QIcon& glyph);
    // Kept for the forms that set it; the icon's own modes draw the disabled look.
    void setSpdBtnNumGlyphs(int n) { m_numGlyphs = n; }
    int spdBtnNumGlyphs() const { return m_numGlyphs; }

    // Draws the box's frame.
    void setContour(bool on);
    bool contour() const { return hasFrame(); }
    // Inside a grid the Tab key belongs to the grid's key handling.
    void setWantTabs(bool on) { m_wantTabs = on; }
    bool wantTabs() const { return m_wantTabs; }

    // Width taken by the visible buttons, the text's right margin.
    virtual int larguraBotoes() const;

    std::function<void()> OnSpdBtnClick;

protected:
    virtual void spdBtnClick();
    // Places the buttons and sets the text margin again.
    virtual void posicionarBotoes();
    QToolButton* criarBotao();

    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Set before the button exists: adding it as a child already runs event().
    bool m_wantTabs = false;
    int m_numGlyphs = 1;
    QToolButton* m_btn = nullptr;
};
