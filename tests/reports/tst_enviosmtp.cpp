// Mail through a real SMTP server started by the test (aiosmtpd on
// 127.0.0.1): what arrives, what the transcript keeps, what a failure says.
#include "tests/support/ServidorSmtpTeste.h"

#include "data/EUserException.h"
#include "reports/EnvioSmtp.h"
#include "reports/MensagemEmail.h"
#include "reports/TranscricaoSmtp.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Usuario = QStringLiteral("agronomo");
const QString Senha = QStringLiteral("Senh@-Secreta-42");

QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The message of a send that failed; empty when the server took it.
QString falhaDoEnvio(const MensagemEmail& m, const ServidorSmtp& s, const QString& log)
{
    try {
        EnvioSmtp::enviar(m, s, log);
    } catch (const EUserException& e) {
        return e.mensagem();
    }
    return {};
}

// Collects the strings of a JSON array; a value that is not an array gives an empty list.
QStringList textos(const QJsonValue& v)
{
    QStringList r;
    for (const QJsonValue& x : v.toArray())
        r << x.toString();
    return r;
}

}  // namespace

class TstEnvioSmtp : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    ServidorSmtpTeste m_servidor;
    QString m_anexo;
    QByteArray m_bytesAnexo;

    ServidorSmtp servidor(const QString& senha = Senha) const
    {
        return {QStringLiteral("127.0.0.1"), m_servidor.porta, Usuario, senha, false};
    }

    MensagemEmail mensagem() const
    {
        MensagemEmail m;
        m.remetenteNome = QStringLiteral("João Agrônomo");
        m.remetenteEndereco = QStringLiteral("joao@kavenor.test");
        // A blank line and surrounding spaces; the To header must list just two addresses, so
        // enderecos drops the empty line and trims each address.
        m.para = MensagemEmail::enderecos(QStringLiteral("cliente@fazenda.test\n\n  gerente@fazenda.test  \n"));
        m.copia = MensagemEmail::enderecos(QStringLiteral("copia@kavenor.test"));
        // A trailing CRLF must not become an empty address or a broken one.
        m.copiaOculta = MensagemEmail::enderecos(QStringLiteral("oculta@kavenor.test\r\n"));
        m.assunto = QStringLiteral("Formulação 04-14-08: solução de custo mínimo para a safra de verão");
        m.corpo = QStringLiteral("Segue o relatório.\nAté breve,\nJoão");
        m.anexo = m_anexo;
        return m;
    }

    // Every send in this class writes its transcript to this one file inside the temporary folder.
    QString log() const { return m_dir.filePath(QStringLiteral("smtp.log")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_servidor.iniciar(Usuario, Senha), "the aiosmtpd server did not start");
        // Every byte value, so that any damage to the attachment shows.
        for (int i = 0; i < 3000; ++i)
            m_bytesAnexo.append(char(i * 7 % 256));
        m_anexo = m_dir.filePath(QStringLiteral("rpt.pdf"));
        QFile f(m_anexo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_bytesAnexo);
    }

    void enviaOQueODialogoCompos()
    {
        EnvioSmtp::enviar(mensagem(), servidor(), log());

        const QList<QJsonObject> recebidas = m_servidor.mensagens();
        // Exactly one, since slots run in declaration order and this is the first test that sends.
        QCOMPARE(recebidas.size(), 1);
        const QJsonObject r = recebidas.front();
        QCOMPARE(r["de"].toString(), QStringLiteral("joao@kavenor.test"));
        // The envelope lists the blind copy as well, even though no header names it.
        QCOMPARE(textos(r["destinatarios"]), (QStringList{"cliente@fazenda.test", "gerente@fazenda.test",
                                                          "copia@kavenor.test", "oculta@kavenor.test"}));
        const QJsonObject h = r["cabecalhos"].toObject();
        QCOMPARE(h["To"].toString(), QStringLiteral("cliente@fazenda.test, gerente@fazenda.test"));
        QCOMPARE(h["Cc"].toString(), QStringLiteral("copia@kavenor.test"));
        QVERIFY2(!h.contains("Bcc"), "the blind copy must not show in the message");
        QCOMPARE(h["From"].toString(), QStringLiteral("João Agrônomo <joao@kavenor.test>"));
        QCOMPARE(h["Subject"].toString(), mensagem().assunto);
        QVERIFY(QDateTime::fromString(h["Date"].toString(), Qt::RFC2822Date).isValid());
        // The Message-ID ends with the sender's domain.
        QVERIFY(h["Message-ID"].toString().endsWith(QStringLiteral("@kavenor.test>")));
        // Line ends normalised to LF and outer spaces trimmed before comparing with the body
        // given.
        QCOMPARE(r["corpo"].toString().replace("\r\n", "\n").trimmed(), mensagem().corpo);
        const QJsonArray anexos = r["anexos"].toArray();
        QCOMPARE(anexos.size(), 1);
        QCOMPARE(anexos[0].toObject()["nome"].toString(), QStringLiteral("rpt.pdf"));
        QCOMPARE(anexos[0].toObject()["tipo"].toString(), QStringLiteral("application/pdf"));
        QCOMPARE(QByteArray::fromBase64(anexos[0].toObject()["dados"].toString().toLatin1()), m_bytesAnexo);

        // The transcript shows the exchange but not the credentials.
        const QByteArray t = conteudo(log());
        QVERIFY(t.contains("RCPT TO:<oculta@kavenor.test>"));
        QVERIFY(t.contains("AUTH "));
        QVERIFY(t.contains("235"));
        // Four forms are searched: the password in clear, its Base64, and the Base64 of user and
        // password joined by NUL with and without a leading NUL.
        for (const QByteArray& segredo :
             {Senha.toUtf8(), Senha.toUtf8().toBase64(), (Usuario + QChar(0) + Senha).toUtf8().toBase64(),
              (QChar(0) + Usuario + QChar(0) + Senha).toUtf8().toBase64()})
            QVERIFY2(!t.contains(segredo), segredo.constData());
    }

    // What the server refuses, or a server that is not there: a Portuguese
    // message naming the cause, nothing delivered.
    void falhasDizemOMotivo_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("destinatario");
        QTest::addColumn<bool>("exigirTls");
        QTest::addColumn<QString>("trecho");

        QTest::newRow("senha errada") << QStringLiteral("errada") << QString() << false
                                      << QStringLiteral("recusou o usuário ou a senha");
        QTest::newRow("destinatário recusado") << Senha << QStringLiteral("recusado@fazenda.test") << false
                                               << QStringLiteral("recusou o destinatário \"recusado@fazenda.test\"");
        QTest::newRow("sem TLS quando exigido")
            << Senha << QString() << true << QStringLiteral("não oferece conexão segura");
    }

    void falhasDizemOMotivo()
    {
        QFETCH(QString, senha);
        QFETCH(QString, destinatario);
        QFETCH(bool, exigirTls);
        QFETCH(QString, trecho);
        // Messages are counted first, so "nothing delivered" is measured against this count.
        const auto antes = m_servidor.mensagens().size();
        MensagemEmail m = mensagem();
        if (!destinatario.isEmpty())
            m.copia << destinatario;
        ServidorSmtp s = servidor(senha);
        s.exigirTls = exigirTls;
        const QString erro = falhaDoEnvio(m, s, log());
        QVERIFY2(erro.contains(trecho), qPrintable(erro));
        // The error message must include the path of the transcript.
        QVERIFY2(erro.contains(log()), "the message tells where the transcript is");
        QCOMPARE(m_servidor.mensagens().size(), antes);
        // The transcript never holds the password that was used, including a wrong one.
        QVERIFY(!conteudo(log()).contains(senha.toUtf8()));
    }

    // Checked before any connection: nothing a header could be broken with.
    void mensagemInvalida_data()
    {
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("remetente");
        QTest::addColumn<QString>("trecho");

        QTest::newRow("nenhum destinatário") << QString() << "joao@kavenor.test"
                                             << "ao menos um destinatário";
        QTest::newRow("dois numa linha") << "a@x.test, b@x.test"
                                         << "joao@kavenor.test"
                                         << "\"a@x.test, b@x.test\" em \"Enviar para:\"";
        QTest::newRow("com nome") << "Ana <ana@x.test>"
                                  << "joao@kavenor.test"
                                  << "não é um endereço";
        QTest::newRow("remetente") << "ana@x.test"
                                   << "joao"
                                   << "Meu E-Mail";
    }

    void mensagemInvalida()
    {
        QFETCH(QString, para);
        QFETCH(QString, remetente);
        QFETCH(QString, trecho);
        MensagemEmail m = mensagem();
        // Copies are cleared so that only the To text and the sender decide the outcome.
        m.para = MensagemEmail::enderecos(para);
        m.copia.clear();
        m.copiaOculta.clear();
        m.remetenteEndereco = remetente;
        const QString erro = falhaDoEnvio(m, servidor(), log());
        QVERIFY2(erro.contains(trecho), qPrintable(erro));
    }

    // A line break typed into the subject does not open a header of its own.
    void assuntoEmUmaLinha()
    {
        MensagemEmail m = mensagem();
        // A CRLF inside the subject; the header must come out as one line, with a single space in
        // place of the break.
        m.assunto = QStringLiteral("Relatorio\r\nBcc: intruso@x.test");
        const QStringList h = m.cabecalhos();
        QVERIFY(h.contains(QStringLiteral("Subject: Relatorio Bcc: intruso@x.test")));
        for (const QString& l : h)
            QVERIFY(!l.contains(QLatin1Char('\n')) && !l.contains(QLatin1Char('\r')));
    }

    // The LOGIN mechanism sends the user and the password as lines of their
    // own, and a client may give PLAIN's credentials on the AUTH line.
    void transcricaoMascaraOutrosMecanismos()
    {
        {
            // The block ends before the file is read, so the transcript object is gone and its
            // output done by then.
            TranscricaoSmtp t(log(), {Senha});
            t.enviado("AUTH LOGIN\r\n");
            t.recebido("334 VXNlcm5hbWU6\r\n");
            t.enviado(Usuario.toUtf8().toBase64() + "\r\n");
            t.recebido("334 UGFzc3dvcmQ6\r\n");
            t.enviado(Senha.toUtf8().toBase64() + "\r\n");
            t.recebido("235 2.7.0 Authentication successful\r\n");
            t.enviado("AUTH PLAIN " + (QChar(0) + Usuario + QChar(0) + Senha).toUtf8().toBase64() + "\r\n");
            t.recebido("535 5.7.8 Authentication credentials invalid\r\n");
            t.enviado("MAIL FROM:<joao@kavenor.test>\r\n");
            // Information lines are masked as well, not just the client's commands.
            t.informacao("password is " + Senha.toUtf8() + "\n");
        }
        const QByteArray s = conteudo(log());
        QVERIFY(!s.contains(Senha.toUtf8()));
        QVERIFY(!s.contains(Senha.toUtf8().toBase64()));
        // The Base64 user name sent after AUTH LOGIN is hidden too.
        QVERIFY(!s.contains(Usuario.toUtf8().toBase64()));
        QVERIFY(s.contains("C: AUTH LOGIN\n"));
        // The PLAIN credentials on the AUTH line are replaced by ****, while the command name
        // stays.
        QVERIFY(s.contains("C: AUTH PLAIN ****\n"));
        // After the authentication the exchange shows again.
        QVERIFY(s.contains("C: MAIL FROM:<joao@kavenor.test>"));
    }

    // Last: stopping the server leaves a port nobody answers on.
    void servidorInalcancavel()
    {
        // The port is saved before stopping, since the attempt below must go to that same port.
        const int porta = m_servidor.porta;
        m_servidor.parar();
        ServidorSmtp s = servidor();
        s.porta = porta;
        const QString erro = falhaDoEnvio(mensagem(), s, log());
        QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível conectar ao servidor de envio")), qPrintable(erro));
        // The error names the port it failed to reach.
        QVERIFY(erro.contains(QString::number(porta)));
    }
};

// No widget is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstEnvioSmtp)
#include "tst_enviosmtp.moc"
