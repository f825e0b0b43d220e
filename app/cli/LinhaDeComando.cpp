#include "app/cli/LinhaDeComando.h"

#include "app/cli/ComandosFormulacao.h"
#include "app/cli/InteracaoTerminal.h"
#include "data/CriadorBanco.h"
#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <cstdio>

namespace {

void escreverErro(const QString& texto)
{
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
}

fb::ConnectionParams parametrosDoBanco(const QString& arquivo)
{
    fb::ConnectionParams p;
    p.database = arquivo;
    p.user = TConfig::DatabaseUser();
    p.password = TConfig::DatabasePassword();
    return p;
}

}  // namespace

LinhaDeComando::LinhaDeComando(const QStringList& argumentos) : m_args(argumentos), m_out(stdout)
{
}

QString LinhaDeComando::opcao(const QString& nome)
{
    const int i = m_args.indexOf(nome);
    if (i < 0)
        return QString();
    if (i + 1 >= m_args.size())
        throw EUserException(QStringLiteral("Falta o valor de %1.").arg(nome));
    const QString valor = m_args.at(i + 1);
    m_args.remove(i, 2);
    return valor;
}

bool LinhaDeComando::chave(const QString& nome)
{
    return m_args.removeAll(nome) > 0;
}

int LinhaDeComando::executar()
{
    try {
        Pastas::Inicializar(m_args);
        for (const QString& aviso : TConfig::Ler())
            escreverErro(aviso);
        m_args.removeIf([](const QString& a) { return a.compare(QLatin1String("-debug"), Qt::CaseInsensitive) == 0; });
        m_args.removeFirst();  // the program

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
        escreverErro(QStringLiteral("Comando desconhecido: %1").arg(comando));
        return ajuda(1);
    } catch (const EUserException& e) {
        escreverErro(e.mensagem());
    } catch (const fb::Error& e) {
        escreverErro(e.message());
    } catch (const std::exception& e) {
        escreverErro(QString::fromUtf8(e.what()));
    }
    return 1;
}

int LinhaDeComando::ajuda(int codigo)
{
    const char* texto =
        "Uso: kavenor-cli COMANDO [opções] [-debug]\n"
        "\n"
        "  criar-banco ARQUIVO [--demo]   cria um banco de dados vazio (com --demo, com os dados de demonstração)\n"
        "  preparar-demo [--banco ARQUIVO]  cria o banco de demonstração no caminho configurado, se ainda não existir\n"
        "  resumo [--banco ARQUIVO]       mostra o conteúdo do banco de dados\n"
        "  otimizar FORM_ID... | --todas  otimiza as soluções e mostra número, nome, situação e custo de cada uma\n"
        "  recalcular FORM_ID...          recalcula a solução guardada com os dados atuais das matérias-primas\n"
        "  atualizar-biblioteca FORM_ID...  atualiza as matérias-primas com a biblioteca do cliente e recalcula\n"
        "  atualizar-todas CLI_ID         atualiza e otimiza todas as soluções do cliente\n"
        "  clonar FORM_ID [--cliente CLI_ID] [--nome NOME]  copia a solução para o cliente com o nome dado\n"
        "\n"
        "--banco ARQUIVO usa esse banco de dados em vez do configurado em kavenor.ini.\n"
        "Código de saída: 0 sucesso, 1 erro, 2 alguma solução sem resultado (inviável),\n"
        "128 + o número do sinal quando interrompido (130 com Ctrl+C): a solução em andamento é desfeita.\n";
    std::fputs(texto, codigo == 0 ? stdout : stderr);
    return codigo;
}

int LinhaDeComando::criarBanco()
{
    const bool demo = chave(QStringLiteral("--demo"));
    if (m_args.size() != 1)
        throw EUserException(QStringLiteral("Informe o arquivo do banco de dados a criar."));
    const QString arquivo = QFileInfo(m_args.first()).absoluteFilePath();
    CriadorBanco::criar(parametrosDoBanco(arquivo), demo);
    m_out << QStringLiteral("Banco de dados criado: %1").arg(arquivo) << Qt::endl;
    return 0;
}

int LinhaDeComando::prepararDemo()
{
    QString arquivo = opcao(QStringLiteral("--banco"));
    const bool bancoConfigurado = arquivo.isEmpty();
    if (bancoConfigurado)
        arquivo = TConfig::Database();
    if (QFileInfo::exists(arquivo)) {
        m_out << QStringLiteral("Banco de dados: %1").arg(arquivo) << Qt::endl;
        return 0;
    }
    CriadorBanco::criar(parametrosDoBanco(arquivo), true);
    m_out << QStringLiteral("Banco de demonstração criado: %1").arg(arquivo) << Qt::endl;

    InteracaoTerminal interacao;
    Tdtm dtm(interacao);
    dtm.setDatabaseForcado(arquivo);
    // The demo prices in dollars assume the demo's rate; a first start would
    // otherwise restamp every formulation with the default rate of 1.0.
    if (bancoConfigurado && !QSettings(Pastas::ArqIni(), QSettings::IniFormat).contains(QStringLiteral("Geral/CotDolar"))) {
        fb::Transaction tr(dtm.sqlCon());
        fb::Query q(tr, QStringLiteral("select max(Form_CotDolar) from Form"));
        q.open();
        if (q.next() && !q.value(0).isNull()) {
            TConfig::setCotDolar(q.value(0).toDouble());
            TConfig::Salvar();
            m_out << QStringLiteral("Cotação do dólar configurada em %1, a dos dados de demonstração.")
                         .arg(QLocale().toString(TConfig::CotDolar(), 'f', 4))
                  << Qt::endl;
        }
    }
    ComandosFormulacao cmd(dtm);
    const int codigo = cmd.otimizar(cmd.todasAsSolucoes());
    return codigo == ComandosFormulacao::NaoResolvida ? 0 : codigo;
}

int LinhaDeComando::resumo()
{
    InteracaoTerminal interacao;
    Tdtm dtm(interacao);
    dtm.setDatabaseForcado(opcao(QStringLiteral("--banco")));

    fb::Transaction tr(dtm.sqlCon());
    m_out << QStringLiteral("Banco de dados: %1").arg(dtm.database()) << Qt::endl;

    fb::Query emp(tr, QStringLiteral("select Emp_RS, Emp_Cidade, Emp_UF from Emp order by Emp_Id"));
    emp.open();
    if (emp.next())
        m_out << QStringLiteral("Empresa: %1 - %2 - %3")
                     .arg(emp.value(0).toString(), emp.value(1).toString(), emp.value(2).toString())
              << Qt::endl;

    const QList<QPair<QString, QString>> tabelas{
        {QStringLiteral("Nutrientes"), QStringLiteral("Nutr")},
        {QStringLiteral("Matérias-primas"), QStringLiteral("Prod")},
        {QStringLiteral("Grupos de matérias-primas"), QStringLiteral("GrpProd")},
        {QStringLiteral("Incompatibilidades"), QStringLiteral("IcpGrpProd")},
        {QStringLiteral("Fornecedores"), QStringLiteral("Forn")},
        {QStringLiteral("Clientes"), QStringLiteral("Cli")},
        {QStringLiteral("Soluções"), QStringLiteral("Form")},
    };
    for (const auto& [rotulo, tabela] : tabelas) {
        // Table names are constants of this list, never user input.
        fb::Query q(tr, QStringLiteral("select count(*) from %1").arg(tabela));
        q.open();
        q.next();
        m_out << QStringLiteral("%1: %2").arg(rotulo, -28).arg(q.value(0).toLongLong()) << Qt::endl;
    }

    fb::Query forms(tr, QStringLiteral(
                            "select f.Form_Id, c.Cli_Nome, f.Form_Nome, f.Form_Tipo, f.Form_OtimizStatus, f.Form_Custo "
                            "from Form f join Cli c on c.Cli_Id = f.Cli_Id order by c.Cli_Nome, f.Form_Nome"));
    forms.open();
    m_out << Qt::endl << QStringLiteral("Soluções:") << Qt::endl;
    while (forms.next()) {
        const QVariant custo = forms.value(5);
        m_out << QStringLiteral("  %1  %2  %3  %4  %5  %6")
                     .arg(forms.value(0).toInt(), 4)
                     .arg(forms.value(1).toString(), -22)
                     .arg(forms.value(2).toString(), -24)
                     .arg(TextoDoIndice(forms.value(3), TextoTipForm), -9)
                     .arg(TextoDoIndice(forms.value(4), TextoOtimizStatus), -14)
                     .arg(custo.isNull() ? QString() : FormatarMoeda(0, custo.toDouble()))
              << Qt::endl;
    }
    return 0;
}

int LinhaDeComando::formulacoes(const QString& comando)
{
    InteracaoTerminal interacao;
    Tdtm dtm(interacao);
    dtm.setDatabaseForcado(opcao(QStringLiteral("--banco")));
    ComandosFormulacao cmd(dtm);

    if (comando == QLatin1String("otimizar")) {
        const bool todas = chave(QStringLiteral("--todas"));
        if (todas && !m_args.isEmpty())
            throw EUserException(QStringLiteral("Use --todas ou os números das soluções, não os dois."));
        return cmd.otimizar(todas ? cmd.todasAsSolucoes() : cmd.solucoes(m_args));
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
    if (origem.size() != 1)
        throw EUserException(QStringLiteral("Informe o número de uma só solução a clonar."));
    return cmd.clonar(origem.first(), cliente, nome);
}
