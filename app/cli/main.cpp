#include "app/cli/LinhaDeComando.h"
#include "data/ParadaPorSinal.h"
#include "data/VersaoPrograma.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ParadaPorSinal::encerrarProcesso();
    QCoreApplication::setApplicationName(QStringLiteral("Kavenor"));
    QCoreApplication::setApplicationVersion(VersaoPrograma());
    const int codigo = LinhaDeComando(QCoreApplication::arguments()).executar();
    ParadaPorSinal::aguardarParada();
    return codigo;
}
