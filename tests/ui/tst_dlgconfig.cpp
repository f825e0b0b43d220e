// The settings dialog on the real settings file of a temporary home.
#include "tests/support/ConfigTeste.h"
#include "tests/support/DigitacaoTeste.h"

#include "data/Pastas.h"
#include "data/TConfig.h"
#include "ui/TdlgConfig.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

// Each test opens a new dialog through abrir() and gets it destroyed in cleanup(); init() only
// lets a test start when ConfigTeste::semArquivo() returns an empty string.
class TstDlgConfig : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase for all tests.
    ConfigTeste m_cfg;
    // Owned here and reset after every test, so that edits in one dialog never reach the next
    // test.
    std::unique_ptr<TdlgConfig> m_dlg;

    // Finds a descendant by objectName; a misspelt name stops at Q_ASSERT in debug builds.
    template <typename T> T* controle(const char* nome)
    {
        T* c = m_dlg->findChild<T*>(QLatin1String(nome));
        Q_ASSERT(c);
        return c;
    }
    QLineEdit* edit(const char* nome) { return controle<QLineEdit>(nome); }
    // Defaults to the mail page; open() shows the dialog without blocking, so the test keeps
    // driving its widgets.
    void abrir(TPagConfig pagina = pgcfgMail)
    {
        m_dlg = std::make_unique<TdlgConfig>(pagina);
        m_dlg->open();
    }
    // Clicks a standard button of the box named "botoes"; the dialog itself decides whether to
    // accept or refuse.
    void clicar(QDialogButtonBox::StandardButton b) { controle<QDialogButtonBox>("botoes")->button(b)->click(); }
    // OK on a dialog that refuses: the warning it shows, closed.
    QString okComAviso()
    {
        QString aviso;
        // The zero-delay timer fires inside the message box's own event loop, which the OK click
        // starts; it copies the text and closes the box. If no modal box appears, aviso stays
        // empty.
        QTimer::singleShot(0, this, [&aviso] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                aviso = box->text();
                box->accept();
            }
        });
        clicar(QDialogButtonBox::Ok);
        return aviso;
    }
    static QString textoDoArquivo()
    {
        // Raw file text, or empty when the file does not exist, so it can be compared before and
        // after.
        QFile f(Pastas::ArqIni());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void initTestCase() { m_cfg.iniciar(); }

    void init() { QVERIFY(ConfigTeste::semArquivo().isEmpty()); }

    void cleanup() { m_dlg.reset(); }

    void opensOnTheAskedPage_data()
    {
        QTest::addColumn<int>("pagina");
        // Stored as int because the column type is int; converted back to TPagConfig in the test.
        QTest::newRow("Envio") << int(pgcfgMail);
        QTest::newRow("Índices Financeiros") << int(pgcfgIndFin);
        QTest::newRow("Banco de Dados") << int(pgcfgBanco);
    }
    void opensOnTheAskedPage()
    {
        QFETCH(int, pagina);
        abrir(TPagConfig(pagina));
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Configurações"));
        QCOMPARE(int(m_dlg->pagina()), pagina);
        // Only the button of the requested page is checked.
        QCOMPARE(controle<QPushButton>("btnEnvio")->isChecked(), pagina == pgcfgMail);
        QCOMPARE(controle<QPushButton>("btnIndFin")->isChecked(), pagina == pgcfgIndFin);
        // The remaining checks hold whatever page is opened: the masked password, the rate
        // editor's range and its 1.0 default, port 25, and automatic backup on.
        QCOMPARE(edit("edtSMTP_Password")->echoMode(), QLineEdit::Password);
        auto* cot = controle<QDoubleSpinBox>("edtCotDolar");
        QCOMPARE(cot->decimals(), 2);
        QCOMPARE(cot->minimum(), 0.1);
        QCOMPARE(cot->maximum(), 10.0);
        QCOMPARE(cot->value(), 1.0);
        QCOMPARE(edit("edtSMTP_Port")->text(), QStringLiteral("25"));
        QVERIFY(controle<QCheckBox>("chkBackupAutomatico")->isChecked());  // on by default
    }

    void okSavesEverything()
    {
        abrir(pgcfgIndFin);
        controle<QDoubleSpinBox>("edtCotDolar")->setValue(5.37);
        edit("edtSMTP_Host")->setText(QStringLiteral("smtp.exemplo.com.br"));
        edit("edtSMTP_Port")->setText(QStringLiteral("587"));
        edit("edtSMTP_UserId")->setText(QStringLiteral("joão"));
        edit("edtSMTP_Password")->setText(QStringLiteral("s3gr3d0"));
        edit("edtSMTP_FromName")->setText(QStringLiteral("João"));
        edit("edtSMTP_FromAddress")->setText(QStringLiteral("joao@exemplo.com.br"));
        controle<QCheckBox>("chkBackupAutomatico")->setChecked(false);
        clicar(QDialogButtonBox::Ok);
        // Accepted means the dialog took the values and wrote them.
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));

        // What a later run reads back from the file.
        TConfig::setCotDolar(1.0);
        TConfig::setSmtp_Port(25);
        QVERIFY(TConfig::Ler().isEmpty());
        QCOMPARE(TConfig::CotDolar(), 5.37);
        QCOMPARE(TConfig::Smtp_Port(), 587);
        QCOMPARE(TConfig::Smtp_Host(), QStringLiteral("smtp.exemplo.com.br"));
        QCOMPARE(TConfig::Smtp_UserId(), QStringLiteral("joão"));
        QCOMPARE(TConfig::Smtp_Password(), QStringLiteral("s3gr3d0"));
        QCOMPARE(TConfig::Smtp_FromName(), QStringLiteral("João"));
        QCOMPARE(TConfig::Smtp_FromAddress(), QStringLiteral("joao@exemplo.com.br"));
        // Holds once host, port, user and sender are filled in.
        QVERIFY(TConfig::SmtpOk());
        QVERIFY(!TConfig::BackupAutomatico());
    }

    void cancelChangesNothing()
    {
        TConfig::setCotDolar(4.5);
        TConfig::setSmtp_Host(QStringLiteral("antes"));
        // Writes a baseline file, whose text is compared byte for byte after Cancel.
        TConfig::Salvar();
        const QString arquivoAntes = textoDoArquivo();

        abrir(pgcfgIndFin);
        controle<QDoubleSpinBox>("edtCotDolar")->setValue(7.0);
        edit("edtSMTP_Host")->setText(QStringLiteral("depois"));
        edit("edtSMTP_Port")->setText(QStringLiteral("2525"));
        clicar(QDialogButtonBox::Cancel);
        QCOMPARE(m_dlg->result(), int(QDialog::Rejected));

        QCOMPARE(TConfig::CotDolar(), 4.5);
        QCOMPARE(TConfig::Smtp_Host(), QStringLiteral("antes"));
        // The port was never set in this test, so it must still be the default 25.
        QCOMPARE(TConfig::Smtp_Port(), 25);
        QCOMPARE(textoDoArquivo(), arquivoAntes);
    }

    void emptyPortSaves25()
    {
        // Set in memory so the dialog shows 2525; the cleared editor must store 25, not keep 2525.
        TConfig::setSmtp_Port(2525);
        abrir();
        edit("edtSMTP_Port")->clear();
        clicar(QDialogButtonBox::Ok);
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        QCOMPARE(TConfig::Smtp_Port(), 25);
        // Read straight from the file under Smtp/Smtp_Port, not through TConfig.
        QCOMPARE(QSettings(Pastas::ArqIni(), QSettings::IniFormat).value("Smtp/Smtp_Port").toInt(), 25);
    }

    // A mistyped port is refused with a message; nothing is stored and the
    // dialog stays open on the mail page.
    void invalidPortIsRefused_data()
    {
        QTest::addColumn<QString>("porta");
        // Not a number, below the lowest port, and above 65535.
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("too large") << QStringLiteral("70000");
    }
    void invalidPortIsRefused()
    {
        QFETCH(QString, porta);
        // Opened on another page, so the test shows that the dialog moves to the mail page.
        abrir(pgcfgIndFin);
        // The rate is changed as well, showing that one refused field keeps every field from being
        // stored.
        controle<QDoubleSpinBox>("edtCotDolar")->setValue(6.0);
        edit("edtSMTP_Port")->setText(porta);
        const QString aviso = okComAviso();
        QVERIFY2(aviso.contains(QStringLiteral("porta")), qPrintable(aviso));
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(int(m_dlg->pagina()), int(pgcfgMail));
        // The rate is still the default, and the settings file was never created.
        QCOMPARE(TConfig::CotDolar(), 1.0);
        QVERIFY(!QFile::exists(Pastas::ArqIni()));
    }

    // "Exigir conexão segura" follows the port typed (only 25 goes without)
    // until the user ticks it; what is chosen is what is saved.
    void requireTlsFollowsThePortUntilChosen()
    {
        abrir();
        auto* tls = controle<QCheckBox>("chkSMTP_ExigirTls");
        // Starts unticked with the default port 25.
        QVERIFY(!tls->isChecked());
        // escrever is used instead of setText so that the port change arrives the way typing does.
        escrever(edit("edtSMTP_Port"), QStringLiteral("587"));
        QVERIFY(tls->isChecked());
        escrever(edit("edtSMTP_Port"), QStringLiteral("25"));
        QVERIFY(!tls->isChecked());
        // A user click pins the choice, and later port edits no longer move it.
        tls->click();
        QVERIFY(tls->isChecked());
        escrever(edit("edtSMTP_Port"), QStringLiteral("2525"));
        // With 25 typed again the box stays ticked, unlike before the click.
        escrever(edit("edtSMTP_Port"), QStringLiteral("25"));
        QVERIFY(tls->isChecked());
        clicar(QDialogButtonBox::Ok);
        QVERIFY(TConfig::Ler().isEmpty());
        QCOMPARE(TConfig::Smtp_Port(), 25);
        QVERIFY(TConfig::Smtp_ExigirTls());
    }

    // The database page: a file or a server's database, its user and password,
    // written only when changed; a path that is neither is refused.
    void databasePage_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("aviso");
        // Accepted forms are "host/port:path", "host:path" and a plain file path; a port that is
        // not a number or an empty path after the colon is refused.
        QTest::newRow("server and port") << "servidor/3051:/dados/Kavenor.fdb"
                                         << "";
        QTest::newRow("server") << "servidor:/dados/Kavenor.fdb"
                                << "";
        QTest::newRow("file") << "/dados/Kavenor.fdb"
                              << "";
        QTest::newRow("port not a number") << "servidor/abc:/dados/Kavenor.fdb"
                                           << "não é válido";
        QTest::newRow("no path") << "servidor:"
                                 << "não é válido";
    }
    void databasePage()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, aviso);
        abrir(pgcfgIndFin);
        // The editor starts with the current Database value.
        QCOMPARE(edit("edtDatabase")->text(), TConfig::Database());
        QCOMPARE(edit("edtDatabasePassword")->echoMode(), QLineEdit::Password);
        edit("edtDatabase")->setText(caminho);
        edit("edtDatabaseUser")->setText(QStringLiteral("AGRO"));
        edit("edtDatabasePassword")->setText(QStringLiteral("s3nha"));
        if (aviso.isEmpty()) {
            clicar(QDialogButtonBox::Ok);
            // On success the dialog closes and all three values are stored.
            QVERIFY(!m_dlg->isVisible());
            QCOMPARE(TConfig::Database(), caminho);
            QCOMPARE(TConfig::DatabaseUser(), QStringLiteral("AGRO"));
            QCOMPARE(TConfig::DatabasePassword(), QStringLiteral("s3nha"));
        } else {
            const QString dito = okComAviso();
            QVERIFY2(dito.contains(aviso), qPrintable(dito));
            QVERIFY(m_dlg->isVisible());
            QCOMPARE(int(m_dlg->pagina()), int(pgcfgBanco));
            // On refusal the dialog stays on the database page and no file is written.
            QVERIFY(!QFile::exists(Pastas::ArqIni()));
        }
    }
    void untouchedDatabaseIsNotWritten()
    {
        abrir();
        clicar(QDialogButtonBox::Ok);
        // A plain OK must leave the checked text out of the file, which shows that untouched
        // database fields are not written.
        QVERIFY(!textoDoArquivo().contains(QStringLiteral("KaveNor")));
    }

    // The editor shows two decimals; a finer rate the user did not touch is
    // kept, not rounded.
    void untouchedRateKeepsItsDecimals()
    {
        // This has more decimals than the editor's two; rounding would turn 5.1234 into 5.12.
        TConfig::setCotDolar(5.1234);
        abrir(pgcfgMail);
        // Another field is edited so that OK does write the file.
        edit("edtSMTP_Host")->setText(QStringLiteral("smtp"));
        clicar(QDialogButtonBox::Ok);
        // Checked in memory and again after re-reading the file.
        QCOMPARE(TConfig::CotDolar(), 5.1234);
        QVERIFY(TConfig::Ler().isEmpty());
        QCOMPARE(TConfig::CotDolar(), 5.1234);
    }

    // A rate in the file that cannot be read shows as an empty editor; OK
    // without a rate is refused, a typed rate replaces it in the file.
    void unreadableRateMustBeTyped()
    {
        {
            // Writes a CotDolar entry that is not a number; the inner block closes the file before
            // Ler() reads it.
            QFile f(Pastas::ArqIni());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Geral]\nCotDolar=abc\n");
        }
        TConfig::Ler();
        // Ler() flags the value as unreadable instead of leaving it silently at a number.
        QVERIFY(!TConfig::CotDolarIlegivel().isEmpty());
        abrir(pgcfgIndFin);
        auto* cot = controle<QDoubleSpinBox>("edtCotDolar");
        // The spin box shows no text instead of a made-up value.
        QCOMPARE(cot->text().trimmed(), QString());

        const QString aviso = okComAviso();
        QVERIFY2(aviso.contains(QStringLiteral("cotação do dólar")), qPrintable(aviso));
        QVERIFY(m_dlg->isVisible());
        // The refusal keeps the flag until a rate is typed.
        QVERIFY(!TConfig::CotDolarIlegivel().isEmpty());

        cot->setValue(5.43);
        clicar(QDialogButtonBox::Ok);
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        QCOMPARE(TConfig::CotDolar(), 5.43);
        QVERIFY(TConfig::Ler().isEmpty());
        QCOMPARE(TConfig::CotDolar(), 5.43);
    }
};

QTEST_MAIN(TstDlgConfig)
#include "tst_dlgconfig.moc"
