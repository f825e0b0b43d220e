#include "app/cli/LinhaDeComando.h"
#include "data/ParadaPorSinal.h"
#include "data/VersaoPrograma.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // Reports are drawn with fonts, which need a GUI application; the
    // command line never shows a window, so no display is needed either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ParadaPorSinal::encerrarProcesso();
    QCoreApplication::setApplicationName(QStringLiteral("Kavenor"));
    QCoreApplication::setApplicationVersion(VersaoPrograma());
    const int codigo = LinhaDeComando(QCoreApplication::arguments()).executar();
    ParadaPorSinal::aguardarParada();
    return codigo;
}
