#include "data/backup/RestauracaoBanco.h"

#include "data/DestinoGravacao.h"
#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/backup/ArquivoKv1dbz.h"
#include "data/backup/ArquivoTemporario.h"
#include "data/backup/TravaArquivo.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/ServicoBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <optional>

namespace {

QString nativo(const QString& arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

// A database compresses well, but not beyond this: an entry far larger than
// its archive is a decompression bomb, not a backup of ours.
constexpr qint64 RazaoMaximaCompressao = 1000;
constexpr qint64 TamanhoSempreAceito = qint64(256) << 20;

// The engine's header page, the database's first: its type, then the page
// size and the on-disk structure version, little-endian.
bool paginaDeCabecalho(QByteArrayView inicio)
{
    constexpr int TipoCabecalho = 1;
    constexpr quint16 MarcaFirebird = 0x8000;
    if (inicio.size() < 20 || static_cast<unsigned char>(inicio[0]) != TipoCabecalho)
        return false;
    const auto palavra = [&](int i) {
        return quint16(static_cast<unsigned char>(inicio[i]) | static_cast<unsigned char>(inicio[i + 1]) << 8);
    };
    const quint16 pagina = palavra(16);
    const bool potenciaDeDois = pagina >= 1024 && pagina <= 32768 && (pagina & (pagina - 1)) == 0;
    return potenciaDeDois && (palavra(18) & MarcaFirebird);
}

}  // namespace

RestauracaoBanco::RestauracaoBanco(Tdtm& dtm, QString arquivo, ProgressoPercentual::Funcao progresso)
    : m_dtm(dtm), m_arquivo(std::move(arquivo)), m_progresso(std::move(progresso))
{
}

QStringList RestauracaoBanco::bancos() const
{
    QStringList lista;
    for (const QString& nome : ArquivoKv1dbz::nomes(m_arquivo))
        if (nome.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive))
            lista << nome;
    return lista;
}

QString RestauracaoBanco::NomeBackupDB(const QString& banco, const QString& pastaBackup, const QDateTime& quando)
{
    const QFileInfo info(banco);
    const QString pasta = pastaBackup.endsWith(QLatin1Char('/')) ? pastaBackup : pastaBackup + QLatin1Char('/');
    const QString base =
        pasta + info.completeBaseName() + QLatin1Char('_') + quando.toString(QStringLiteral("yyyyMMdd_HHmm"));
    const QString extensao = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString nome = base + extensao;
    // Two restores in one minute must not put the first old file at risk.
    for (int i = 2; QFileInfo::exists(nome); ++i)
        nome = base + QStringLiteral("_%1").arg(i) + extensao;
    return nome;
}

QString RestauracaoBanco::restaurar(const QString& entrada, const QString& destino, bool substituir,
                                    const QString& pastaBackup)
{
    if (!fb::ConnectionParams::local(destino))
        return restaurarNoServidor(entrada, destino);
    const QFileInfo info(destino);
    DestinoGravacao::conferir(destino, DestinoGravacao::Tipo::Banco);
    if (info.exists() && !substituir)
        throw EUserException(QStringLiteral("O arquivo \"%1\" já existe.").arg(nativo(destino)));
    if (info.exists() && !QFileInfo(pastaBackup).isDir())
        throw EUserException(QStringLiteral("A pasta de backup \"%1\" não existe; o banco de dados atual não foi "
                                            "alterado.")
                                 .arg(nativo(pastaBackup)));
    if (!QFileInfo(info.absolutePath()).isDir())
        throw EUserException(QStringLiteral("A pasta \"%1\" não existe.").arg(nativo(info.absolutePath())));

    // Everything that can fail on the archive's side happens before the old
    // file is touched.
    m_progresso.informar(0);
    ArquivoTemporario extraido(destino, ArquivoTemporario::Acesso::SoDono, DestinoGravacao::Tipo::Banco);
    ArquivoKv1dbz::extrair(m_arquivo, entrada, extraido, m_progresso.etapa(0, 90), conferencia(extraido.final()));
    conferirBanco(extraido.caminho());
    m_progresso.informar(95);

    const bool reabrir = m_dtm.conectado() || DestinoGravacao::mesmoArquivo(destino, m_dtm.arquivoBanco());
    QString anterior;
    m_dtm.semConexao([&] { anterior = trocar(extraido, destino, pastaBackup); }, reabrir);
    m_progresso.informar(100);
    return anterior;
}

// A new database only: one on a server may be in use by others, and the
// server's files are not this program's to rename. The entry is checked here
// first, then the server restores it through its backup service.
QString RestauracaoBanco::restaurarNoServidor(const QString& entrada, const QString& destino)
{
    const fb::ConnectionParams params = Tdtm::parametros(destino);
    if (const QString problema = params.problemaNoCaminho(); !problema.isEmpty())
        throw EUserException(problema);
    bool existe = false;
    try {
        fb::Connection con;
        con.open(params);
        existe = true;
    } catch (const fb::Error&) {
        // Missing, as it must be; an unreachable server is told by the restore.
    }
    if (existe)
        throw EUserException(QStringLiteral("O banco de dados \"%1\" já existe no servidor. Num servidor, um backup "
                                            "é restaurado apenas como um banco de dados novo: informe outro nome.")
                                 .arg(destino));

    m_progresso.informar(0);
    // In this process's own folder, which a start after a kill removes.
    const QString temp = Pastas::DirTempProcesso().isEmpty() ? QDir::tempPath() : Pastas::DirTempProcesso();
    QTemporaryDir pasta(QDir(temp).filePath(QStringLiteral("restauracao-XXXXXX")));
    if (!pasta.isValid())
        throw EUserException(
            QStringLiteral("Não foi possível criar uma pasta temporária em \"%1\".").arg(nativo(temp)));
    ArquivoTemporario extraido(pasta.filePath(QFileInfo(entrada).fileName()));
    ArquivoKv1dbz::extrair(m_arquivo, entrada, extraido, m_progresso.etapa(0, 50), conferencia(extraido.final()));
    conferirBanco(extraido.caminho());
    m_progresso.informar(55);
    const QString fbk = pasta.filePath(QStringLiteral("restauracao.fbk"));
    fb::ConnectionParams origem = Tdtm::parametros(extraido.caminho());
    origem.semGatilhosDoBanco = true;
    fb::ServicoBackup::copiar(origem, fbk);
    m_progresso.informar(70);
    const qint64 total = qMax<qint64>(1, QFileInfo(fbk).size());
    const ProgressoBytes enviado = m_progresso.etapa(70, 100);
    fb::ServicoBackup::restaurar(fbk, params, [&](qint64 bytes) { enviado(bytes, total); });
    m_progresso.informar(100);
    return QString();
}

QString RestauracaoBanco::msgNaoEBanco() const
{
    return QStringLiteral("O backup \"%1\" não contém um banco de dados do Kavenor.").arg(nativo(m_arquivo));
}

ArquivoKv1dbz::Conferencia RestauracaoBanco::conferencia(const QString& destino) const
{
    const qint64 livre = QStorageInfo(QFileInfo(destino).absolutePath()).bytesAvailable();
    const qint64 maximo = qMax(TamanhoSempreAceito, QFileInfo(m_arquivo).size() * RazaoMaximaCompressao);
    ArquivoKv1dbz::Conferencia c;
    c.tamanho = [this, livre, maximo, destino](qint64 tamanho) {
        if (tamanho > maximo)
            throw EUserException(msgNaoEBanco()
                                 + QStringLiteral(" O arquivo que ele contém teria %1 MB, muito mais do que cabe "
                                                  "num backup desse tamanho.")
                                       .arg(tamanho >> 20));
        if (livre >= 0 && tamanho > livre)
            throw EUserException(
                ArquivoTemporario::mensagemErro(destino, QStringLiteral("disco cheio: o banco de dados restaurado "
                                                                        "tem %1 MB e há %2 MB livres")
                                                             .arg(tamanho >> 20)
                                                             .arg(livre >> 20)));
    };
    c.inicio = [this](QByteArrayView inicio) {
        if (!paginaDeCabecalho(inicio))
            throw EUserException(msgNaoEBanco());
    };
    return c;
}

// Opened with its database triggers off: an ON CONNECT trigger of a hostile
// file would otherwise run here, and could run for ever.
void RestauracaoBanco::conferirBanco(const QString& extraido) const
{
    const QString naoEBanco = msgNaoEBanco();
    fb::ConnectionParams params = Tdtm::parametros(extraido);
    params.semGatilhosDoBanco = true;
    QString versao;
    qint64 gatilhosDoBanco = 0;
    try {
        fb::Connection con;
        con.open(params);
        versao = Tdtm::Get_SysConfig(con, QStringLiteral("KAVENOR_DB_VER"));
        // Ours has none: one on connecting, on a transaction or on a change
        // of structure would run as soon as the program opens the database.
        con.run([&](fb::Transaction& tr) {
            fb::Query q(tr, QStringLiteral("select count(*) from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                           "and RDB$TRIGGER_TYPE >= 8192"));
            q.open();
            if (q.next())
                gatilhosDoBanco = q.value(0).toLongLong();
        });
    } catch (const fb::Error& e) {
        throw EUserException(naoEBanco + QStringLiteral("\nDetalhes: ") + e.textoDoMotor());
    }
    if (versao.isEmpty())
        throw EUserException(naoEBanco);
    if (gatilhosDoBanco > 0)
        throw EUserException(naoEBanco
                             + QStringLiteral(" O banco de dados que ele contém executa comandos ao ser aberto, o que "
                                              "nenhum banco do Kavenor faz; por segurança, ele não foi restaurado."));
    if (versao != QLatin1String(Tdtm::VersaoDB))
        throw EUserException(QStringLiteral("O backup \"%1\" contém um banco de dados da versão %2; esta versão do "
                                            "Kavenor restaura apenas bancos da versão %3.")
                                 .arg(nativo(m_arquivo), versao, QLatin1String(Tdtm::VersaoDB)));
}

QString RestauracaoBanco::trocar(ArquivoTemporario& novo, const QString& destino, const QString& pastaBackup)
{
    QString anterior;
    std::optional<TravaArquivo> trava;
    if (QFileInfo::exists(destino)) {
        // No other program may be working on the file that goes away.
        trava.emplace(destino);
        anterior = NomeBackupDB(destino, pastaBackup);
        QFile antigo(destino);
        const QFile::Permissions permissoes = antigo.permissions();
        if (!antigo.rename(anterior))
            throw EUserException(QStringLiteral("Não foi possível renomear o banco de dados atual \"%1\" para "
                                                "\"%2\": %3.\nO banco de dados atual não foi alterado.")
                                     .arg(nativo(destino), nativo(anterior), antigo.errorString()));
        // On another disk the rename is a copy, made with a new file's permissions.
        QFile::setPermissions(anterior, permissoes);
        QFile::setPermissions(novo.caminho(), permissoes);
    }
    try {
        novo.colocar();
    } catch (const EUserException& e) {
        if (anterior.isEmpty())
            throw;
        if (QFile::rename(anterior, destino))
            throw EUserException(e.mensagem() + QStringLiteral("\nO banco de dados atual não foi alterado."));
        throw EUserException(e.mensagem()
                             + QStringLiteral("\nO banco de dados atual está em \"%1\".").arg(nativo(anterior)));
    }
    return anterior;
}
