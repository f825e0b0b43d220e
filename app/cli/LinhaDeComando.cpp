/*
 * Parses the command line and dispatches to one command. executar answers --version, then sets up
 * the folders and the configuration, drops -debug and the program name, and takes the global
 * --banco before reading the command. Each command removes its own options with opcao and chave,
 * reads the rest of m_args as arguments, opens its own BancoDoComando and returns the exit code.
 * Any exception, from any step, is caught in executar, reported through RelatoErro on stderr, and
 * gives exit code 1. Normal output goes to m_out on stdout.
 */
#include "app/cli/LinhaDeComando.h"

#include "app/cli/Argumentos.h"
#include "app/cli/ComandosFormulacao.h"
#include "app/cli/ComandosRelatorio.h"
#include "app/cli/InteracaoTerminal.h"
#include "data/CriadorBanco.h"
#include "data/DestinoGravacao.h"
#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Pastas.h"
#include "data/RelatoErro.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/VersaoPrograma.h"
#include "data/backup/BackupBanco.h"
#include "data/backup/RestauracaoBanco.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "reports/ExportacaoRelatorio.h"
#include "reports/TdtmRptCliForm.h"
#include "reports/TdtmRptForm.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <cstdio>

namespace {

void escreverErro(const QString& texto)
{
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
}

// The percentage on the terminal in steps of ten, after the step's title.
ProgressoPercentual::Funcao progressoNoTerminal(QTextStream& out, const QString& titulo)
{
    // out is captured by reference, so the stream must outlive the returned function; titulo is
    // copied. Values that are not a multiple of ten print nothing: 37 is dropped, and 40 prints
    // "titulo: 40%".
    return [&out, titulo](int percentual) {
        if (percentual % 10 == 0)
            out << QStringLiteral("%1: %2%").arg(titulo).arg(percentual) << Qt::endl;
    };
}

// The data module of one command. Nobody can answer the conversion
// question here: a database of another version is an error.
struct BancoDoComando {
    // Declared before dtm, so it is constructed first; members are initialised in the order they
    // are declared.
    InteracaoTerminal interacao;
    Tdtm dtm{interacao};

    explicit BancoDoComando(const QString& arquivo)
    {
        // Commands pass m_banco here, which is empty when --banco was not given.
        dtm.setDatabaseForcado(arquivo);
        dtm.setVersaoExigida(true);
    }
};

// A file named relative to the working folder, made absolute; a server's
// path is the server's business.
QString caminhoDoBanco(const QString& banco)
{
    // For example, "dados/x.fdb" becomes the absolute path under the working folder, while a
    // server path is passed on unchanged.
    return fb::ConnectionParams::local(banco) ? QFileInfo(banco).absoluteFilePath() : banco;
}

}  // namespace

LinhaDeComando::LinhaDeComando(const QStringList& argumentos) : m_args(argumentos), m_out(stdout) {}

QString LinhaDeComando::opcao(const QString& nome)
{
    return retirarOpcao(m_args, nome);
}

bool LinhaDeComando::chave(const QString& nome)
{
    // Removes every occurrence of the switch and reports whether there was any.
    return m_args.removeAll(nome) > 0;
}

int LinhaDeComando::executar()
{
    try {
        // Needs no folder, settings or database.
        if (m_args.contains(QLatin1String("--version"))) {
            m_out << NomeEVersaoPrograma() << Qt::endl;
            return 0;
        }
        // Pastas gets the arguments while they still hold the program name and -debug.
        Pastas::Inicializar(m_args);
        // Configuration warnings are printed, but the run continues.
        for (const QString& aviso : TConfig::Ler())
            escreverErro(aviso);
        // -debug is removed in any position and any letter case, so commands never see it.
        m_args.removeIf([](const QString& a) { return a.compare(QLatin1String("-debug"), Qt::CaseInsensitive) == 0; });
        // With -debug gone, the first element is the program name.
        m_args.removeFirst();  // the program
        // A global option, before the command or after it.
        m_banco = opcao(QStringLiteral("--banco"));

        // With no command, the help goes to stderr with exit code 1; "--help" or "ajuda" prints it
        // to stdout with 0.
        if (m_args.isEmpty() || m_args.first() == QLatin1String("--help") || m_args.first() == QLatin1String("ajuda"))
            return ajuda(m_args.isEmpty() ? 1 : 0);
        const QString comando = m_args.takeFirst();
        if (comando == QLatin1String("criar-banco"))
            return criarBanco();
        if (comando == QLatin1String("preparar-demo"))
            return prepararDemo();
        if (comando == QLatin1String("resumo"))
            return resumo();
        if (ComandosFormulacao::comandos().contains(comando))
            return formulacoes(comando);
        if (comando == QLatin1String("relatorio"))
            return relatorio();
        if (comando == QLatin1String("planilha"))
            return planilha();
        if (comando == QLatin1String("backup"))
            return backup();
        if (comando == QLatin1String("restaurar"))
            return restaurar();
        // An unknown command prints its name and then the help on stderr, and exits with 1.
        escreverErro(QStringLiteral("Comando desconhecido: %1").arg(comando));
        return ajuda(1);
    } catch (...) {
        // catch (...) also catches exceptions not derived from std::exception; RelatoErro turns
        // whatever was thrown into text.
        escreverErro(RelatoErro::de(std::current_exception()).texto());
    }
    // Reached only after an exception.
    return 1;
}

int LinhaDeComando::ajuda(int codigo)
{
    const char* texto =
        "Uso: kavenor-cli [--banco ARQUIVO] [-debug] COMANDO [opções]\n"
        "\n"
        "  criar-banco ARQUIVO [--demo]   cria um banco de dados vazio (com --demo, com os dados de demonstração)\n"
        "  preparar-demo                  cria o banco de demonstração no caminho configurado, se ainda não existir\n"
        "  resumo                         mostra o conteúdo do banco de dados\n"
        "  otimizar FORM_ID... | --todas [--json]\n"
        "                                 otimiza as soluções e mostra número, nome, situação e custo de cada uma;\n"
        "                                 de uma inviável, os requisitos em conflito (--json: um objeto por linha)\n"
        "  recalcular FORM_ID...          recalcula a solução guardada com os dados atuais das matérias-primas\n"
        "  atualizar-biblioteca FORM_ID...  atualiza as matérias-primas com a biblioteca do cliente e recalcula\n"
        "  atualizar-todas CLI_ID         atualiza e otimiza todas as soluções do cliente\n"
        "  clonar FORM_ID [--cliente CLI_ID] [--nome NOME]  copia a solução para o cliente com o nome dado\n"
        "  relatorio NOME ... --saida ARQUIVO [--formato FORMATO]\n"
        "                                 grava um relatório; FORMATO é pdf, docx, xlsx (relatório), XLSData\n"
        "                                 (planilha de dados), gif, jpg, png, bmp, txt ou rpt; sem --formato, o da\n"
        "                                 extensão do arquivo. NOME e o que segue:\n"
        "    analitico [FORM_ID...]       Relatório de Soluções Analítico\n"
        "    solucoes-materias [FORM_ID...]  Listagem de Soluções e Matérias-Primas\n"
        "    solucoes-nutrientes [FORM_ID...]  Listagem de Soluções e Composição Nutricional\n"
        "    materias-primas [PROD_ID...] [--nutrientes N,N...]\n"
        "                                 Composição Nutricional das Matérias-Primas da biblioteca\n"
        "    materias-cliente CLI_ID [--nutrientes N,N...]\n"
        "                                 Composição Nutricional das Matérias-Primas do cliente\n"
        "    fornecedores [FORN_ID] [--materias]  Listagem de Fornecedores (com --materias, e Matérias-Primas)\n"
        "    fornecedores-materias [FORN_ID...] [--grupos G,G...]\n"
        "                                 Listagem de Fornecedores e Matérias-Primas dos grupos\n"
        "                                 (sem números: todos os registros)\n"
        "  planilha CLI_ID [FORM_ID...] --saida ARQUIVO [--dulmar]\n"
        "                                 grava a Planilha de Soluções do Cliente (.xlsx) com as soluções dadas\n"
        "                                 ou, sem elas, com todas as do cliente; --dulmar: a planilha Dulmar\n"
        "  backup ARQUIVO.kv1dbz          grava o backup do banco de dados (substitui um arquivo com esse nome)\n"
        "  restaurar ARQUIVO.kv1dbz DESTINO.fdb [--substituir]\n"
        "                                 restaura o banco de dados do backup em DESTINO; um arquivo que já\n"
        "                                 exista só é substituído com --substituir, e antes é renomeado para a\n"
        "                                 pasta de backup\n"
        "\n"
        "--banco ARQUIVO usa esse banco de dados em vez do configurado em kavenor.ini;\n"
        "--banco e -debug valem antes ou depois do comando. --version mostra a versão.\n"
        "Código de saída: 0 sucesso, 1 erro, 2 alguma solução sem resultado (inviável),\n"
        "128 + o número do sinal quando interrompido (130 com Ctrl+C): a solução em andamento é desfeita.\n";
    // The stream follows the exit code, so the help printed after an error can be separated from
    // normal output.
    std::fputs(texto, codigo == 0 ? stdout : stderr);
    return codigo;
}

int LinhaDeComando::criarBanco()
{
    const bool demo = chave(QStringLiteral("--demo"));
    // --banco counts as the file argument. For example, "criar-banco a.fdb --banco b.fdb" leaves
    // two arguments and is refused.
    if (!m_banco.isEmpty())
        m_args << m_banco;
    if (m_args.size() != 1)
        throw EUserException(QStringLiteral("Informe o arquivo do banco de dados a criar."));
    fb::ConnectionParams params = Tdtm::parametros(m_args.first());
    // Only the database part of the parameters is made absolute, and only when it is local.
    params.database = caminhoDoBanco(params.database);
    const QString& arquivo = params.database;
    CriadorBanco::criar(params, demo);
    m_out << QStringLiteral("Banco de dados criado: %1").arg(arquivo) << Qt::endl;
    return 0;
}

int LinhaDeComando::prepararDemo()
{
    // The target is --banco or, without it, the configured database.
    QString arquivo = m_banco;
    const bool bancoConfigurado = arquivo.isEmpty();
    if (bancoConfigurado)
        arquivo = TConfig::Database();
    // An existing database is only opened to check it: BancoDoComando requires a matching version,
    // so a database of another version raises. Nothing is created or optimised in that case.
    if (fb::Connection::existe(Tdtm::parametros(arquivo))) {
        BancoDoComando(arquivo).dtm.conectar();  // one that does not open is not ready
        m_out << QStringLiteral("Banco de dados: %1").arg(arquivo) << Qt::endl;
        return 0;
    }
    // Reading the rate here stops the command before any file is created if the rate cannot be
    // read.
    TConfig::CotDolar();  // the demo's formulations are optimised below
    CriadorBanco::criar(Tdtm::parametros(arquivo), true);
    m_out << QStringLiteral("Banco de demonstração criado: %1").arg(arquivo) << Qt::endl;

    BancoDoComando banco(arquivo);
    Tdtm& dtm = banco.dtm;
    // The demo prices in dollars assume the demo's rate; a first start would
    // otherwise restamp every formulation with the default rate of 1.0.
    if (bancoConfigurado
        && !QSettings(Pastas::ArqIni(), QSettings::IniFormat).contains(QStringLiteral("Geral/CotDolar"))) {
        const QVariant cotacao = dtm.Max_Form_CotDolar();
        // A null rate from the demo formulations leaves the configuration unchanged.
        if (!cotacao.isNull()) {
            TConfig::setCotDolar(cotacao.toDouble());
            TConfig::Salvar();
            m_out << QStringLiteral("Cotação do dólar configurada em %1, a dos dados de demonstração.")
                         .arg(QLocale().toString(TConfig::CotDolar(), 'f', 4))
                  << Qt::endl;
        }
    }
    ComandosFormulacao cmd(dtm);
    const int codigo = cmd.otimizar(cmd.todasAsSolucoes());
    // otimizar returns only 0 or NaoResolvida, so infeasible demo formulations never make this
    // command fail; errors reach executar as exceptions.
    return codigo == ComandosFormulacao::NaoResolvida ? 0 : codigo;
}

int LinhaDeComando::resumo()
{
    BancoDoComando banco(m_banco);
    Tdtm& dtm = banco.dtm;

    dtm.sqlCon();  // connects: the path shown is the one opened
    m_out << QStringLiteral("Banco de dados: %1").arg(dtm.database()) << Qt::endl;
    if (const std::optional<QString> empresa = dtm.TextoEmpresa())
        m_out << QStringLiteral("Empresa: %1").arg(TextoVisivel(*empresa)) << Qt::endl;

    const Tdtm::Contagens c = dtm.Count_Cadastros();
    const QList<QPair<QString, qint64>> contagens{
        {QStringLiteral("Nutrientes"), c.Nutr},
        {QStringLiteral("Matérias-primas"), c.Prod},
        {QStringLiteral("Grupos de matérias-primas"), c.GrpProd},
        {QStringLiteral("Incompatibilidades"), c.IcpGrpProd},
        {QStringLiteral("Fornecedores"), c.Forn},
        {QStringLiteral("Clientes"), c.Cli},
        {QStringLiteral("Soluções"), c.Form},
    };
    for (const auto& [rotulo, n] : contagens)
        m_out << QStringLiteral("%1: %2").arg(rotulo, -28).arg(n) << Qt::endl;

    m_out << Qt::endl << QStringLiteral("Soluções:") << Qt::endl;
    for (const Tdtm::SituacaoForm& f : dtm.Forms_Situacao()) {
        // The id is right-aligned in 4 columns; the text columns are left-aligned by their
        // negative widths.
        m_out << QStringLiteral("  %1  %2  %3  %4  %5  %6")
                     .arg(f.Id, 4)
                     .arg(TextoVisivel(f.Cliente), -22)
                     .arg(TextoVisivel(f.Nome), -24)
                     .arg(TextoDoIndice(f.Tipo, TextoTipForm), -9)
                     .arg(TextoDoIndice(f.Status, TextoOtimizStatus), -14)
                     .arg(ComandosFormulacao::textoCusto(f.Status, f.Custo))
              << Qt::endl;
    }
    return 0;
}

int LinhaDeComando::formulacoes(const QString& comando)
{
    // These compute money: an unreadable rate stops them before anything changes.
    if (comando != QLatin1String("clonar"))
        TConfig::CotDolar();
    BancoDoComando banco(m_banco);
    ComandosFormulacao cmd(banco.dtm);

    if (comando == QLatin1String("otimizar")) {
        // Both switches are removed before the remaining arguments are read as ids.
        const bool todas = chave(QStringLiteral("--todas"));
        const bool json = chave(QStringLiteral("--json"));
        if (todas && !m_args.isEmpty())
            throw EUserException(QStringLiteral("Use --todas ou os números das soluções, não os dois."));
        return cmd.otimizar(todas ? cmd.todasAsSolucoes() : cmd.solucoes(m_args), json);
    }
    if (comando == QLatin1String("recalcular"))
        return cmd.recalcular(cmd.solucoes(m_args));
    if (comando == QLatin1String("atualizar-biblioteca"))
        return cmd.atualizarBiblioteca(cmd.solucoes(m_args));
    if (comando == QLatin1String("atualizar-todas")) {
        if (m_args.size() != 1)
            throw EUserException(QStringLiteral("Informe o número de um cliente."));
        return cmd.atualizarTodas(cmd.cliente(m_args.first()));
    }
    // clonar
    const QString cliente = opcao(QStringLiteral("--cliente"));
    const QString nome = opcao(QStringLiteral("--nome"));
    const QVector<int> origem = cmd.solucoes(m_args);
    // solucoes already refuses an empty list, so this check refuses two or more ids.
    if (origem.size() != 1)
        throw EUserException(QStringLiteral("Informe o número de uma só solução a clonar."));
    return cmd.clonar(origem.first(), cliente, nome);
}

int LinhaDeComando::relatorio()
{
    // --saida and --formato are removed before the name is taken, so they may come before it.
    const QString saida = opcao(QStringLiteral("--saida"));
    const QString formato = opcao(QStringLiteral("--formato"));
    const QString nome = m_args.isEmpty() ? QString() : m_args.takeFirst();
    if (!ComandosRelatorio::nomes().contains(nome))
        throw EUserException(
            QStringLiteral("Informe o relatório: %1.").arg(ComandosRelatorio::nomes().join(QStringLiteral(", "))));
    if (saida.isEmpty())
        throw EUserException(QStringLiteral("Informe o arquivo a gravar com --saida."));
    // Without --formato, the format is the file suffix, so "x.pdf" gives "pdf". The error then
    // shows ".pdf", so it is clear that the extension was used.
    const QString nomeFormato = formato.isEmpty() ? QFileInfo(saida).suffix() : formato;
    const TRecTipoArq* tipo = TRecTipoArq::porNome(nomeFormato);
    if (!tipo)
        throw EUserException(QStringLiteral("Formato não reconhecido: ")
                             + (formato.isEmpty() ? QLatin1Char('.') + nomeFormato : formato));

    BancoDoComando banco(m_banco);
    // Before the database opens: a refused name leaves its file untouched.
    DestinoGravacao::conferir(saida);
    // The arguments left after the report name go to gerar.
    const ComandosRelatorio::Relatorio rpt = ComandosRelatorio(banco.dtm).gerar(nome, m_args);
    ExportacaoRelatorio::exportar(rpt.doc, saida, *tipo);
    m_out << QStringLiteral("%1 gravado em %2 (%3, %4 página(s)).")
                 .arg(rpt.titulo, QFileInfo(saida).absoluteFilePath(), tipo->texto)
                 .arg(rpt.doc.paginas.size())
          << Qt::endl;
    return 0;
}

int LinhaDeComando::planilha()
{
    const QString saida = opcao(QStringLiteral("--saida"));
    const bool dulmar = chave(QStringLiteral("--dulmar"));
    if (saida.isEmpty())
        throw EUserException(QStringLiteral("Informe o arquivo a gravar com --saida."));
    if (m_args.isEmpty())
        throw EUserException(QStringLiteral("Informe o número de um cliente."));

    // The file name is passed through arquivoXlsx, and that result is both checked and written.
    const QString arquivo = TdtmRptCliForm::arquivoXlsx(saida);
    BancoDoComando banco(m_banco);
    DestinoGravacao::conferir(arquivo);
    ComandosFormulacao cmd(banco.dtm);
    // The first argument is the client; the remaining arguments are formulation ids.
    const int cliId = cmd.cliente(m_args.takeFirst());
    QVector<int> ids;
    if (m_args.isEmpty()) {
        // Without ids, every formulation of the client is included, and a client with none is an
        // error.
        for (const auto& [id, nome] : banco.dtm.Forms_Cli(cliId))
            ids << id;
        if (ids.isEmpty())
            throw EUserException(QStringLiteral("O cliente %1 não tem soluções.").arg(cliId));
    } else {
        ids = cmd.solucoes(m_args);
    }
    TdtmRptCliForm rpt(banco.dtm.sqlCon());
    rpt.exportar(dulmar ? TdtmRptCliForm::Layout::Dulmar : TdtmRptCliForm::Layout::Padrao, cliId, ids, arquivo);
    m_out << QStringLiteral("Planilha gravada em %1 (%2 solução(ões)).")
                 .arg(QFileInfo(arquivo).absoluteFilePath())
                 .arg(ids.size())
          << Qt::endl;
    return 0;
}

int LinhaDeComando::backup()
{
    // Exactly one argument, made absolute before BancoBackup runs, so the message shows the full
    // path.
    if (m_args.size() != 1)
        throw EUserException(QStringLiteral("Informe o arquivo de backup a gravar."));
    const QString arquivo = QFileInfo(m_args.first()).absoluteFilePath();
    BancoDoComando banco(m_banco);
    const ArquivoKv1dbz::Entrada gravada =
        BackupBanco(banco.dtm, progressoNoTerminal(m_out, QStringLiteral("Compactando banco de dados")))
            .gravar(arquivo);
    // Reports the entry name, its size in bytes and its SHA-256 as hexadecimal.
    m_out << QStringLiteral("Backup concluído: %1 (%2, %3 bytes, SHA-256 %4).")
                 .arg(QDir::toNativeSeparators(arquivo), gravada.nome)
                 .arg(gravada.tamanho)
                 .arg(QString::fromLatin1(gravada.sha256.toHex()))
          << Qt::endl;
    return 0;
}

int LinhaDeComando::restaurar()
{
    // --substituir is removed before the arguments are counted, so it may appear in any position.
    const bool substituir = chave(QStringLiteral("--substituir"));
    if (m_args.size() != 2)
        throw EUserException(QStringLiteral("Informe o arquivo de backup e o banco de dados a restaurar."));
    const QString arquivo = QFileInfo(m_args.at(0)).absoluteFilePath();
    const QString destino = caminhoDoBanco(m_args.at(1));
    // An existing destination is refused before the backup file is opened, unless --substituir is
    // given.
    if (QFileInfo::exists(destino) && !substituir)
        throw EUserException(QStringLiteral("O arquivo \"%1\" já existe. Use --substituir para substituí-lo (o "
                                            "arquivo atual é renomeado para a pasta de backup).")
                                 .arg(QDir::toNativeSeparators(destino)));

    // The data module points at the destination file; it supplies the folder for the renamed old
    // file.
    BancoDoComando banco(destino);
    RestauracaoBanco restauracao(banco.dtm, arquivo,
                                 progressoNoTerminal(m_out, QStringLiteral("Restaurando banco de dados")));
    const QStringList bancos = restauracao.bancos();
    if (bancos.isEmpty())
        throw EUserException(
            QStringLiteral("O backup \"%1\" não contém um banco de dados.").arg(QDir::toNativeSeparators(arquivo)));
    // Only a backup holding exactly one database can be restored from here.
    if (bancos.size() > 1)
        throw EUserException(QStringLiteral("O backup \"%1\" contém mais de um banco de dados (%2); restaure-o "
                                            "pelo Kavenor.")
                                 .arg(QDir::toNativeSeparators(arquivo), bancos.join(QStringLiteral(", "))));
    // A backup folder is passed only when a destination file exists to be renamed; otherwise it is
    // empty.
    const QString pastaBackup = QFileInfo::exists(destino) ? banco.dtm.dirBackup() : QString();
    const QString anterior = restauracao.restaurar(bancos.first(), destino, substituir, pastaBackup);
    // An empty result means no earlier file was renamed.
    if (!anterior.isEmpty())
        m_out << QStringLiteral("O banco de dados antigo foi renomeado para \"%1\"")
                     .arg(QDir::toNativeSeparators(anterior))
              << Qt::endl;
    m_out << QStringLiteral("Banco de dados restaurado: %1").arg(QDir::toNativeSeparators(destino)) << Qt::endl;
    return 0;
}
