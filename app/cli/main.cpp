#include "app/cli/LinhaDeComando.h"
#include "data/VersaoPrograma.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kavenor"));
    QCoreApplication::setApplicationVersion(VersaoPrograma());
    return LinhaDeComando(QCoreApplication::arguments()).executar();
}
