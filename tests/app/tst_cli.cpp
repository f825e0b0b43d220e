// kavenor-cli as the user runs it: a separate process on a copy of the demo
// database, with a home folder of its own.
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"

#include "formulation/CopiaFormulacao.h"
#include "formulation/LoteFormulacoes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class TstCli : public QObject {
    Q_OBJECT

private:
    struct Saida {
        int codigo = -1;
        QStringList linhas;  // standard output
        QString erros;
    };

    Saida executar(const BancoTeste& banco, const QStringList& argumentos)
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            env.remove(QString::fromLatin1(var));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KAVENOR_CLI), argumentos + QStringList{QStringLiteral("--banco"), banco.arquivo()});
        if (!p.waitForFinished(120000))
            qFatal("kavenor-cli não terminou");
        Saida s;
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        s.erros = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

private slots:
    void comandos_data()
    {
        QTest::addColumn<QStringList>("preparo");  // SQL run on the database first
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("linhas");  // patterns, each matching a line of the output, in order
        QTest::addColumn<QString>("erro");        // part of the error output

        const QString custo = QStringLiteral("R\\$ \\S+");
        QTest::newRow("otimizar")
            << QStringList() << QStringList{"otimizar", "1", "2"} << 0
            << QStringList{"^1\t04-14-08\tatualizado\t" + custo + "$", "^2\t10-10-10\tatualizado\t" + custo + "$"}
            << QString();
        // Nitrogen beyond what any blend reaches.
        QTest::newRow("otimizar inviável")
            << QStringList{"update RelFormNutr set RelFormNutr_Min = 90 where Form_Id = 3 and Nutr_Id = 1"}
            << QStringList{"otimizar", "1", "3"} << 2
            << QStringList{"^1\t04-14-08\tatualizado\t", "^3\t20-00-20\tinviável\t"} << QString();
        QTest::newRow("otimizar solução inexistente")
            << QStringList() << QStringList{"otimizar", "1", "999"} << 1 << QStringList()
            << "Solução 999 não encontrada.";
        QTest::newRow("otimizar número inválido")
            << QStringList() << QStringList{"otimizar", "abc"} << 1 << QStringList()
            << "Número de solução inválido: abc";
        QTest::newRow("otimizar sem soluções")
            << QStringList() << QStringList{"otimizar"} << 1 << QStringList()
            << "Informe o número de ao menos uma solução.";
        QTest::newRow("recalcular")
            << QStringList() << QStringList{"recalcular", "1"} << 0 << QStringList{"^1\t04-14-08\tnão atualizado\t"}
            << QString();
        QTest::newRow("atualizar-biblioteca")
            << QStringList() << QStringList{"atualizar-biblioteca", "6"} << 0
            << QStringList{"^6\t04-14-08\tnão atualizado\t"} << QString();
        QTest::newRow("atualizar-todas")
            << QStringList() << QStringList{"atualizar-todas", "2"} << 0
            << QStringList{"^1/2: 04-14-08$", "^2/2: 05-25-15$", "^" + LoteFormulacoes::MsgConcluida + "$",
                           "^6\t04-14-08\tatualizado\t", "^7\t05-25-15\tatualizado\t"}
            << QString();
        QTest::newRow("atualizar-todas com inviável")
            << QStringList{"update RelFormNutr set RelFormNutr_Min = 90 where Form_Id = 7 and Nutr_Id = 1"}
            << QStringList{"atualizar-todas", "2"} << 2
            << QStringList{"^6\t04-14-08\tatualizado\t", "^7\t05-25-15\tinviável\t"} << QString();
        QTest::newRow("atualizar-todas cliente inexistente")
            << QStringList() << QStringList{"atualizar-todas", "99"} << 1 << QStringList()
            << "Cliente 99 não encontrado.";
        QTest::newRow("clonar para outro cliente")
            << QStringList() << QStringList{"clonar", "2", "--cliente", "2"} << 0
            << QStringList{"^\\d+\t10-10-10\t"} << QString();
        QTest::newRow("clonar com novo nome")
            << QStringList() << QStringList{"clonar", "2", "--nome", "10-10-10 B"} << 0
            << QStringList{"^\\d+\t10-10-10 B\t"} << QString();
        QTest::newRow("clonar com o mesmo nome")
            << QStringList() << QStringList{"clonar", "2"} << 1 << QStringList() << CopiaFormulacao::MsgNomeUsado;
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

        BancoTeste banco(true);
        if (!preparo.isEmpty()) {
            fb::Connection con;
            con.open(banco.params());
            executarSql(con, preparo);
        }

        const Saida s = executar(banco, argumentos);
        QVERIFY2(s.codigo == codigo, qPrintable(QStringLiteral("código %1\n%2\n%3")
                                                    .arg(s.codigo)
                                                    .arg(s.linhas.join(QLatin1Char('\n')), s.erros)));
        int i = 0;
        for (const QString& padrao : linhas) {
            const QRegularExpression re(padrao);
            while (i < s.linhas.size() && !re.match(s.linhas.at(i)).hasMatch())
                ++i;
            QVERIFY2(i < s.linhas.size(), qPrintable(QStringLiteral("falta \"%1\" em:\n%2")
                                                         .arg(padrao, s.linhas.join(QLatin1Char('\n')))));
            ++i;
        }
        if (!erro.isEmpty())
            QVERIFY2(s.erros.contains(erro), qPrintable(s.erros));
    }
};

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
