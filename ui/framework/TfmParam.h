#pragma once

#include <QFrame>

class Interacao;
class QCheckBox;
class QGridLayout;

// One optional parameter of a parameter dialog: the box "Ativar Parâmetro"
// switches it on, and the frame's other controls are usable only then. A
// mandatory parameter (Obrig) is on and cannot be switched off.
class TfmParam : public QFrame {
    Q_OBJECT

public:
    explicit TfmParam(QWidget* parent = nullptr);

    bool Ativo() const;
    void setAtivo(bool on);
    int AtivoInt() const { return Ativo() ? 1 : 0; }
    QString AtivoTF() const { return Ativo() ? QStringLiteral("T") : QStringLiteral("F"); }

    bool Obrig() const { return FObrig; }
    void setObrig(bool on);

    // Whether the parameter can be used as it stands; tells the user what is
    // missing when not.
    virtual bool Check() = 0;

    // Where the messages of Check go; the data module's (or message boxes) by default.
    void setInteracao(Interacao* i) { m_interacao = i; }

    // Applies the activation box to every other control of the frame; hosts
    // that add controls after construction get it again when the frame is shown.
    void AtualizarAtivacao();

    // The parameter's name in messages, when its box says something else
    // (e.g. "Alterar Campo" in a group that names the field).
    void setNomeParametro(const QString& nome) { m_nome = nome; }

    QCheckBox* chkAtivo;

protected:
    void showEvent(QShowEvent* e) override;
    QGridLayout* grade() const { return m_grade; }
    // The activation box's caption without accelerator marks, for messages.
    QString nomeParametro() const;
    void mensagem(const QString& texto) const;

private:
    bool FObrig = false;
    QGridLayout* m_grade;
    Interacao* m_interacao = nullptr;
    QString m_nome;
};
