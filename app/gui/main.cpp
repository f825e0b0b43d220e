#include "app/gui/AplicacaoKavenor.h"
#include "app/gui/TfrmMenu.h"
#include "app/gui/TraducaoQt.h"
#include "ui/TratadorErros.h"
#include "data/ParadaPorSinal.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/VersaoPrograma.h"
#include "ui/InteracaoGui.h"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before anything needs a display or a database.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", qPrintable(NomeEVersaoPrograma()));
            return 0;
        }
    }

    AplicacaoKavenor app(argc, argv);
    ParadaPorSinal::encerrarLacoDeEventos();
    // No display name: the window manager would append it to every caption.
    app.setApplicationName(QStringLiteral("Kavenor"));
    app.setApplicationVersion(VersaoPrograma());
    // The desktop matches the windows to the installed entry and its icon.
    app.setDesktopFileName(QStringLiteral(KAVENOR_APP_ID));
    app.setWindowIcon(QIcon(QStringLiteral(":/" KAVENOR_APP_ID ".svg")));
    TraducaoQt::instalar(app);

    // The layouts were drawn for Arial; Liberation Sans has the same metrics.
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
        QFont fonte(QStringLiteral("Liberation Sans"));
        fonte.setPointSize(QApplication::font().pointSize());
        QApplication::setFont(fonte);
    }

    InteracaoGui interacao;
    try {
        Pastas::Inicializar(app.arguments());
        const QStringList avisos = TConfig::Ler();
        if (!avisos.isEmpty())
            interacao.avisar(avisos.join(QLatin1Char('\n')));

        Tdtm dtm(interacao);
        TfrmMenu frmMenu(dtm);
        frmMenu.show();
        // The desktop starts the program with the file a user opened with it.
        const QStringList args = app.arguments();
        for (qsizetype i = 1; i < args.size(); ++i)
            if (!args.at(i).startsWith(QLatin1Char('-'))) {
                const QString arquivo = args.at(i);
                QMetaObject::invokeMethod(
                    &frmMenu, [&frmMenu, arquivo] { frmMenu.abrirArquivo(arquivo); }, Qt::QueuedConnection);
                break;
            }
        return app.exec();
    } catch (...) {
        TratadorErros::tratar(std::current_exception());
        return 1;
    }
}
