#include "app/cli/LinhaDeComando.h"
#include "data/ParadaPorSinal.h"
#include "data/VersaoPrograma.h"

#include <QGuiApplication>

#include <cstdio>
#include <strings.h>

namespace {

bool s_debug = false;

// Qt's own notices are English and meant for developers (a missing
// XDG_RUNTIME_DIR, a font): only -debug shows them, so what a user reads on
// standard error is the program's Portuguese message.
void mensagemQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (s_debug || tipo == QtCriticalMsg || tipo == QtFatalMsg)
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        s_debug = s_debug || ::strcasecmp(argv[i], "-debug") == 0;
    qInstallMessageHandler(mensagemQt);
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
