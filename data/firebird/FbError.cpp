/*
 * Builds fb::Error values from the engine's status vector and decides which failures get a
 * Portuguese message instead of the engine's text. fromStatus formats the vector into the engine's
 * text, then walks it once to collect the error codes, the operating-system errno values and the
 * string arguments; the first code becomes gdsCode. explicar checks these in a fixed order, and on
 * a match comMensagem keeps the same codes but moves the engine's text to detalhes. The predicate
 * methods only search the collected lists, so they work the same on errors from a status and on
 * errors built by hand.
 */
#include "data/firebird/FbError.h"

#include "data/firebird/FbApi.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>

namespace fb {

namespace {

// The engine's failures the user can mend, told in Portuguese with what to do.
// Decided on the status vector's codes; the engine's own words only where the
// codes are shared with other failures.
QString explicar(const Error& e, const QStringList& argumentos)
{
    // Checked first, so a write that failed for lack of space is reported as such even when its
    // codes also fit a later case.
    if (e.hasOsCode(ENOSPC) || e.hasOsCode(EDQUOT))
        return QStringLiteral("Não há espaço livre no disco do banco de dados, e o que estava sendo gravado não foi "
                              "gravado. Libere espaço no disco e repita a operação.");
    // Lack of permission is recognised in three ways: an errno from the system, the engine's
    // read-only-database code, or a missing privilege whose arguments include the word read-write.
    const bool semPermissao = e.hasOsCode(EACCES) || e.hasOsCode(EPERM) || e.hasOsCode(EROFS)
                              || e.hasCode(isc_read_only_database)
                              || (e.hasCode(isc_no_priv) && argumentos.contains(QStringLiteral("read-write")));
    if (semPermissao)
        return QStringLiteral("O banco de dados não pode ser gravado: o arquivo ou a sua pasta é somente leitura ou "
                              "pertence a outro usuário. Dê permissão de leitura e escrita ao arquivo e à pasta (ou "
                              "copie o banco de dados para uma pasta sua) e tente de novo.");
    if (e.hasCode(isc_io_create_err))
        return QStringLiteral("Não foi possível criar o arquivo do banco de dados. Verifique se a pasta existe e "
                              "se é possível gravar nela, e tente de novo.");
    // A short file reads as isc_io_error on "read" with only a text of its own.
    const bool leitura = e.hasCode(isc_io_read_err) || (e.hasCode(isc_io_error) && argumentos.value(0) == u"read");
    // (A file that is no database at all is told apart when it is opened.)
    if (leitura || e.hasCode(isc_db_corrupt))
        return QStringLiteral("O arquivo do banco de dados está incompleto ou danificado e não pôde ser lido. "
                              "Restaure a última cópia de segurança do banco de dados.");
    // Another user's work in the way; checked before the lock codes the engine sends along.
    if (e.hasCode(isc_update_conflict))
        return QStringLiteral("O registro foi alterado por outro usuário ao mesmo tempo, e o que estava sendo "
                              "gravado não foi gravado. Tente de novo.");
    // Reached only when the code is not an update conflict, which takes the more specific message
    // above.
    if (e.hasCode(isc_deadlock) || e.hasCode(isc_lock_conflict))
        return QStringLiteral("O registro está em uso por outro usuário, e o que estava sendo gravado não foi "
                              "gravado. Aguarde um instante e tente de novo.");
    // Uses the same code list as conexaoPerdida(), so the message and that method always agree.
    if (e.conexaoPerdida())
        return QStringLiteral("A conexão com o servidor do banco de dados foi perdida, e o que estava sendo gravado "
                              "não foi gravado. Verifique se o servidor está no ar e se a rede funciona e tente de "
                              "novo.");
    if (e.hasCode(isc_transliteration_failed))
        return QStringLiteral("O texto tem um caractere que o banco de dados não aceita (fora do conjunto de "
                              "caracteres WIN1252, como emojis e alguns símbolos). Retire ou troque esse caractere "
                              "e tente de novo.");
    // No match: fromStatus keeps the engine's own text as message().
    return QString();
}

}  // namespace

// gdsCode is not checked against codes, so a hand-made Error may have a gdsCode that hasCode()
// does not find.
Error::Error(const QString& message, long gdsCode, int sqlCode, std::vector<long> codes)
    : std::runtime_error(message.toStdString()), m_message(message), m_gdsCode(gdsCode), m_sqlCode(sqlCode),
      m_codes(std::move(codes))
{
}

Error Error::alteradoPorOutro(const QString& message)
{
    // The update-conflict code is both gdsCode and the only entry in codes(), so
    // conflitoDeConcorrencia() and registroAlteradoPorOutro() answer true, as they do for the
    // engine's own conflict.
    return Error(message, isc_update_conflict, 0, {isc_update_conflict});
}

Error Error::comMensagem(const QString& mensagem) const
{
    // textoDoMotor() comes from this error, so a second comMensagem still keeps the engine's first
    // text in detalhes and not the earlier replacement.
    Error e(mensagem, m_gdsCode, m_sqlCode, m_codes);
    e.m_detalhes = textoDoMotor();
    e.m_osCodes = m_osCodes;
    return e;
}

Error Error::fromStatus(Firebird::IStatus* status)
{
    char buffer[4096];
    // formatStatus is given the buffer's size, which bounds the formatted text.
    api().util()->formatStatus(buffer, sizeof buffer, status);
    const QString texto = QString::fromUtf8(buffer).trimmed();

    std::vector<long> codes;
    std::vector<long> osCodes;
    QStringList argumentos;
    const intptr_t* v = status->getErrors();
    // The vector is a run of kind words, each followed by its argument, and ends at isc_arg_end.
    // Every case must step p past exactly its own argument (two words for a counted string:
    // length, then pointer), or the walk loses step. A null vector ends the loop at once.
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        switch (tipo) {
        case isc_arg_gds:
            codes.push_back(static_cast<long>(*p++));
            break;
        case isc_arg_unix:
            osCodes.push_back(static_cast<long>(*p++));
            break;
        case isc_arg_cstring: {
            const auto tamanho = static_cast<qsizetype>(*p++);
            argumentos << QString::fromUtf8(reinterpret_cast<const char*>(*p++), tamanho);
            break;
        }
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            argumentos << QString::fromUtf8(reinterpret_cast<const char*>(*p++));
            break;
        default:
            ++p;  // a number or another one-word argument
            break;
        }
    }
    // The SQL code is read from the same vector. gdsCode is the first engine code, or 0 when there
    // is none.
    const int sqlcode = static_cast<int>(isc_sqlcode(v));
    Error e(texto, codes.empty() ? 0 : codes.front(), sqlcode, std::move(codes));
    e.m_osCodes = std::move(osCodes);
    // explicar reads the OS codes, so they are assigned before it runs.
    const QString explicacao = explicar(e, argumentos);
    return explicacao.isEmpty() ? e : e.comMensagem(explicacao);
}

bool Error::hasCode(long gds) const
{
    return std::find(m_codes.begin(), m_codes.end(), gds) != m_codes.end();
}

bool Error::conflitoDeConcorrencia() const
{
    return hasCode(isc_update_conflict) || hasCode(isc_deadlock) || hasCode(isc_lock_conflict);
}

bool Error::registroAlteradoPorOutro() const
{
    return hasCode(isc_update_conflict);
}

bool Error::conexaoPerdida() const
{
    return hasCode(isc_network_error) || hasCode(isc_net_read_err) || hasCode(isc_net_write_err)
           || hasCode(isc_conn_lost) || hasCode(isc_lost_db_connection) || hasCode(isc_att_shutdown);
}

bool Error::hasOsCode(long numero) const
{
    return std::find(m_osCodes.begin(), m_osCodes.end(), numero) != m_osCodes.end();
}

}  // namespace fb
