// Renders the program's SVG icon to the PNG sizes of the hicolor theme, so
// that the PNGs never drift from the drawing. Run by the build:
//   kavenor-icones ICONE.svg PASTA NOME TAMANHO...
// writes PASTA/<n>x<n>/apps/NOME.png for each size.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "uso: kavenor-icones ICONE.svg PASTA NOME TAMANHO...\n");
        return 2;
    }
    for (qsizetype i = 4; i < args.size(); ++i) {
        bool ok = false;
        const int lado = args.at(i).toInt(&ok);
        if (!ok || lado <= 0) {
            std::fprintf(stderr, "tamanho inválido: %s\n", qPrintable(args.at(i)));
            return 2;
        }
        QImageReader leitor(args.at(1));
        leitor.setScaledSize(QSize(lado, lado));
        const QImage imagem = leitor.read();
        if (imagem.isNull()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(1)), qPrintable(leitor.errorString()));
            return 1;
        }
        const QString pasta = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(lado);
        const QString arquivo = pasta + QLatin1Char('/') + args.at(3) + QStringLiteral(".png");
        if (!QDir().mkpath(pasta) || !imagem.save(arquivo, "PNG")) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
            return 1;
        }
    }
    return 0;
}
