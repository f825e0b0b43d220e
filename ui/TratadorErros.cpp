/*
 * Turns an exception nobody caught into something the user sees. executar runs a callable and
 * sends any throw to tratar. tratar builds the report with relatar and gives it to the presenter
 * installed through setApresentador, or else shows a critical message box.
 */
#include "ui/TratadorErros.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace {
std::function<void(const TratadorErros::Relato&)>& apresentador()
{
    static std::function<void(const TratadorErros::Relato&)> f;
    return f;
}
}  // namespace

bool TratadorErros::executar(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (...) {
        tratar(std::current_exception());
        return false;
    }
}

void TratadorErros::setApresentador(std::function<void(const Relato&)> f)
{
    apresentador() = std::move(f);
}

void TratadorErros::tratar(std::exception_ptr erro)
{
    const Relato r = relatar(erro);
    if (apresentador()) {
        apresentador()(r);
        return;
    }
    // When a modal dialog is open it becomes the box's parent, so the box stays above it;
    // otherwise the active window is the parent.
    QWidget* janela =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QString texto = r.tipo == Tipo::Usuario ? r.texto()
                                            : QStringLiteral("Ocorreu um erro inesperado:\n%1").arg(r.detalhes);
    if (!r.arquivoLog.isEmpty())
        texto +=
            QStringLiteral("\n\nOs detalhes foram gravados em \"%1\".").arg(QDir::toNativeSeparators(r.arquivoLog));
    QMessageBox::critical(janela, QApplication::applicationDisplayName(), texto);
}
