/*
 * Provides the base frame of one optional parameter. A grid layout holds the activation box across
 * row 0, and toggling the box runs AtualizarAtivacao, which enables or disables every direct child
 * widget except the box itself. setObrig forces the box on and locks it. mensagem sends text to
 * the Interacao set on the frame, otherwise to the data module's, otherwise to a local
 * InteracaoGui.
 */
#include "ui/framework/TfmParam.h"

#include "data/Tdtm.h"
#include "ui/InteracaoGui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRegularExpression>

TfmParam::TfmParam(QWidget* parent) : QFrame(parent)
{
    m_grade = new QGridLayout(this);
    m_grade->setContentsMargins(4, 4, 4, 4);
    chkAtivo = new QCheckBox(QStringLiteral("Ativar Parâmetro"), this);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkAtivo->setLayoutDirection(Qt::RightToLeft);  // caption on the left of the box
    m_grade->addWidget(chkAtivo, 0, 0, 1, -1, Qt::AlignLeft);
    connect(chkAtivo, &QCheckBox::toggled, this, &TfmParam::AtualizarAtivacao);
    AtualizarAtivacao();
}

bool TfmParam::Ativo() const
{
    return chkAtivo->isChecked();
}

void TfmParam::setAtivo(bool on)
{
    chkAtivo->setChecked(on);
}

void TfmParam::setObrig(bool on)
{
    // Turning Obrig off unlocks the box but leaves it checked.
    FObrig = on;
    if (on)
        chkAtivo->setChecked(true);
    chkAtivo->setEnabled(!on);
    AtualizarAtivacao();
}

void TfmParam::AtualizarAtivacao()
{
    const bool ativo = chkAtivo->isChecked();
    // Only direct children are switched; widgets nested inside them follow their parent's enabled
    // state.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != chkAtivo)
            w->setEnabled(ativo);
    }
}

void TfmParam::showEvent(QShowEvent* e)
{
    // Runs before the base show, so controls that a host added after construction appear with the
    // right enabling.
    AtualizarAtivacao();
    QFrame::showEvent(e);
}

QString TfmParam::nomeParametro() const
{
    if (!m_nome.isEmpty())
        return m_nome;
    QString texto = chkAtivo->text();
    // Each & drops and keeps the character after it: "&Ativar" becomes "Ativar" and "&&" becomes
    // "&".
    texto.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return texto;
}

void TfmParam::mensagem(const QString& texto) const
{
    if (m_interacao) {
        m_interacao->informar(texto);
    } else if (Tdtm* dtm = Tdtm::instancia()) {
        dtm->interacao().informar(texto);
    } else {
        InteracaoGui gui;
        gui.informar(texto);
    }
}
