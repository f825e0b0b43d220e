#include "reports/MolduraRelatorio.h"

#include "reports/MedidorTexto.h"

#include <QDateTime>
#include <QLocale>

namespace MolduraRelatorio {

Banda titulo(const QString& titulo, double pontos)
{
    const QString agora = QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return [titulo, pontos, agora](ConstrutorBanda& c) {
        c.texto(0, 0, 40, QStringLiteral("Kavenor"), {12, true});
        c.texto(0, 0, c.largura(), titulo, {pontos, false}, Qt::AlignHCenter);
        c.texto(c.largura() - 40, 0, 40, agora, {8, false}, Qt::AlignRight);
        c.alturaMinima(MedidorTexto::alturaLinha({pontos, false}) + 4);
    };
}

Banda rodape(const QString& texto)
{
    return [texto](ConstrutorBanda& c) {
        c.linha(0, 0, c.largura(), 0);
        c.texto(0, 1, c.largura() - 62, texto, {8, true});
        c.texto(c.largura() - 60, 1, 60, QStringLiteral("Página %1 de %2").arg(c.pagina()).arg(c.totalPaginas()),
                {8, false}, Qt::AlignRight);
    };
}

void aplicar(DefinicaoRelatorio& def, const QString& titulo, double pontos, const QString& rodape,
             const FormatoPagina& pagina)
{
    def.nome = titulo;
    def.pagina = pagina;
    def.titulo = MolduraRelatorio::titulo(titulo, pontos);
    def.rodapePagina = MolduraRelatorio::rodape(rodape);
}

}  // namespace MolduraRelatorio
