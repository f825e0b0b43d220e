/*
 * Splits a database address at its first colon into a server part and a path. Text with no colon
 * is a local file whose path is the whole text.
 */
#include "data/firebird/EnderecoBanco.h"

EnderecoBanco::EnderecoBanco(const QString& texto) : m_texto(texto)
{
    // A colon makes it a server's: this program runs where a path has none
    // of its own (no drive letters).
    const qsizetype dois = texto.indexOf(u':');
    m_local = dois < 0;
    if (m_local) {
        m_caminho = texto;
        return;
    }
    m_servidor = texto.left(dois);
    m_caminho = texto.mid(dois + 1);
}

QString EnderecoBanco::host() const
{
    // The part before the first '/': "srv/3050" gives "srv".
    return m_servidor.section(u'/', 0, 0);
}

std::optional<int> EnderecoBanco::porta() const
{
    // With no '/' there is no port. A port that is not a number from 1 to 65535 also gives none,
    // and problema then reports the address as unusable.
    if (!m_servidor.contains(u'/'))
        return std::nullopt;
    bool ok = false;
    const int porta = m_servidor.section(u'/', 1).toInt(&ok);
    if (!ok || porta < 1 || porta > 65535)
        return std::nullopt;
    return porta;
}

QString EnderecoBanco::problema() const
{
    bool ok = !m_texto.trimmed().isEmpty();
    if (ok && !m_local)
        ok = !host().trimmed().isEmpty() && !m_caminho.trimmed().isEmpty()
             && (!m_servidor.contains(u'/') || porta().has_value());
    if (ok)
        return QString();
    return QStringLiteral("O caminho do banco de dados \"%1\" não é válido. Informe um arquivo "
                          "(/pasta/Kavenor.fdb) ou um banco de um servidor Firebird (servidor:/pasta/Kavenor.fdb ou "
                          "servidor/porta:/pasta/Kavenor.fdb).")
        .arg(m_texto);
}

EnderecoBanco EnderecoBanco::comCaminho(const QString& caminho) const
{
    // Keeps the server part, port included.
    return EnderecoBanco(m_local ? caminho : m_servidor + u':' + caminho);
}

QString EnderecoBanco::gerenciadorDeServicos() const
{
    return m_local ? QStringLiteral("service_mgr") : m_servidor + QStringLiteral(":service_mgr");
}
