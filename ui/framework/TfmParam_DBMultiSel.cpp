/*
 * Adds row 1 to the parameter frame: a label, a read-only memo of at most 60 pixels showing the
 * chosen texts, and a "..." button. DefinirSelecao stores the ids and the text and shows the text
 * in the memo and its tooltip. Check passes when the parameter is off or the memo has text;
 * otherwise it reports the parameter by name and fails.
 */
#include "ui/framework/TfmParam_DBMultiSel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

TfmParam_DBMultiSel::TfmParam_DBMultiSel(QWidget* parent) : TfmParam(parent)
{
    lblParam = new QLabel(QStringLiteral("Parâmetro"), this);
    lblParam->setObjectName(QStringLiteral("lblParam"));
    memoText = new QPlainTextEdit(this);
    memoText->setObjectName(QStringLiteral("memoText"));
    memoText->setReadOnly(true);
    memoText->setMaximumHeight(60);
    btnSel = new QToolButton(this);
    btnSel->setObjectName(QStringLiteral("btnSel"));
    btnSel->setText(QStringLiteral("..."));
    btnSel->setToolTip(QStringLiteral("Selecionar"));
    grade()->addWidget(lblParam, 1, 0, Qt::AlignTop);
    grade()->addWidget(memoText, 1, 1);
    grade()->addWidget(btnSel, 1, 2, Qt::AlignTop);
    grade()->setColumnStretch(1, 1);
    // Repeated because the base constructor ran it before these widgets existed; without it they
    // would start enabled while the box is unchecked.
    AtualizarAtivacao();
}

void TfmParam_DBMultiSel::DefinirSelecao(const QVector<int>& ids, const QString& texto)
{
    vet_Id = ids;
    Texto = texto;
    memoText->setPlainText(texto);
    memoText->setToolTip(texto);  // long lists are read in the hint
}

bool TfmParam_DBMultiSel::Check()
{
    // Tests the memo's text, not vet_Id, so a selection counts only once DefinirSelecao has shown
    // a non-empty text.
    if (!Ativo() || !memoText->toPlainText().isEmpty())
        return true;
    mensagem(QStringLiteral("Campo %1 precisa ser preenchido.").arg(nomeParametro()));
    return false;
}
