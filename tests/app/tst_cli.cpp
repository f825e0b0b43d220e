// kavenor-cli as the user runs it: a separate process on a copy of the demo
// database, with a home folder of its own.
#include "tests/support/BancoTeste.h"
#include "tests/support/ExecucaoCli.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/LeitorXlsx.h"
#include "tests/support/MontagemTeste.h"

#include "data/CriadorBanco.h"
#include "data/firebird/FbConnection.h"
#include "formulation/CopiaFormulacao.h"
#include "formulation/LoteFormulacoes.h"

#include <QCryptographicHash>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Each test runs the CLI as a separate process and judges it by the exit code, the standard output
// lines and the error text that Saida carries. As the rows below show, the exit code is 0 on
// success, 1 for a refused command and 2 when some formulation came out infeasible.
class TstCli : public QObject {
    Q_OBJECT

private:
    using Saida = SaidaCli;
    // kavenor-cli with `argumentos` as given, in a home of its own holding
    // `ini` as the settings file (when not empty).
    static Saida executarCru(const QStringList& argumentos, const QByteArray& ini = {},
                             const QProcessEnvironment& extra = {})
    {
        // KAVENOR_CLI is a string-literal macro holding the program's path.
        return executarCli(QStringLiteral(KAVENOR_CLI), argumentos, ini, extra);
    }
    // The database given at the end, as most tests do.
    static Saida executar(const BancoTeste& banco, const QStringList& argumentos, const QByteArray& ini = {},
                          const QProcessEnvironment& extra = {})
    {
        // --banco goes after the command's own arguments, so each test also shows that the option
        // is accepted at the end.
        return executarCru(argumentos + QStringList{QStringLiteral("--banco"), banco.arquivo()}, ini, extra);
    }

    // SHA-256 of the file's bytes; a file that cannot be opened gives an empty array.
    static QByteArray soma(const QString& arquivo)
    {
        QFile f(arquivo);
        QCryptographicHash h(QCryptographicHash::Sha256);
        return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
    }

    // Hidden and system entries are included, so a leftover temporary or lock file in the folder
    // is noticed.
    static QStringList conteudo(const QString& pasta)
    {
        return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Failure text: the exit code, the output lines, then the error output.
    static QString relato(const Saida& s)
    {
        return QStringLiteral("código %1\n%2\n%3").arg(s.codigo).arg(s.linhas.join(QLatin1Char('\n')), s.erros);
    }

    // What an optimisation may change of formulation `id`.
    static QString formulacao(const BancoTeste& banco, int id)
    {
        fb::Connection con;
        con.open(banco.params());
        // Status, cost, exchange rate and last-change timestamp joined by spaces. An identical
        // string before and after a run shows the formulation was not touched.
        return valorSql(
                   con,
                   QStringLiteral(
                       "select Form_OtimizStatus || ' ' || coalesce(cast(Form_Custo as varchar(30)), '') || ' ' || "
                       "coalesce(cast(Form_CotDolar as varchar(30)), '') || ' ' || Form_DHUA "
                       "from Form where Form_Id = %1")
                       .arg(id))
            .toString();
    }

private slots:
    // Each row gives the SQL to prepare, the CLI arguments, the expected exit code, the output
    // patterns in order and a fragment of the error output.
    void comandos_data()
    {
        QTest::addColumn<QStringList>("preparo");  // SQL run on the database first
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("linhas");  // patterns, each matching a line of the output, in order
        QTest::addColumn<QString>("erro");  // part of the error output

        // "R$" followed by one non-blank token, so the cost is required without pinning its value.
        const QString custo = QStringLiteral("R\\$ \\S+");
        // One tab-separated line per formulation: id, name, status, cost.
        QTest::newRow("otimizar") << QStringList() << QStringList{"otimizar", "1", "2"} << 0
                                  << QStringList{"^1\t04-14-08\tatualizado\t" + custo + "$",
                                                 "^2\t10-10-10\tatualizado\t" + custo + "$"}
                                  << QString();
        // Nitrogen beyond what any blend reaches.
        QTest::newRow("otimizar inviável")
            << QStringList{"update RelFormNutr set RelFormNutr_Min = 90 where Form_Id = 3 and Nutr_Id = 1"}
            << QStringList{"otimizar", "1", "3"} << 2
            << QStringList{"^1\t04-14-08\tatualizado\t" + custo + "$", "^3\t20-00-20\tinviável\t$",
                           "^  conflito: .*N mínimo 90 %.*: não há mistura que atenda a este"}
            << QString();
        // A missing id, a non-number and no id at all are refused with 1 before any line is
        // printed.
        QTest::newRow("otimizar solução inexistente") << QStringList() << QStringList{"otimizar", "1", "999"} << 1
                                                      << QStringList() << "Solução 999 não encontrada.";
        QTest::newRow("otimizar número inválido") << QStringList() << QStringList{"otimizar", "abc"} << 1
                                                  << QStringList() << "Número de solução inválido: abc";
        QTest::newRow("otimizar sem soluções") << QStringList() << QStringList{"otimizar"} << 1 << QStringList()
                                               << "Informe o número de ao menos uma solução.";
        // These commands report "não atualizado" for the demo formulations where otimizar reports
        // "atualizado".
        QTest::newRow("recalcular") << QStringList() << QStringList{"recalcular", "1"} << 0
                                    << QStringList{"^1\t04-14-08\tnão atualizado\t"} << QString();
        QTest::newRow("atualizar-biblioteca") << QStringList() << QStringList{"atualizar-biblioteca", "6"} << 0
                                              << QStringList{"^6\t04-14-08\tnão atualizado\t"} << QString();
        // Progress lines k/n and the batch's completion message come first, then one result line
        // for each of client 2's formulations, 6 and 7.
        QTest::newRow("atualizar-todas") << QStringList() << QStringList{"atualizar-todas", "2"} << 0
                                         << QStringList{"^1/2: 04-14-08$", "^2/2: 05-25-15$",
                                                        "^" + LoteFormulacoes::MsgConcluida + "$",
                                                        "^6\t04-14-08\tatualizado\t", "^7\t05-25-15\tatualizado\t"}
                                         << QString();
        // One infeasible formulation does not stop the batch. It is listed under "Sem solução:"
        // with its reason, and the exit code becomes 2.
        QTest::newRow("atualizar-todas com inviável")
            << QStringList{"update RelFormNutr set RelFormNutr_Min = 90 where Form_Id = 7 and Nutr_Id = 1"}
            << QStringList{"atualizar-todas", "2"} << 2
            << QStringList{"^" + LoteFormulacoes::MsgConcluida + "$", "^Sem solução:$",
                           "^- 05-25-15: N mínimo 90 %.*: não há mistura", "^6\t04-14-08\tatualizado\t",
                           "^7\t05-25-15\tinviável\t$"}
            << QString();
        QTest::newRow("atualizar-todas cliente inexistente") << QStringList() << QStringList{"atualizar-todas", "99"}
                                                             << 1 << QStringList() << "Cliente 99 não encontrado.";
        // The new id is not known in advance, so it is matched as digits.
        QTest::newRow("clonar para outro cliente") << QStringList() << QStringList{"clonar", "2", "--cliente", "2"} << 0
                                                   << QStringList{"^\\d+\t10-10-10\t"} << QString();
        QTest::newRow("clonar com novo nome") << QStringList() << QStringList{"clonar", "2", "--nome", "10-10-10 B"}
                                              << 0 << QStringList{"^\\d+\t10-10-10 B\t"} << QString();
        // Without --nome or --cliente the copy would share its source's name under the same
        // client.
        QTest::newRow("clonar com o mesmo nome")
            << QStringList() << QStringList{"clonar", "2"} << 1 << QStringList() << CopiaFormulacao::MsgNomeUsado;
        // A source never optimised is cloned with the status "não calculado" and no cost.
        QTest::newRow("clonar solução nunca calculada")
            << QStringList{"update Form set Form_OtimizStatus = 0 where Form_Id = 2"}
            << QStringList{"clonar", "2", "--cliente", "2"} << 0 << QStringList{"^\\d+\t10-10-10\tnão calculado\t$"}
            << QString();
        // A tab, newline and ESC stored in the name come out as the escapes \t, \n and \x1B. A
        // name therefore cannot split the tab-separated line or reach the terminal raw. The
        // pattern doubles each backslash for the regular expression.
        QTest::newRow("nome com caracteres de controle")
            << QStringList{"update Form set Form_Nome = 'a' || ascii_char(9) || 'b' || ascii_char(10) || 'c' || "
                           "ascii_char(27) || '[2J' where Form_Id = 2"}
            << QStringList{"otimizar", "2"} << 0
            << QStringList{"^2\ta\\\\tb\\\\nc\\\\x1B\\[2J\tatualizado\t" + custo + "$"} << QString();
        // A control character given on the command line is refused rather than escaped.
        QTest::newRow("clonar com tabulação no nome")
            << QStringList() << QStringList{"clonar", "2", "--nome", "10-10\t10"} << 1 << QStringList()
            << "não pode conter tabulação, quebra de linha ou outro caractere de controle";
        // A raw material without a cost stops the run with 1 before any result line.
        QTest::newRow("otimizar matéria-prima sem custo")
            << QStringList{"update RelFormProd set RelFormProd_Custo = null where Form_Id = 1 and Prod_Id = 1"}
            << QStringList{"otimizar", "1"} << 1 << QStringList() << "sem custo: ";
        // The same refusal when the missing cost is in the client's own library.
        QTest::newRow("atualizar-todas sem custo na biblioteca do cliente")
            << QStringList{"update RelCliProd set RelCliProd_Custo = null where Cli_Id = 2 "
                           "and Prod_Id = (select min(Prod_Id) from RelFormProd where Form_Id = 6)"}
            << QStringList{"atualizar-todas", "2"} << 1 << QStringList() << "sem custo: ";
        // A database version marker that differs, or none at all, refuses the run.
        QTest::newRow("versão diferente")
            << QStringList{"update SysConfig set SysConfig_Valor = '1.3.0' where SysConfig_Param = 'KAVENOR_DB_VER'"}
            << QStringList{"otimizar", "1"} << 1 << QStringList() << "Versão encontrada: [1.3.0]";
        QTest::newRow("sem marca de versão")
            << QStringList{"delete from SysConfig"} << QStringList{"resumo"} << 1 << QStringList()
            << "A versão do banco de dados é diferente do aplicativo.";
        // Argument checks for relatorio and planilha, all refused before any file is written.
        QTest::newRow("relatório sem arquivo") << QStringList() << QStringList{"relatorio", "analitico", "1"} << 1
                                               << QStringList() << "Informe o arquivo a gravar com --saida.";
        QTest::newRow("relatório de formato desconhecido")
            << QStringList() << QStringList{"relatorio", "analitico", "1", "--saida", "/tmp/x.odt"} << 1
            << QStringList() << "Formato não reconhecido: .odt";
        QTest::newRow("relatório de solução inexistente")
            << QStringList() << QStringList{"relatorio", "analitico", "999", "--saida", "/tmp/x.pdf"} << 1
            << QStringList() << "Solução 999 não encontrada.";
        QTest::newRow("relatório de matéria-prima inexistente")
            << QStringList() << QStringList{"relatorio", "materias-primas", "99", "--saida", "/tmp/x.pdf"} << 1
            << QStringList() << "Matéria-prima 99 não encontrada.";
        QTest::newRow("relatório com nutriente inválido")
            << QStringList()
            << QStringList{"relatorio", "materias-cliente", "1", "--nutrientes", "1,x", "--saida", "/tmp/x.pdf"} << 1
            << QStringList() << "Número de nutriente inválido: x";
        // "sintetico" is no report name; the message starts the list of valid names.
        QTest::newRow("relatório desconhecido")
            << QStringList() << QStringList{"relatorio", "sintetico", "1", "--saida", "/tmp/x.pdf"} << 1
            << QStringList() << "Informe o relatório: analitico, solucoes-materias";
        QTest::newRow("planilha sem arquivo") << QStringList() << QStringList{"planilha", "1"} << 1 << QStringList()
                                              << "Informe o arquivo a gravar com --saida.";
        QTest::newRow("planilha de cliente inexistente")
            << QStringList() << QStringList{"planilha", "9", "--saida", "/tmp/x.xlsx"} << 1 << QStringList()
            << "Cliente 9 não encontrado.";
        // Formulation 6 belongs to another client than client 1, so the whole request is refused.
        QTest::newRow("planilha com solução de outro cliente")
            << QStringList() << QStringList{"planilha", "1", "1", "6", "--saida", "/tmp/x.xlsx"} << 1 << QStringList()
            << "Alguma das soluções escolhidas não é do cliente \"Fazenda Santa Rita\".";
        // A misspelt command name is refused, not taken for a near match.
        QTest::newRow("comando desconhecido")
            << QStringList() << QStringList{"otimisar", "1"} << 1 << QStringList() << "Comando desconhecido: otimisar";
    }

    void comandos()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QStringList, argumentos);
        QFETCH(int, codigo);
        QFETCH(QStringList, linhas);
        QFETCH(QString, erro);

        // A new BancoTeste for each row, so one row's preparo SQL cannot reach the next.
        BancoTeste banco(true);
        if (!preparo.isEmpty()) {
            fb::Connection con;
            con.open(banco.params());
            executarSql(con, preparo);
        }

        const Saida s = executar(banco, argumentos);
        QVERIFY2(s.codigo == codigo, qPrintable(relato(s)));
        // Patterns are matched in order but need not be adjacent. i only moves forward, so other
        // lines may sit between them, and each line satisfies at most one pattern.
        int i = 0;
        for (const QString& padrao : linhas) {
            const QRegularExpression re(padrao);
            while (i < s.linhas.size() && !re.match(s.linhas.at(i)).hasMatch())
                ++i;
            QVERIFY2(i < s.linhas.size(),
                     qPrintable(QStringLiteral("falta \"%1\" em:\n%2").arg(padrao, s.linhas.join(QLatin1Char('\n')))));
            ++i;
        }
        // An empty erro skips this check; the error output is never required to be empty.
        if (!erro.isEmpty())
            QVERIFY2(s.erros.contains(erro), qPrintable(s.erros));
        // A refused command prints nothing to standard output, except atualizar-todas, which may
        // print progress first.
        if (codigo == 1)
            QVERIFY2(s.linhas.isEmpty() || argumentos.first() == QLatin1String("atualizar-todas"),
                     qPrintable(relato(s)));
    }

    // One object per formulation; an infeasible one names its clashing
    // requirements by kind, id and the limit the model used.
    void otimizarJson()
    {
        BancoTeste banco(true);
        {
            fb::Connection con;
            con.open(banco.params());
            // The same nitrogen minimum as in the text test, which leaves formulation 3 with no
            // blend.
            executarSql(con, {"update RelFormNutr set RelFormNutr_Min = 90 where Form_Id = 3 and Nutr_Id = 1"});
        }
        const Saida s = executar(banco, {"otimizar", "--json", "1", "3"});
        QVERIFY2(s.codigo == 2, qPrintable(relato(s)));
        // --json gives one JSON object per line, one for each formulation in the order asked.
        QCOMPARE(s.linhas.size(), 2);
        const QJsonObject ok = QJsonDocument::fromJson(s.linhas[0].toUtf8()).object();
        QCOMPARE(ok.value("id").toInt(), 1);
        QCOMPARE(ok.value("situacao").toString(), QStringLiteral("atualizado"));
        QVERIFY(ok.value("custo").toDouble() > 0);
        QVERIFY(!ok.contains("conflito"));

        const QJsonObject inv = QJsonDocument::fromJson(s.linhas[1].toUtf8()).object();
        QCOMPARE(inv.value("nome").toString(), QStringLiteral("20-00-20"));
        QCOMPARE(inv.value("situacao").toString(), QStringLiteral("inviável"));
        // An infeasible formulation carries a null custo rather than zero.
        QVERIFY(inv.value("custo").isNull());
        QVERIFY(inv.value("conflito_minimo").toBool());
        bool nitrogenio = false;
        // The conflict list may hold other requirements; only the nitrogen minimum is looked for,
        // with the 90 set above.
        for (const QJsonValue& v : inv.value("conflito").toArray()) {
            const QJsonObject r = v.toObject();
            if (r.value("tipo") == QStringLiteral("nutriente_min") && r.value("id").toInt() == 1) {
                QCOMPARE(r.value("valor").toDouble(), 90.0);
                nitrogenio = true;
            }
        }
        QVERIFY2(nitrogenio, qPrintable(s.linhas[1]));
    }

    // The analytical report written without a display, in the format of the
    // extension or the one asked for.
    void relatorio()
    {
        BancoTeste banco(true);
        QTemporaryDir dir;
        // An accented file name, so a non-ASCII output path must also work.
        const QString pdf = dir.filePath(QStringLiteral("analítico.pdf"));
        Saida s = executar(banco, {"relatorio", "analitico", "1", "5", "--saida", pdf});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        // Two formulations give a two-page report; pdfinfo confirms it from the file itself.
        QVERIFY2(s.linhas.value(0).contains(QStringLiteral("2 página(s)")), qPrintable(relato(s)));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(60000));
        // \b keeps a count like 20 from matching.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2\\b")));

        const QString img = dir.filePath(QStringLiteral("analitico.dat"));
        // --formato wins over the .dat extension; QImageReader recognises PNG from the content.
        s = executar(banco, {"relatorio", "analitico", "1", "--saida", img, "--formato", "png"});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        QCOMPARE(QImageReader(img).format(), QByteArray("png"));
    }

    // Every other report by its name, the title it reports read back from the PDF.
    void outrosRelatorios_data()
    {
        // Each row gives the report's arguments and the title expected both in the confirmation
        // line and in the PDF's text.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("solucoes-materias")
            << QStringList{"solucoes-materias", "1", "6"} << "Listagem de Soluções e Matérias-Primas";
        QTest::newRow("solucoes-nutrientes")
            << QStringList{"solucoes-nutrientes", "1"} << "Listagem de Soluções e Composição Nutricional";
        QTest::newRow("materias-primas") << QStringList{"materias-primas", "4", "8", "--nutrientes", "1,3"}
                                         << "Composição Nutricional das Matérias-Primas";
        QTest::newRow("materias-cliente")
            << QStringList{"materias-cliente", "1"} << "Composição Nutricional das Matérias-Primas";
        QTest::newRow("fornecedores") << QStringList{"fornecedores"} << "Listagem de Fornecedores";
        QTest::newRow("um fornecedor") << QStringList{"fornecedores", "3", "--materias"}
                                       << "Listagem de Fornecedores e Matérias-Primas";
        QTest::newRow("fornecedores-materias")
            << QStringList{"fornecedores-materias", "--grupos", "3"} << "Listagem de Fornecedores e Matérias-Primas";
        // No numbers: every formulation.
        QTest::newRow("analitico de todas") << QStringList{"analitico"} << "Relatório de Soluções Analítico";
        QTest::newRow("solucoes-nutrientes de todas")
            << QStringList{"solucoes-nutrientes"} << "Listagem de Soluções e Composição Nutricional";
    }
    void outrosRelatorios()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, titulo);
        BancoTeste banco(true);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("rel.pdf"));
        const Saida s = executar(banco, QStringList{"relatorio"} + argumentos + QStringList{"--saida", pdf});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        // The first output line starts with the title followed by " gravado em ".
        QVERIFY2(s.linhas.value(0).startsWith(titulo + " gravado em "), qPrintable(relato(s)));
        QProcess texto;
        // With "-" as its output, pdftotext writes the text to standard output, which is read back
        // here.
        texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(texto.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(texto.readAllStandardOutput()).contains(titulo));
    }

    // The client spreadsheet of every formulation of the client, or of those
    // given; a ".xls" name is written as ".xlsx".
    void planilha()
    {
        BancoTeste banco(true);
        QTemporaryDir dir;
        // A ".xls" name must come out as cli.xlsx. --dulmar changes the title in A1, which the
        // second run without it shows.
        Saida s = executar(banco, {"planilha", "1", "--saida", dir.filePath(QStringLiteral("cli.xls")), "--dulmar"});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        // Client 1 has five formulations, and all of them are written when none are named.
        QVERIFY2(s.linhas.value(0).contains(QStringLiteral("cli.xlsx (5 solução(ões))")), qPrintable(relato(s)));
        LeitorXlsx x(dir.filePath(QStringLiteral("cli.xlsx")));
        QCOMPARE(x.texto("A1"), QStringLiteral("Relatório Dulmar de Fórmulas do Cliente"));
        QCOMPARE(x.texto("C11"), QStringLiteral("Adubação Soja"));

        // Client 2 with only formulation 7 named: its name is in A6 and A7 is empty, so no other
        // formulation was written.
        s = executar(banco, {"planilha", "2", "7", "--saida", dir.filePath(QStringLiteral("vv.xlsx"))});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        LeitorXlsx y(dir.filePath(QStringLiteral("vv.xlsx")));
        QCOMPARE(y.texto("A1"), QStringLiteral("Relatório de Fórmulas do Cliente"));
        QCOMPARE(y.texto("A6"), QStringLiteral("05-25-15"));
        QVERIFY(!y.contem("A7"));
    }

    // No output replaces the open database or a device node, whatever name
    // reaches it: each is refused, and the database's bytes stay as they were.
    void saidaRecusada_data()
    {
        // {banco}: the database file; {ligado}: the same through a linked
        // folder; {dispositivo}: a character device made by the test.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("erro");
        const QString aberto = QStringLiteral("é o banco de dados aberto");
        // Every output format is tried, so the refusal must hold whichever format is asked for.
        for (const char* formato : {"pdf", "docx", "xlsx", "XLSData", "gif", "jpg", "png", "bmp", "txt", "rpt"})
            QTest::newRow(qPrintable(QStringLiteral("relatório %1 sobre o banco").arg(formato)))
                << QStringList{"relatorio", "analitico", "1", "--saida", "{banco}", "--formato", formato} << aberto;
        QTest::newRow("planilha sobre o banco") << QStringList{"planilha", "1", "--saida", "{banco}"} << aberto;
        QTest::newRow("backup sobre o banco") << QStringList{"backup", "{banco}"} << aberto;
        // {ligado} reaches the same file through a linked folder, so a plain comparison of path
        // strings would not match it.
        QTest::newRow("relatório pela pasta ligada")
            << QStringList{"relatorio", "solucoes-materias", "1", "--saida", "{ligado}", "--formato", "pdf"} << aberto;
        QTest::newRow("backup pela pasta ligada") << QStringList{"backup", "{ligado}"} << aberto;
        // A device node is refused with its own message, not the open-database one.
        const QString dispositivo = QStringLiteral("não é um arquivo comum");
        QTest::newRow("relatório num dispositivo")
            << QStringList{"relatorio", "analitico", "1", "--saida", "{dispositivo}", "--formato", "pdf"}
            << dispositivo;
        QTest::newRow("backup num dispositivo") << QStringList{"backup", "{dispositivo}"} << dispositivo;
        // The configured database is the test's: an empty one must not fall back to it.
        QTest::newRow("--banco vazio") << QStringList{"resumo", "--banco", ""} << "O valor de --banco está vazio.";
    }

    void saidaRecusada()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, erro);
        BancoTeste banco(true);
        QTemporaryDir dir;
        // The database's name under the linked folder made on the next line.
        const QString ligado = dir.filePath(QStringLiteral("ligada/")) + QFileInfo(banco.arquivo()).fileName();
        // QFile::link makes a symbolic link on this platform, here to the database's folder.
        QVERIFY(QFile::link(banco.pasta(), dir.filePath(QStringLiteral("ligada"))));
        const QString dispositivo = dir.filePath(QStringLiteral("nulo"));
        if (argumentos.contains(QStringLiteral("{dispositivo}"))) {
            // Only root can make a device node; otherwise the row is skipped, not failed.
            if (!root())
                QSKIP("only root makes device nodes");
            // S_IFCHR makes a character device in the test's temporary folder; if the file system
            // refuses it, the row is skipped.
            if (::mknod(QFile::encodeName(dispositivo).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("no device node can be made here");
        }
        // Each placeholder is replaced inside every argument, in place.
        for (QString& a : argumentos)
            a.replace(QStringLiteral("{banco}"), banco.arquivo())
                .replace(QStringLiteral("{ligado}"), ligado)
                .replace(QStringLiteral("{dispositivo}"), dispositivo);
        // The hash and folder listing are taken before the run, to show afterwards that neither
        // the database nor its folder changed.
        const QByteArray antes = soma(banco.arquivo());
        const QStringList arquivos = conteudo(banco.pasta());

        // A row that passes --banco itself gets no second one. The settings file names the test
        // database, so an empty --banco that fell back to it would be noticed.
        const Saida s = argumentos.contains(QStringLiteral("--banco"))
                            ? executarCru(argumentos, "[KaveNor]\nDatabase=" + banco.arquivo().toUtf8() + "\n")
                            : executar(banco, argumentos);
        QVERIFY2(s.codigo == 1 && s.erros.contains(erro), qPrintable(relato(s)));
        QCOMPARE(soma(banco.arquivo()), antes);
        QCOMPARE(conteudo(banco.pasta()), arquivos);
        // The device node, when it was made, must still be a character device and not a regular
        // file.
        struct stat st {};
        if (QFileInfo::exists(dispositivo))
            QVERIFY2(::stat(QFile::encodeName(dispositivo).constData(), &st) == 0 && S_ISCHR(st.st_mode),
                     "the device node was replaced");
    }

    // A full disk is told as such, naming the file asked for, not the hidden
    // one written first; nothing is left behind.
    void discoCheio_data()
    {
        QTest::addColumn<QStringList>("argumentos");  // {saida}: a file on the full disk
        QTest::newRow("relatório") << QStringList{"relatorio", "analitico", "1", "--saida", "{saida}", "--formato", "pdf"};
        QTest::newRow("planilha") << QStringList{"planilha", "1", "--saida", "{saida}"};
        QTest::newRow("backup") << QStringList{"backup", "{saida}"};
    }

    void discoCheio()
    {
        QFETCH(QStringList, argumentos);
        if (!root())
            QSKIP("a small file system can only be mounted by root");
        // Montagem is given "size=64k"; a test skips when nothing can be mounted.
        Montagem disco(QStringLiteral("size=64k"));
        if (!disco.ok())
            QSKIP("no small file system can be mounted here");
        {
            QFile enchimento(disco.caminho(QStringLiteral("enchimento")));
            QVERIFY(enchimento.open(QIODevice::WriteOnly));
            const QByteArray bloco(4096, 'x');
            // Writes 4096-byte blocks until a write or flush fails, which leaves the disk full.
            // The file is closed at the end of the block.
            while (enchimento.write(bloco) == bloco.size() && enchimento.flush()) {
            }
        }
        // A non-ASCII name, which must appear intact in the error message.
        const QString saida = disco.caminho(QStringLiteral("saída.dat"));
        argumentos.replaceInStrings(QStringLiteral("{saida}"), saida);
        BancoTeste banco(true);
        const Saida s = executar(banco, argumentos);
        // The message must name saida, the path asked for, and say that the disk is full.
        QVERIFY2(s.codigo == 1
                     && s.erros.startsWith(
                         QStringLiteral("Não foi possível gravar o arquivo \"%1\": disco cheio.").arg(saida)),
                 qPrintable(relato(s)));
        // Only the filler is left: any partial or hidden file written on the way must have been
        // removed.
        QCOMPARE(conteudo(disco.caminho(QString())), QStringList{QStringLiteral("enchimento")});
    }

    // Scripts write the global options first.
    void opcoesGlobaisAntesDoComando()
    {
        BancoTeste banco(true);
        // -debug and --banco before the command must be accepted, and in either order.
        Saida s = executarCru({"--banco", banco.arquivo(), "-debug", "otimizar", "1"});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        QVERIFY2(QRegularExpression("^1\t04-14-08\tatualizado\tR\\$ \\S+$").match(s.linhas.value(0)).hasMatch(),
                 qPrintable(relato(s)));
        s = executarCru({"-debug", "--banco", banco.arquivo(), "resumo"});
        // resumo's first line shows the database in use.
        QVERIFY2(s.codigo == 0 && s.linhas.value(0).contains(banco.arquivo()), qPrintable(relato(s)));
    }

    void versao()
    {
        const Saida s = executarCru({"--version"});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        // Exactly one line: the fixed prefix followed by KAVENOR_VERSION, a string-literal macro.
        QCOMPARE(s.linhas, QStringList{QStringLiteral("Kavenor ") + QStringLiteral(KAVENOR_VERSION)});
    }

    // Settings written under pt_BR, the program run under the C locale: the
    // rate is 5,43. One that cannot be read stops before anything changes.
    void cotacaoDoArquivo_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("codigo");
        // The comma value is quoted in the file; the unreadable one has text after the number.
        QTest::newRow("vírgula sob C") << QByteArray("[Geral]\nCotDolar=\"5,43\"\n") << 0;
        QTest::newRow("ilegível") << QByteArray("[Geral]\nCotDolar=5 reais\n") << 1;
    }

    void cotacaoDoArquivo()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, codigo);
        BancoTeste banco(true);
        const QString antes = formulacao(banco, 1);
        QProcessEnvironment c;
        // LC_ALL and LANG set to C make the program's locale use a dot while the file holds a
        // comma, and 5,43 must still be read.
        c.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        c.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        const Saida s = executar(banco, {"otimizar", "1"}, ini, c);
        QVERIFY2(s.codigo == codigo, qPrintable(relato(s)));
        if (codigo == 0) {
            // The rate is stored with four decimals and found as " 5.4300 " between the spaces
            // formulacao puts around it.
            QVERIFY2(formulacao(banco, 1).contains(QStringLiteral(" 5.4300 ")), qPrintable(formulacao(banco, 1)));
            return;
        }
        // The error quotes the unreadable value and mentions "Índices Financeiros".
        QVERIFY2(s.erros.contains(QStringLiteral("\"5 reais\""))
                     && s.erros.contains(QStringLiteral("Índices Financeiros")),
                 qPrintable(s.erros));
        QVERIFY(s.linhas.isEmpty());
        // Nothing was written: the formulation reads exactly as before the run.
        QCOMPARE(formulacao(banco, 1), antes);
    }

    // Killed while it builds the database: nothing under the database's name,
    // and the next creation is not hindered by what was left.
    void criacaoInterrompidaNaoDeixaBanco()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("novo.fdb"));
        // The name the database is built under before it gets its final name; the test waits for
        // it to appear.
        const QString construcao = CriadorBanco::arquivoEmConstrucao(arquivo);
        // The engine's shared memory of a killed process may stay locked:
        // the killed one keeps its own, away from every other test.
        QTemporaryDir travas;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // FIREBIRD_LOCK points the engine's lock files at a folder of this test alone.
        env.insert(QStringLiteral("FIREBIRD_LOCK"), travas.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KAVENOR_CLI), {"criar-banco", arquivo, "--demo"});
        QVERIFY(p.waitForStarted());
        // Polls every 10 ms until the build file appears or the process ends.
        while (!QFileInfo::exists(construcao) && p.state() == QProcess::Running)
            p.waitForFinished(10);
        // A creation that ended first would leave the kill testing nothing, so the test fails
        // instead.
        QVERIFY2(p.state() == QProcess::Running, "the creation ended before it could be interrupted");
        p.kill();
        p.waitForFinished();
        // Killed mid-build, the final name must not exist.
        QVERIFY(!QFileInfo::exists(arquivo));

        // A second creation on the same path must succeed despite what was left and must remove
        // the build file.
        const Saida s = executarCru({"criar-banco", arquivo, "--demo"});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        QVERIFY(QFileInfo::exists(arquivo));
        QVERIFY(!QFileInfo::exists(construcao));
        QVERIFY2(executarCru({"resumo", "--banco", arquivo}).codigo == 0, "the new database does not open");
    }

    // backup, then restaurar: into a new file, over an existing one only with
    // --substituir (the old one renamed into the backup folder), and never
    // from a file that is no backup.
    void backupERestauracao()
    {
        BancoTeste banco(true);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("cópia.kv1dbz"));
        Saida s = executar(banco, {"backup", arquivo});
        // The last output line confirms the backup, and a progress line at 100% must also appear.
        QVERIFY2(s.codigo == 0 && s.linhas.value(s.linhas.size() - 1).startsWith(QStringLiteral("Backup concluído: ")),
                 qPrintable(relato(s)));
        QVERIFY(s.linhas.contains(QStringLiteral("Compactando banco de dados: 100%")));

        const QString novo = dir.filePath(QStringLiteral("novo.fdb"));
        // Restoring into a path that does not yet exist needs no --substituir.
        s = executarCru({"restaurar", arquivo, novo});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        QVERIFY2(executarCru({"resumo", "--banco", novo}).codigo == 0, "the restored database does not open");

        const QString existente = dir.filePath(QStringLiteral("existente.fdb"));
        QFile f(existente);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("meu arquivo");
        f.close();
        // An existing file without --substituir: refused, and its bytes left unchanged.
        s = executarCru({"restaurar", arquivo, existente});
        QVERIFY2(s.codigo == 1 && s.erros.contains(QStringLiteral("--substituir")), qPrintable(relato(s)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("meu arquivo"));
        f.close();
        s = executarCru({"restaurar", arquivo, existente, "--substituir"});
        QVERIFY2(s.codigo == 0, qPrintable(relato(s)));
        // Exactly one line names the renamed old file: in DB/backup, with its base name and eight-
        // and four-digit suffixes.
        QVERIFY2(s.linhas.filter(QRegularExpression("^O banco de dados antigo foi renomeado para \".*/DB/backup/"
                                                    "existente_\\d{8}_\\d{4}\\.fdb\"$"))
                         .size()
                     == 1,
                 qPrintable(relato(s)));

        const QString texto = dir.filePath(QStringLiteral("texto.kv1dbz"));
        QFile t(texto);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("não sou um backup");
        t.close();
        // A file that is no backup is refused even with --substituir, and the database restored
        // earlier still opens.
        s = executarCru({"restaurar", texto, novo, "--substituir"});
        QVERIFY2(s.codigo == 1 && s.erros.contains(QStringLiteral("não é um backup do Kavenor")),
                 qPrintable(relato(s)));
        QVERIFY2(executarCru({"resumo", "--banco", novo}).codigo == 0, "the database was changed");
    }

    // A database file left half-built by an older program is not taken for a
    // prepared demo.
    void prepararDemoRecusaBancoIncompleto()
    {
        QTemporaryDir pasta;
        fb::ConnectionParams p;
        p.database = pasta.filePath(QStringLiteral("Kavenor.fdb"));
        // createDatabase makes an empty database with none of the program's tables or version
        // marker.
        fb::Connection::createDatabase(p);
        const Saida s = executarCru({"preparar-demo", "--banco", p.database});
        QVERIFY2(s.codigo == 1 && s.erros.contains(QStringLiteral("A versão do banco de dados é diferente")),
                 qPrintable(relato(s)));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no display.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
