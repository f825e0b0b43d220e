/*
 * Builds the header and footer bands every report shares. They are closures that the paginator
 * runs against a ConstrutorBanda once per page. cabecalho captures the company, the title and a
 * timestamp taken when it is called, and rodape asks the builder for the page number and the page
 * total. aplicar installs both bands, the name and the page format on a definition.
 */
#include "reports/MolduraRelatorio.h"

#include "reports/MedidorTexto.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace MolduraRelatorio {

namespace {

constexpr double AlturaLogo = 12;
constexpr double LarguraMaximaLogo = 40;
constexpr double LarguraData = 40;

}  // namespace

Banda cabecalho(const EmpresaRelatorio& empresa, const QString& titulo, double pontos)
{
    // Formatted once here, so every page shows the same moment rather than the moment it was
    // drawn.
    const QString agora = QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return [empresa, titulo, pontos, agora](ConstrutorBanda& c) {
        double x = 0, fundo = 0;
        if (!empresa.logo.isNull()) {
            const QSizeF s = QSizeF(empresa.logo.size())
                                 .scaled(QSizeF(LarguraMaximaLogo, AlturaLogo), Qt::KeepAspectRatio);
            c.imagem(QRectF(QPointF(0, 0), s), empresa.logo);
            x = s.width() + 3;
            fundo = s.height();
        }
        const FonteRelatorio fonteNome{12, true};
        // The name gets the width left between the logo (plus a 3 mm gap) and the date column
        // (plus a 2 mm gap).
        const double larguraNome = c.largura() - LarguraData - 2 - x;
        const double alturaNome = MedidorTexto::alturaQuebrada(empresa.nome, fonteNome, larguraNome);
        // A name shorter than the logo is centred on it vertically. A taller name starts at the
        // top.
        const double yNome = std::max(0.0, (fundo - alturaNome) / 2);
        fundo = std::max(fundo, c.texto(x, yNome, larguraNome, empresa.nome, fonteNome, Qt::AlignLeft, true));
        fundo = std::max(fundo, c.texto(c.largura() - LarguraData, 0, LarguraData, agora, {8, false}, Qt::AlignRight));
        // The title starts 1 mm below the lowest of the logo, the name and the date. Its returned
        // bottom becomes fundo.
        fundo = c.texto(0, fundo + 1, c.largura(), titulo, {pontos, false}, Qt::AlignHCenter, true);
        c.linha(0, fundo + 1, c.largura(), fundo + 1, 0.1);
        // The rule sits 1 mm under the title, and the band reserves 2 mm more below the rule.
        c.alturaMinima(fundo + 3);
    };
}

Banda rodape(const QString& texto)
{
    return [texto](ConstrutorBanda& c) {
        c.linha(0, 0, c.largura(), 0);
        // The footer text stops 62 mm from the right, leaving the 60 mm page counter a 2 mm gap.
        c.texto(0, 1, c.largura() - 62, texto, {8, true});
        c.texto(c.largura() - 60, 1, 60, QStringLiteral("Página %1 de %2").arg(c.pagina()).arg(c.totalPaginas()),
                {8, false}, Qt::AlignRight);
    };
}

void aplicar(DefinicaoRelatorio& def, const EmpresaRelatorio& empresa, const QString& titulo, double pontos,
             const QString& rodape, const FormatoPagina& pagina)
{
    def.nome = titulo;
    def.pagina = pagina;
    def.cabecalhoPagina = cabecalho(empresa, titulo, pontos);
    def.rodapePagina = MolduraRelatorio::rodape(rodape);
}

}  // namespace MolduraRelatorio
