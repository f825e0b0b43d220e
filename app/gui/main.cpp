#include "app/gui/AplicacaoKavenor.h"
#include "app/gui/TfrmMenu.h"
#include "ui/TratadorErros.h"
#include "data/ParadaPorSinal.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "ui/InteracaoGui.h"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>

int main(int argc, char* argv[])
{
    AplicacaoKavenor app(argc, argv);
    ParadaPorSinal::encerrarLacoDeEventos();
    app.setApplicationName(QStringLiteral("Kavenor"));
    app.setApplicationDisplayName(QStringLiteral("Kavenor"));
    app.setApplicationVersion(QStringLiteral(KAVENOR_VERSION));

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
        return app.exec();
    } catch (...) {
        TratadorErros::tratar(std::current_exception());
        return 1;
    }
}
