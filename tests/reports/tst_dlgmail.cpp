// Mailing from the windows, offscreen: the composition dialog against a real
// SMTP server the test starts, the settings asked for first, and the
// desktop's mail program (a stand-in xdg-email) from the report viewer.
#include "tests/support/ConfigTeste.h"
#include "tests/support/JanelaModalTeste.h"
#include "tests/support/ServidorSmtpTeste.h"

#include "reports/ConstrutorBanda.h"
#include "reports/EnvioSmtp.h"
#include "reports/GeradorRelatorio.h"
#include "reports/ui/TNdlgVisRpt.h"
#include "reports/ui/TNdtmRptExpRB.h"
#include "ui/MailArq.h"
#include "ui/TdlgConfig.h"
#include "ui/TdlgMail.h"
#include "ui/TratadorErros.h"
#include "ui/framework/Tfm2btnHorz.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The password the test server is started with and that configurar stores by default; the
// transcript checks look for it both in clear and in Base64.
const QString Senha = QStringLiteral("s3nh4-d0-t3st3");

// Reads a whole file; a missing or unreadable file gives an empty array, so checks that expect
// some text in it fail.
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The five texts of the composition dialog, in the order of its fields; falhaMantemOsTextos reads
// the dialog back into one of these to compare each field.
struct TextosDialogo {
    QString assunto, mensagem, para, copia, oculta;
};

// The "para" text puts two addresses on separate lines; the server must then list both as
// recipients, ahead of the copy and the blind copy.
const TextosDialogo Textos{QStringLiteral("Relatório analítico"), QStringLiteral("Segue em anexo.\nAbraço"),
                           QStringLiteral("cliente@fazenda.test\ngerente@fazenda.test"),
                           QStringLiteral("copia@kavenor.test"), QStringLiteral("oculta@kavenor.test")};

// Sets the fields directly with setText and setPlainText, with no typing, so no focus or key
// events reach the dialog.
void preencher(TdlgMail* d, const TextosDialogo& t)
{
    d->edtAssunto->setText(t.assunto);
    d->memoMsg->setPlainText(t.mensagem);
    d->memoDest->setPlainText(t.para);
    d->memoCC->setPlainText(t.copia);
    d->memoCCO->setPlainText(t.oculta);
}

// Presses a standard button of the button box named "botoes"; the dialog must have that box and
// that button, since neither lookup is checked for null.
void clicar(QWidget* d, QDialogButtonBox::StandardButton b)
{
    d->findChild<QDialogButtonBox*>(QStringLiteral("botoes"))->button(b)->click();
}

// A stand-in for the desktop's xdg-email: writes its arguments, one a line.
QString falsoXdgEmail(const QString& pasta, const QString& saida)
{
    const QString script = pasta + QStringLiteral("/xdg-email");
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // printf '%s\n' with "$@" writes each argument on its own line and overwrites `saida`, so the
    // file holds only the arguments of the last run.
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(saida) + "'\n");
    f.close();
    // Without the owner's execute bit the script could not be run when it is found on PATH.
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return script;
}

}  // namespace

class TstDlgMail : public QObject {
    Q_OBJECT

    ConfigTeste m_cfg;
    // One server serves the whole class and keeps every message it received, so the tests compare
    // counts taken before and after a send.
    ServidorSmtpTeste m_servidor;
    QTemporaryDir m_dir;
    QString m_anexo;
    QStringList m_erros;
    // PATH as it was at start; init puts it back before each test, because two tests replace it
    // with a single folder.
    QByteArray m_path = qgetenv("PATH");

    // Points every SMTP setting at the local server; only the password varies, so
    // falhaMantemOsTextos can give a wrong one.
    void configurar(const QString& senha = Senha)
    {
        TConfig::setSmtp_Host(QStringLiteral("127.0.0.1"));
        TConfig::setSmtp_Port(m_servidor.porta);
        TConfig::setSmtp_UserId(QStringLiteral("agronomo"));
        TConfig::setSmtp_Password(senha);
        TConfig::setSmtp_FromAddress(QStringLiteral("joao@kavenor.test"));
        TConfig::setSmtp_FromName(QStringLiteral("João"));
        // The local server offers no encryption.
        TConfig::setSmtp_ExigirTls(false);
    }

private slots:
    void initTestCase()
    {
        m_cfg.iniciar();
        QVERIFY(m_servidor.iniciar(QStringLiteral("agronomo"), Senha));
        // Error reports are collected in m_erros and never shown, so a test can count and read
        // them; cleanupTestCase removes this presenter again.
        TratadorErros::setApresentador([this](const TratadorErros::Relato& r) { m_erros << r.mensagem; });
        m_anexo = m_dir.filePath(QStringLiteral("grafico.png"));
        QFile f(m_anexo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 8 fixed leading bytes plus 500 bytes of 0x07, 508 in all;
        // enviaEAvisaDepoisDoServidorAceitar compares them byte for byte after Base64 decoding.
        f.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(500, '\x07'));
    }

    void cleanupTestCase() { TratadorErros::setApresentador({}); }

    // Each test starts with no collected errors and the saved PATH.
    void init()
    {
        m_erros.clear();
        ConfigTeste::semArquivo();
        qputenv("PATH", m_path);
    }

    void enviaEAvisaDepoisDoServidorAceitar()
    {
        configurar();
        // The server still holds the messages of earlier tests, so the count is taken first.
        const auto antes = m_servidor.mensagens().size();
        QString aviso;
        bool dialogo = false;
        quandoModal([&](QWidget* w) {
            auto* d = qobject_cast<TdlgMail*>(w);
            QVERIFY(d);
            dialogo = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Envio por e-mail"));
            preencher(d, Textos);
            // This handler is registered before Ok is clicked, because the success box opens
            // modally inside that click.
            quandoModal([&](QWidget* box) {
                aviso = qobject_cast<QMessageBox*>(box)->text();
                box->close();
            });
            d->fm2btnHorz1->btnOk->click();
        });
        // MailArq returns only after the dialog closes; the handlers above run while it waits, so
        // `dialogo` and `aviso` are set by the time of the checks.
        MailArq(m_anexo);
        QVERIFY(dialogo);
        QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join('\n')));
        QCOMPARE(aviso, QStringLiteral("O arquivo foi enviado com sucesso."));

        const QList<QJsonObject> recebidas = m_servidor.mensagens();
        QCOMPARE(recebidas.size(), antes + 1);
        const QJsonObject r = recebidas.back();
        // The envelope carries all four addresses, the blind copy included, in the order the
        // dialog lists them.
        QCOMPARE(
            r["destinatarios"].toVariant().toStringList(),
            (QStringList{"cliente@fazenda.test", "gerente@fazenda.test", "copia@kavenor.test", "oculta@kavenor.test"}));
        QCOMPARE(r["cabecalhos"].toObject()["Subject"].toString(), Textos.assunto);
        const QJsonObject anexo = r["anexos"].toArray().at(0).toObject();
        QCOMPARE(anexo["nome"].toString(), QStringLiteral("grafico.png"));
        // The attachment decoded from Base64 must equal the file on disk.
        QCOMPARE(QByteArray::fromBase64(anexo["dados"].toString().toLatin1()), conteudo(m_anexo));

        // The transcript of the program's temporary folder, without the password.
        QCOMPARE(EnvioSmtp::arquivoTranscricao(), Pastas::DirTemp() + "smtp.log");
        const QByteArray log = conteudo(EnvioSmtp::arquivoTranscricao());
        QVERIFY(log.contains("MAIL FROM:<joao@kavenor.test>"));
        // Neither the password nor its Base64 form may appear anywhere in the transcript.
        QVERIFY(!log.contains(Senha.toUtf8()));
        QVERIFY(!log.contains(Senha.toUtf8().toBase64()));
    }

    // The reason in Portuguese; the dialog stays open with everything typed.
    void falhaMantemOsTextos_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("servidorParado");
        QTest::addColumn<QString>("trecho");
        QTest::newRow("login recusado") << QStringLiteral("errada") << false
                                        << QStringLiteral("recusou o usuário ou a senha");
        QTest::newRow("servidor inalcançável") << Senha << true << QStringLiteral("Não foi possível conectar");
    }

    void falhaMantemOsTextos()
    {
        QFETCH(QString, senha);
        QFETCH(bool, servidorParado);
        QFETCH(QString, trecho);
        configurar(senha);
        // A second server is started and stopped only to obtain a port nobody listens on; when
        // servidorParado is false it is never started.
        ServidorSmtpTeste parado;
        if (servidorParado) {
            QVERIFY(parado.iniciar());
            TConfig::setSmtp_Port(parado.porta);
            parado.parar();
        }
        bool aberto = false;
        TextosDialogo depois;
        quandoModal([&](QWidget* w) {
            auto* d = qobject_cast<TdlgMail*>(w);
            QVERIFY(d);
            preencher(d, Textos);
            d->fm2btnHorz1->btnOk->click();
            // Visibility and texts are read right after Ok, before Cancel closes the dialog and
            // lets MailArq return.
            aberto = d->isVisible();
            depois = {d->edtAssunto->text(), d->memoMsg->toPlainText(), d->memoDest->toPlainText(),
                      d->memoCC->toPlainText(), d->memoCCO->toPlainText()};
            d->fm2btnHorz1->btnCancel->click();
        });
        MailArq(m_anexo);
        // A failed send reports exactly one error.
        QCOMPARE(m_erros.size(), 1);
        QVERIFY2(m_erros.front().contains(trecho), qPrintable(m_erros.front()));
        QVERIFY(aberto);
        QCOMPARE(depois.assunto, Textos.assunto);
        QCOMPARE(depois.mensagem, Textos.mensagem);
        QCOMPARE(depois.para, Textos.para);
        QCOMPARE(depois.copia, Textos.copia);
        QCOMPARE(depois.oculta, Textos.oculta);
    }

    // Incomplete settings open "Envio"; still incomplete, nothing else happens.
    void configuracaoIncompletaDesisteCalada()
    {
        // The test depends on the SMTP settings being incomplete when it starts.
        QVERIFY(!TConfig::SmtpOk());
        bool config = false;
        quandoModal([&](QWidget* w) {
            auto* d = qobject_cast<TdlgConfig*>(w);
            QVERIFY(d);
            config = true;
            QCOMPARE(d->pagina(), pgcfgMail);
            // Only the host is filled in; the settings stay incomplete after OK, so MailArq stops
            // with no mail dialog and no error, while the host is still saved.
            d->findChild<QLineEdit*>(QStringLiteral("edtSMTP_Host"))->setText(QStringLiteral("smtp.test"));
            clicar(d, QDialogButtonBox::Ok);
        });
        MailArq(m_anexo);
        QVERIFY(config);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(m_erros.isEmpty());
        QCOMPARE(TConfig::Smtp_Host(), QStringLiteral("smtp.test"));
    }

    // The viewer writes the report as rpt.pdf in the temporary folder and
    // hands it, without a shell, to the desktop's mail program.
    void visualizadorEntregaOPdfAoProgramaDeEmail()
    {
        QTemporaryDir bin;
        const QString saida = bin.filePath(QStringLiteral("argumentos.txt"));
        QVERIFY(!falsoXdgEmail(bin.path(), saida).isEmpty());
        // PATH becomes only that folder, so the one xdg-email found is the script just written;
        // init restores PATH afterwards.
        qputenv("PATH", QFile::encodeName(bin.path()));

        DefinicaoRelatorio def;
        def.titulo = [](ConstrutorBanda& c) { c.texto(0, 0, 80, QStringLiteral("Relatório de teste"), {}); };
        // A report whose title band has a single text, which is enough for the viewer to produce a
        // PDF.
        TNdlgVisRpt v(GeradorRelatorio::gerar(def));
        QVERIFY(v.actEmail->isEnabled());
        v.actEmail->trigger();
        const QString pdf = Pastas::DirTempProcesso() + QStringLiteral("rpt.pdf");
        QCOMPARE(TNdtmRptExpRB::arquivoEmail(), pdf);
        // The stand-in program may still be writing when its file appears.
        QTRY_COMPARE(QString::fromUtf8(conteudo(saida)).split('\n', Qt::SkipEmptyParts),
                     (QStringList{QStringLiteral("--attach"), pdf}));
        // The file written must begin with "%PDF".
        QVERIFY(conteudo(pdf).startsWith("%PDF"));
        QVERIFY(m_erros.isEmpty());
    }

    // No mail program: the user is told where the file is and may send it
    // through the server instead; the file stays.
    void semProgramaDeEmail()
    {
        QTemporaryDir vazia;
        // An empty folder as the whole PATH leaves no mail program to find.
        qputenv("PATH", QFile::encodeName(vazia.path()));
        QString pergunta;
        quandoModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            pergunta = box->text();
            // Answering No turns down the send through the server, so the attachment must remain
            // afterwards.
            box->button(QMessageBox::No)->click();
        });
        MailArqPrograma(m_anexo);
        // The question may arrive after MailArqPrograma returns; QTRY_VERIFY processes events
        // until the handler has filled `pergunta`.
        QTRY_VERIFY(!pergunta.isEmpty());
        QVERIFY2(pergunta.startsWith(QStringLiteral("Nenhum programa de e-mail do sistema abriu a mensagem.")),
                 qPrintable(pergunta));
        QVERIFY(pergunta.contains(m_anexo));
        QVERIFY(QFile::exists(m_anexo));
    }
};

QTEST_MAIN(TstDlgMail)
#include "tst_dlgmail.moc"
