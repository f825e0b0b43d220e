/*
 * Asks for the kind of a new formulation. Each of the two buttons closes the dialog with its own
 * result code through done. exb maps that code to tfForm or tfAdub and reports false for any other
 * outcome, leaving tipForm untouched.
 */
#include "formulation/ui/TdlgSelTipForm.h"

#include "formulation/TTipForm.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/framework/TNdlgFicha.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TdlgSelTipForm::TdlgSelTipForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgSelTipForm"));
    setWindowTitle(QStringLiteral("Nova Formulação"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(16, 12, 16, 16);
    raiz->setSpacing(12);
    auto* titulo = new QLabel(QStringLiteral("Selecione o Tipo de Formulação:"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    raiz->addWidget(titulo);

    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(12);
    grade->setVerticalSpacing(12);
    raiz->addLayout(grade);
    // Builds one grid row: a button in column 0 and its description in column 1. The button is not
    // auto-default, so pressing Enter does not pick a type through focus.
    const auto opcao = [&](int linha, const char* nome, const QString& caption, const QString& texto, int resultado) {
        auto* b = new TNBitBtn(caption, this);
        b->setObjectName(QLatin1String(nome));
        b->setMinimumSize(110, 48);
        b->setAutoDefault(false);
        // done makes exec return this button's result code.
        connect(b, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
        grade->addWidget(b, linha, 0);
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nome) + QStringLiteral("Texto"));
        grade->addWidget(l, linha, 1);
        return b;
    };
    btnForm = opcao(0, "btnForm", QStringLiteral("Formulação"),
                    QStringLiteral("Preparo de uma formulação, baseada\nnas restrições de proporções minerais e\n"
                                   "proporções de produtos."),
                    ResultadoFormulacao);
    btnAdub = opcao(1, "btnAdub", QStringLiteral("Adubação"),
                    QStringLiteral("Preparo de uma adubação, baseada nas\nrestrições de quantidades minerais e\n"
                                   "quantidades de produtos."),
                    ResultadoAdubacao);
}

bool TdlgSelTipForm::exb(int& tipForm, QWidget* parent)
{
    // Without a parent, the active record window is used as the owner.
    TdlgSelTipForm dlg(parent ? parent : TNdlgFicha::janelaAtiva());
    switch (dlg.exec()) {
    case ResultadoFormulacao:
        tipForm = tfForm;
        return true;
    case ResultadoAdubacao:
        tipForm = tfAdub;
        return true;
    // Any other result means no type was chosen.
    default:
        return false;
    }
}
