// The main window offscreen, on a real embedded database.
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/AbridorFalso.h"
#include "tests/support/ConfigTeste.h"
#include "tests/support/JanelaModalTeste.h"

#include "app/gui/Ribbon.h"
#include "app/gui/TfrmMenu.h"
#include "ui/AberturaExterna.h"
#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <memory>

// Qt Test case that drives the main menu window on a real database. Each *_data slot feeds rows to
// the test slot of the same name. QTest runs init before every row and cleanup after it.
class TstFrmMenu : public QObject {
    Q_OBJECT

private:
    // Test configuration started once in initTestCase. Its home directory supplies the path of a
    // database that does not exist.
    ConfigTeste m_cfg;
    // Collects the messages and questions the window raises. Tests read them back with mensagens()
    // and perguntas() and set the answer with setResposta(). init replaces it, so every row starts
    // with no messages and the default answer.
    InteracaoSilenciosa m_interacao;
    // Created lazily by mostrar, unless the test installs its own first, as bannerAndTitle does.
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Tdtm> m_dtm;
    std::unique_ptr<TfrmMenu> m_frm;

    // Opens the window on a fresh database (or on `arquivo` when given).
    void mostrar(const QString& arquivo = {})
    {
        // A database is only created when no file was passed and no test set one. This keeps a
        // database chosen earlier, with or without demo data, and reuses it across calls.
        if (arquivo.isEmpty() && !m_banco)
            m_banco = std::make_unique<BancoTeste>(true);
        m_dtm = std::make_unique<Tdtm>(m_interacao);
        // The data module is pointed at its file before the window is built on it. An explicit
        // `arquivo` wins over the test database.
        m_dtm->setDatabaseForcado(arquivo.isEmpty() ? m_banco->arquivo() : arquivo);
        m_frm = std::make_unique<TfrmMenu>(*m_dtm);
        m_frm->show();
    }
    QAction* acao(const QString& nome)
    {
        // Looks a command up by object name. Q_ASSERT only checks this in debug builds.
        QAction* a = m_frm->acao(nome);
        Q_ASSERT(a);
        return a;
    }

    // What the user types in a file dialog, and OK (selectFile() leaves a
    // focused name box alone).
    static void escolher(QWidget* w, const QString& arquivo)
    {
        // A failing QVERIFY here returns from this helper, not from the calling test, but QtTest
        // still records the failure.
        auto* dlg = qobject_cast<QFileDialog*>(w);
        QVERIFY(dlg);
        // Finds the name box by the object name that Qt's widget-based file dialog gives it.
        // Typing there and accepting is what a user does.
        auto* nome = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nome);
        nome->setText(arquivo);
        // accept() is virtual, so the file dialog's own handling of the typed name still runs.
        static_cast<QDialog*>(dlg)->accept();
    }

private slots:
    void initTestCase() { m_cfg.iniciar(); }

    void init()
    {
        ConfigTeste::semArquivo();
        // A fresh interaction object drops the messages, questions and answer left by the previous
        // row.
        m_interacao = InteracaoSilenciosa();
    }

    void cleanup()
    {
        // The window goes first because it was built on the data module. The data module goes
        // next, and the database file's owner goes last.
        m_frm.reset();
        m_dtm.reset();
        m_banco.reset();
    }

    void ribbonTabsRelatoriosSelected()
    {
        // Three tabs in this order, with the second one current when the window opens. The version
        // label text is also checked.
        mostrar();
        const QTabWidget* abas = m_frm->ribbon()->abas();
        QCOMPARE(abas->count(), 3);
        QCOMPARE(abas->tabText(0), QStringLiteral("Principal"));
        QCOMPARE(abas->tabText(1), QStringLiteral("Relatórios"));
        QCOMPARE(abas->tabText(2), QStringLiteral("Ferramentas e Ajuda"));
        QCOMPARE(abas->currentIndex(), 1);
        QCOMPARE(m_frm->findChild<QLabel*>("stxVersao")->text(), QStringLiteral("Versão: 1.4.2"));
    }

    void commands_data()
    {
        // Columns are the action's object name, the tab index of its ribbon button (-1 means no
        // button is checked), the caption with its '&' accelerator, the status tip and the enabled
        // state.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("actCli") << "actCli" << 0 << "&Clientes / Grupos"
                                << "Cadastro de clientes e grupos de soluções" << true;
        QTest::newRow("actForm") << "actForm" << 0 << "&Soluções"
                                 << "Cadastro de soluções" << true;
        QTest::newRow("actGrpMatPrm") << "actGrpMatPrm" << 0 << "G&rupos de Matérias Primas"
                                      << "Cadastro de grupos de matérias-primas" << true;
        QTest::newRow("actRptForm") << "actRptForm" << 1 << "&Relatório de Soluções"
                                    << "" << true;
        QTest::newRow("actXlsCliSol") << "actXlsCliSol" << 1 << "&Soluções do Cliente"
                                      << "Planilha de Soluções do Cliente" << true;
        QTest::newRow("actRptLstForm_Prod")
            << "actRptLstForm_Prod" << 1 << "So&luções com Composição de Matérias Primas"
            << "Listagem de Soluções com Composição de Matérias Primas" << true;
        QTest::newRow("actNutr") << "actNutr" << 0 << "&Nutrientes"
                                 << "Cadastro de nutrientes" << true;
        QTest::newRow("actMatPrm") << "actMatPrm" << 0 << "&Matérias Primas"
                                   << "Cadastro de matérias-primas" << true;
        QTest::newRow("actForn") << "actForn" << 0 << "&Fornecedores"
                                 << "Cadastro de fornecedores de matérias-primas" << true;
        QTest::newRow("actConvUnid") << "actConvUnid" << 2 << "C&onversão de Unidades"
                                     << "Tabela de conversão de unidades" << true;
        QTest::newRow("actConfig") << "actConfig" << 2 << "&Configurações"
                                   << "Configurações do Kavenor" << true;
        QTest::newRow("actBackupDB") << "actBackupDB" << 2 << "&Backup"
                                     << "Backup do Banco de Dados" << true;
        QTest::newRow("actRestoreDB") << "actRestoreDB" << 2 << "&Restaurar"
                                      << "Restaurar Banco de Dados" << true;
        QTest::newRow("actAjuda") << "actAjuda" << 2 << "&Ajuda do Kavenor"
                                  << "Ajuda do Kavenor" << true;
        QTest::newRow("actSobre") << "actSobre" << 2 << "&Sobre"
                                  << "Sobre os autores do Kavenor" << true;
        // Sair has no tab, so only the action itself is checked.
        QTest::newRow("actSair") << "actSair" << -1 << "&Sair"
                                 << "" << true;
    }
    void commands()
    {
        QFETCH(QString, nome);
        QFETCH(int, aba);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(bool, habilitado);
        mostrar();
        QAction* a = acao(nome);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->statusTip(), hint);
        QCOMPARE(a->isEnabled(), habilitado);
        // The tooltip must begin with the bolded caption, with '&' removed and then HTML-escaped.
        // For example, "&Clientes / Grupos" must give a tooltip starting "<b>Clientes /
        // Grupos</b>".
        QString header = caption;
        header.remove(QLatin1Char('&'));
        QVERIFY2(a->toolTip().startsWith(QStringLiteral("<b>%1</b>").arg(header.toHtmlEscaped())),
                 qPrintable(a->toolTip()));
        QVERIFY(a->toolTip().contains(hint.toHtmlEscaped()));
        if (aba >= 0) {
            // The button sits on its tab and shows the caption with its accelerator.
            auto* btn = m_frm->ribbon()->abas()->widget(aba)->findChild<QToolButton*>("btn_" + nome);
            QVERIFY(btn);
            QCOMPARE(btn->text(), caption);
        }
    }

    void unfinishedCommandsSaySo()
    {
        mostrar();
        const auto& acoes = m_frm->acoes();
        // The window exposes 26 actions, more than the rows of commands_data. This loop covers all
        // of them.
        QCOMPARE(acoes.size(), 26);
        int desabilitados = 0;
        for (QAction* a : acoes) {
            QVERIFY2(a->isVisible(), qPrintable(a->objectName()));
            // Disabled commands must say "Em desenvolvimento" in their tooltip, and enabled ones
            // must not. The final count demands that none is disabled.
            if (!a->isEnabled()) {
                ++desabilitados;
                QVERIFY2(a->toolTip().contains(QStringLiteral("Em desenvolvimento")), qPrintable(a->objectName()));
            } else {
                QVERIFY2(!a->toolTip().contains(QStringLiteral("Em desenvolvimento")), qPrintable(a->objectName()));
            }
        }
        QCOMPARE(desabilitados, 0);
    }

    void bannerAndTitle_data()
    {
        // `vazia` picks a database without demo data, and `banner` is the expected company text.
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<QString>("banner");
        QTest::newRow("demo") << false
                              << QStringLiteral("Agronutri Consultoria Agronômica Ltda. - Ribeirão Preto - SP");
        // With no company row, the banner keeps its " - " separators around empty fields.
        QTest::newRow("no company") << true << QStringLiteral(" -  - ");
    }
    void bannerAndTitle()
    {
        QFETCH(bool, vazia);
        QFETCH(QString, banner);
        // Set before mostrar, so mostrar keeps this database instead of creating another.
        m_banco = std::make_unique<BancoTeste>(!vazia);  // without the demo data Emp is empty
        mostrar();
        QCOMPARE(m_frm->textoEmpresa(), banner);
        QCOMPARE(m_frm->ribbon()->titulo(), QDir::toNativeSeparators(m_banco->arquivo()));
        // The ribbon title and window title both use the database path with native separators. The
        // window title adds " - " and the application name.
        QCOMPARE(m_frm->windowTitle(), QDir::toNativeSeparators(m_banco->arquivo()) + QStringLiteral(" - Kavenor"));
        // Opening a valid database raises no message.
        QVERIFY(m_interacao.mensagens().isEmpty());
    }

    // A restore reconnects the data module to another file; the title follows.
    void reconnectUpdatesTitle()
    {
        mostrar();
        BancoTeste outro(false);
        // Reconnecting the data module alone, without touching the window, must retitle the
        // ribbon.
        m_dtm->desconectar();
        m_dtm->setDatabaseForcado(outro.arquivo());
        m_dtm->conectar();
        QCOMPARE(m_frm->ribbon()->titulo(), QDir::toNativeSeparators(outro.arquivo()));
        // Disconnects before `outro` is destroyed at the end of the scope.
        m_dtm->desconectar();
    }

    // The window opens without a database, so the settings stay reachable.
    void missingDatabaseStillOpens()
    {
        // The path lies in the test home and does not exist. The window must still show, with no
        // company text and a title of just the application name.
        mostrar(m_cfg.home.filePath(QStringLiteral("nao-existe.fdb")));
        QVERIFY(m_frm->isVisible());
        QCOMPARE(m_frm->textoEmpresa(), QString());
        QCOMPARE(m_frm->windowTitle(), QStringLiteral("Kavenor"));
        // Exactly one message, which reports the file as not found.
        QCOMPARE(m_interacao.mensagens().size(), 1);
        QVERIFY2(m_interacao.mensagens().first().contains(QStringLiteral("não foi encontrado")),
                 qPrintable(m_interacao.mensagens().first()));
    }

    void externalOpenerTellsTheOutcome_data()
    {
        QTest::addColumn<int>("saida");
        QTest::newRow("opened") << 0;
        QTest::newRow("no program for it") << 3;
    }
    void externalOpenerTellsTheOutcome()
    {
        QFETCH(int, saida);
        // The fake opener exits with the row's code and writes the path it received into the file
        // named by `recebido`.
        AbridorFalso abridor(saida);
        QTemporaryFile arquivo;
        QVERIFY(arquivo.open());
        QSignalSpy concluida(AberturaExterna::abrir(arquivo.fileName(), this), &AberturaExterna::concluida);
        // QTRY_COMPARE spins the event loop until the signal has fired once or the default timeout
        // ends.
        QTRY_COMPARE(concluida.size(), 1);
        // The first argument of the first emission is true only when the opener exited with 0.
        QCOMPARE(concluida.first().first().toBool(), saida == 0);
        QFile recebido(abridor.recebido);
        QVERIFY(recebido.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(recebido.readAll()), arquivo.fileName());
    }

    // Help that cannot be shown says so, with the file's path.
    void helpThatCannotBeOpenedSaysWhere_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("no browser") << true << QStringLiteral("Não foi possível abrir a ajuda");
        QTest::newRow("file missing") << false << QStringLiteral("O arquivo de ajuda");
    }
    void helpThatCannotBeOpenedSaysWhere()
    {
        QFETCH(bool, existe);
        QFETCH(QString, aviso);
        const QString arquivo = Pastas::DirHelp() + QStringLiteral("index.html");
        const bool pastaExistia = QFileInfo::exists(Pastas::DirHelp());
        // `criar` records that the test itself creates the help file, so only that case is undone
        // afterwards.
        const bool criar = existe && !QFileInfo::exists(arquivo);
        if (QFileInfo::exists(arquivo) != existe) {
            // A help file that exists cannot be removed by the test, so the "file missing" row is
            // skipped.
            if (!existe)
                QSKIP("Há uma ajuda onde o teste precisa que não haja.");
            // For the "no browser" row, an empty help file and its folder are created when absent.
            QVERIFY(QDir().mkpath(Pastas::DirHelp()));
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Exit code 3 makes opening fail even when the file exists, which is the "no browser"
        // case.
        AbridorFalso abridor(3);
        mostrar();
        acao("actAjuda")->trigger();
        if (criar) {
            QFile::remove(arquivo);
            // The folder is removed only if it did not exist before the test.
            if (!pastaExistia)
                QDir().rmdir(Pastas::DirHelp());
        }
        // The outcome arrives later through the event loop, hence QTRY. On failure, all messages
        // are printed joined by '|'.
        QTRY_VERIFY2(m_interacao.mensagens().size() == 1, qPrintable(m_interacao.mensagens().join(QLatin1Char('|'))));
        const QString msg = m_interacao.mensagens().first();
        // The message starts with the row's prefix and quotes the help file's native path.
        QVERIFY2(msg.startsWith(aviso)
                     && msg.contains(QLatin1Char('"') + QDir::toNativeSeparators(arquivo) + QLatin1Char('"')),
                 qPrintable(msg));
    }

    // A file the desktop hands over: a backup leads to "Restaurar", anything
    // else is refused with its path.
    void fileFromTheDesktop_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<int>("aba");
        // The uppercase extension still counts as a backup. It selects tab 2, where the restore
        // command sits; any other file leaves tab 1 current.
        QTest::newRow("backup") << "/tmp/Kavenor 2026-12-13.KV1DBZ"
                                << "O arquivo \"/tmp/Kavenor 2026-12-13.KV1DBZ\" é um backup" << 2;
        QTest::newRow("other file") << "/tmp/planilha.xlsx"
                                    << "O Kavenor não abre o arquivo \"/tmp/planilha.xlsx\"" << 1;
    }
    void fileFromTheDesktop()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, inicio);
        QFETCH(int, aba);
        mostrar();
        // Exactly one message is expected, starting with the row's text.
        m_frm->abrirArquivo(arquivo);
        QCOMPARE(m_interacao.mensagens().size(), 1);
        QVERIFY2(m_interacao.mensagens().first().startsWith(inicio), qPrintable(m_interacao.mensagens().first()));
        QCOMPARE(m_frm->ribbon()->abas()->currentIndex(), aba);
    }

    void rateCaptionAfterFirstStart()
    {
        mostrar();
        // After a first start the rate is 1. The caption shows it with four decimals and a comma,
        // then a line break and the command name.
        QCOMPARE(acao("actCot")->text(), QStringLiteral("Dolar: R$ 1,0000\nAtualizar Cotação"));
        QVERIFY(acao("actCot")->toolTip().contains(QStringLiteral("Atualizar a cotação do dólar")));
    }

    // "Atualizar Cotação" opens the settings on the rate; OK rewrites the caption.
    void rateCommandRewritesCaption_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("caption");
        // Both actCot and actConfig open the settings. Entering 5.25 and pressing OK gives
        // "5,2500"; Cancel keeps "1,0000".
        QTest::newRow("rate, OK") << "actCot" << true << QStringLiteral("Dolar: R$ 5,2500\nAtualizar Cotação");
        QTest::newRow("rate, Cancel") << "actCot" << false << QStringLiteral("Dolar: R$ 1,0000\nAtualizar Cotação");
        QTest::newRow("settings, OK") << "actConfig" << true << QStringLiteral("Dolar: R$ 5,2500\nAtualizar Cotação");
    }
    void rateCommandRewritesCaption()
    {
        QFETCH(QString, comando);
        QFETCH(bool, ok);
        QFETCH(QString, caption);
        mostrar();
        bool achou = false;
        // trigger() blocks in the dialog's modal loop. This zero-delay timer fires inside that
        // loop, so the dialog is the active modal widget by then.
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            achou = true;
            dlg->findChild<QDoubleSpinBox*>("edtCotDolar")->setValue(5.25);
            ok ? dlg->accept() : dlg->reject();
        });
        acao(comando)->trigger();
        // If no modal dialog was found, `achou` stays false and the row fails here.
        QVERIFY(achou);
        QCOMPARE(acao("actCot")->text(), caption);
    }

    // A rate in the settings that cannot be read: once the window is up the
    // user is told and the settings open on "Índices Financeiros".
    void unreadableRateOpensTheSettings()
    {
        {
            QFile f(Pastas::ArqIni());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // An unreadable CotDolar is written before TConfig::Ler loads the settings, so the
            // window starts with a rate it cannot parse.
            f.write("[Geral]\nCotDolar=abc\n");
        }
        TConfig::Ler();
        QString pagina;
        // Registered before mostrar, because the settings dialog opens as a result of showing the
        // window.
        quandoModal([&](QWidget* w) {
            // Records which page the dialog opened on by whether btnIndFin is checked.
            pagina = w->findChild<QPushButton*>("btnIndFin")->isChecked() ? "IndFin" : "outra";
            w->findChild<QDoubleSpinBox*>("edtCotDolar")->setValue(5.43);
            qobject_cast<QDialog*>(w)->accept();
        });
        mostrar();
        QTRY_COMPARE(pagina, QStringLiteral("IndFin"));
        // The message quotes the unreadable value.
        QVERIFY2(m_interacao.mensagens().join("\n").contains(QStringLiteral("\"abc\"")),
                 qPrintable(m_interacao.mensagens().join("\n")));
        QTRY_COMPARE(acao("actCot")->text(), QStringLiteral("Dolar: R$ 5,4300\nAtualizar Cotação"));
        // The value accepted in the dialog is the one stored in the settings.
        QCOMPARE(TConfig::CotDolar(), 5.43);
    }

    // Backup, then restore over the open database, through the window's dialogs.
    void backupAndRestoreOverOpenDatabase()
    {
        mostrar();
        // Answers yes to the question about replacing the current database.
        m_interacao.setResposta(Interacao::Resposta::Sim);
        const QString empresa = m_frm->textoEmpresa();
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("janela.kv1dbz"));
        QString titulo, sugerido;
        // Handles the save dialog: records its title and suggested name, then types the temporary
        // path.
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            titulo = w->windowTitle();
            sugerido = dlg->selectedFiles().value(0);
            escolher(dlg, arquivo);
        });
        acao("actBackupDB")->trigger();
        QCOMPARE(titulo, QStringLiteral("Selecione o local e o nome do arquivo de destino"));
        // The suggestion lies in the DB/backup folder and is named "kavenor " plus 8 digits, a
        // space, 4 digits and ".kv1dbz".
        QVERIFY2(
            QRegularExpression(QStringLiteral("/DB/backup/kavenor \\d{8} \\d{4}\\.kv1dbz$")).match(sugerido).hasMatch(),
            qPrintable(sugerido));
        QVERIFY2(QFileInfo::exists(arquivo), qPrintable(m_interacao.mensagens().join(QLatin1Char('\n'))));
        QCOMPARE(m_interacao.mensagens().value(0), QStringLiteral("Backup concluído."));

        // Changing the company name lets the restore show that it brought back the saved data.
        // Mostrar_Empresa refreshes the banner before the restore.
        executarSql(m_dtm->sqlCon(), {QStringLiteral("update Emp set Emp_RS = 'Outra'")});
        m_frm->Mostrar_Empresa();
        QString tituloDestino, destinoSugerido;
        // Restore shows the source dialog first. Its handler registers a second handler for the
        // destination dialog, which opens after the source is accepted.
        quandoModal([&](QWidget* w) {
            auto* origem = qobject_cast<QFileDialog*>(w);
            quandoModal([&](QWidget* w2) {
                auto* destino = qobject_cast<QFileDialog*>(w2);
                tituloDestino = w2->windowTitle();
                destinoSugerido = destino->selectedFiles().value(0);
                // Choosing the open database's own file makes the restore replace it, which
                // triggers the question checked below.
                escolher(destino, m_banco->arquivo());
            });
            escolher(origem, arquivo);
        });
        acao("actRestoreDB")->trigger();
        QCOMPARE(tituloDestino, QStringLiteral("Selecione o nome e local do banco de dados restaurado"));
        QCOMPARE(destinoSugerido, m_banco->arquivo());  // the entry's name in the database's folder
        QCOMPARE(m_interacao.perguntas(), QStringList{QStringLiteral("Deseja substituir o banco de dados atual?")});
        // Index 0 holds "Backup concluído."; the next message reports that the old database was
        // renamed.
        QVERIFY2(m_interacao.mensagens().value(1).startsWith(
                     QStringLiteral("O banco de dados antigo foi renomeado para \"")),
                 qPrintable(m_interacao.mensagens().join(QLatin1Char('\n'))));
        // After the restore the module is connected again, the title shows the same path and the
        // company name is back.
        QVERIFY(m_dtm->conectado());
        QCOMPARE(m_frm->ribbon()->titulo(), QDir::toNativeSeparators(m_banco->arquivo()));
        QCOMPARE(m_frm->textoEmpresa(), empresa);
    }

    void closingWritesTheAutomaticBackup()
    {
        mostrar();
        // Closing writes exactly one automatic backup named "kavenor auto …kv1dbz" into DB/backup,
        // and raises no message.
        m_frm->close();
        const QStringList feitos = QDir(Pastas::DirDB() + QStringLiteral("backup"))
                                       .entryList({QStringLiteral("kavenor auto *.kv1dbz")}, QDir::Files);
        QCOMPARE(feitos.size(), 1);
        QVERIFY(m_interacao.mensagens().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstFrmMenu)
#include "tst_frmmenu.moc"
