#pragma once

#include "ui/controls/TNCustomBtnEdit.h"

// A button edit with a second speed button left of the first, hidden until
// SpdBtn2Visible is set.
class TNCustom2BtnEdit : public TNCustomBtnEdit {
    Q_OBJECT

public:
    explicit TNCustom2BtnEdit(QWidget* parent = nullptr);

    QToolButton* spdBtn2() const { return m_btn2; }
    void setSpdBtn2Caption(const QString& caption);
    QString spdBtn2Caption() const;
    void setSpdBtn2Glyph(const QIcon& glyph);
    void setSpdBtn2NumGlyphs(int n) { m_numGlyphs2 = n; }
    int spdBtn2NumGlyphs() const { return m_numGlyphs2; }
    void setSpdBtn2Visible(bool on);
    bool spdBtn2Visible() const { return m_visivel2; }

    int larguraBotoes() const override;

    std::function<void()> OnSpdBtn2Click;

protected:
    virtual void spdBtn2Click();
    void posicionarBotoes() override;

private:
    QToolButton* m_btn2 = nullptr;
    int m_numGlyphs2 = 1;
    bool m_visivel2 = false;
};
