/*
 * Sends every exception that escapes event delivery to TratadorErros and then reports the event as
 * unhandled by returning false.
 */
#include "app/gui/AplicacaoKavenor.h"

#include "ui/TratadorErros.h"

AplicacaoKavenor::AplicacaoKavenor(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoKavenor::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        TratadorErros::tratar(std::current_exception());
    }
    return false;
}
