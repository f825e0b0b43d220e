/*
 * Shows a refused value through the control's own handler or, when that is empty, wraps the text
 * in an EUserException and passes it to TratadorErros. ExecutarNoControle ties the two together by
 * catching what an action throws.
 */
#include "ui/controls/ErroControle.h"

#include "data/EUserException.h"
#include "data/dataset/DataSetTypes.h"
#include "ui/TratadorErros.h"

#include <QWidget>

void MostrarErroControle(QWidget* controle, const QString& mensagem, const TratadorErroControle& tratador)
{
    if (tratador) {
        tratador(mensagem);
        return;
    }
    Q_UNUSED(controle);
    // One place decides how the program shows an error the user can correct.
    TratadorErros::tratar(std::make_exception_ptr(EUserException(mensagem)));
}

QString MensagemErroControle(const std::exception& e)
{
    // An EUserException gives its own message; other standard exceptions fall back to what(), read
    // as UTF-8.
    if (const auto* u = dynamic_cast<const EUserException*>(&e))
        return u->mensagem();
    return QString::fromUtf8(e.what());
}

bool ExecutarNoControle(QWidget* controle, const TratadorErroControle& tratador, const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (const ds::Abort&) {
    } catch (const std::exception& e) {
        MostrarErroControle(controle, MensagemErroControle(e), tratador);
    }
    return false;
}
