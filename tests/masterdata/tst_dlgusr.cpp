// Users from the main window: the password kept as a salted hash, an
// unchanged password saved without a question, the login stored upper case,
// bad input refused with the window left open and closable; an older
// database's narrow password column.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/DigitacaoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "data/firebird/FbConnection.h"
#include "masterdata/SenhaUsuario.h"
#include "masterdata/TfchUsr.h"
#include "masterdata/ui/TfchUsrDlg.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBEdit.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

class TstDlgUsr : public QObject {
    Q_OBJECT

private:
    AmbienteJanela m_amb;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }

    // Editar on user 1; `usuario` types, then Ok. A window the Ok left open
    // is closed as the user would, answering "Não" to saving; whether the Ok
    // closed it. Ok is clicked without taking the focus: offscreen, a mouse
    // click would report a refused text twice (focus leaving, then the click),
    // where a real window's message box swallows the click.
    bool editar(const std::function<void(TfchUsrDlg&)>& usuario)
    {
        bool fechou = false;
        m_amb.naLista("actUsr", [&](TNdlgLista& l) {
            QVERIFY(l.cdsMestre().locate(QStringLiteral("USR_ID"), 1));
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchUsrDlg*>(w);
                QVERIFY(dlg);
                usuario(*dlg);
                dlg->btnOk->click();
                fechou = !dlg->isVisible();
                if (fechou)
                    return;
                m_amb.interacao.setResposta(Interacao::Resposta::Nao);
                dlg->close();
                m_amb.interacao.setResposta(Interacao::Resposta::Sim);
                const bool fechavel = !dlg->isVisible();
                if (!fechavel) {
                    dlg->mestre().cancel();
                    dlg->reject();
                }
                QVERIFY2(fechavel, "a refused save left a window that does not close");
            });
            l.editar();
        });
        return fechou;
    }

    QStringList usuario1()
    {
        QStringList r;
        for (const char* c : {"USR_LOGIN", "USR_SENHA", "USR_NOME"})
            r << valor(QStringLiteral("select %1 from Usr where Usr_Id = 1").arg(QLatin1String(c))).toString();
        return r;
    }

    // The main window on a database whose USR_SENHA is the older 10
    // characters holding user 1's password in the clear; `comandos` run
    // after that, before the program connects.
    void bancoAntigo(const QStringList& comandos = {})
    {
        m_amb.frm.reset();
        m_amb.novoBanco();
        {
            fb::Connection con;
            con.open(m_amb.banco->params());
            executarSql(con, {QStringLiteral("alter table USR drop USR_SENHA")});
            executarSql(con, {QStringLiteral("alter table USR add USR_SENHA varchar(10)")});
            executarSql(con, {QStringLiteral("update Usr set Usr_Senha = 'velha1' where Usr_Id = 1")});
            if (!comandos.isEmpty())
                executarSql(con, comandos);
        }
        m_amb.frm = std::make_unique<TfrmMenu>(*m_amb.dtm);
        m_amb.dtm->sqlCon();  // opens: a refused widening must not stop it
    }

    int larguraSenha()
    {
        return valor(QStringLiteral("select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS RF inner join "
                                    "RDB$FIELDS F on (F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE) where "
                                    "RF.RDB$RELATION_NAME = 'USR' and RF.RDB$FIELD_NAME = 'USR_SENHA'"))
            .toInt();
    }

private slots:
    void initTestCase() { m_amb.iniciar(); }
    void cleanupTestCase() { m_amb.encerrar(); }
    void init() { m_amb.erros.clear(); }

    void passwordIsStoredAsAHash()
    {
        // A confirmation that differs is refused; retyped, the same window saves.
        QVERIFY(editar([this](TfchUsrDlg& dlg) {
            escrever(dlg.edtSenha, QStringLiteral("Segredo9"));
            escrever(dlg.edtConfSenha, QStringLiteral("Segredo8"));
            dlg.btnOk->click();
            QVERIFY(dlg.isVisible());
            QCOMPARE(m_amb.erros, QStringList{TfchUsr::MsgSenhaDiferente});
            escrever(dlg.edtConfSenha, QStringLiteral("Segredo9"));
        }));
        const QString guardada = valor(QStringLiteral("select Usr_Senha from Usr where Usr_Id = 1")).toString();
        QVERIFY(!guardada.contains(QStringLiteral("Segredo9")));
        QVERIFY(SenhaUsuario::Confere(QStringLiteral("Segredo9"), guardada));
        QVERIFY(!SenhaUsuario::Confere(QStringLiteral("segredo9"), guardada));

        // Another field changed, the password untouched: no question, no new hash.
        m_amb.erros.clear();
        QVERIFY(editar([](TfchUsrDlg& dlg) { escrever(dlg.edtLogin, QStringLiteral("carlos m")); }));
        QVERIFY2(m_amb.erros.isEmpty(), qPrintable(m_amb.erros.join(u'\n')));
        QCOMPARE(valor(QStringLiteral("select Usr_Senha from Usr where Usr_Id = 1")).toString(), guardada);
        QCOMPARE(valor(QStringLiteral("select Usr_Login from Usr where Usr_Id = 1")).toString(),
                 QStringLiteral("CARLOSM"));
    }

    void badInputIsRefused_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("confirmation differs") << ""
                                              << "Nova123"
                                              << "Nova124" << TfchUsr::MsgSenhaDiferente;
        QTest::newRow("confirmation left as it was") << ""
                                                     << "Nova123"
                                                     << "" << TfchUsr::MsgSenhaDiferente;
        QTest::newRow("login with an accent") << "joão"
                                              << ""
                                              << "" << TfchUsr::MsgLogin;
        QTest::newRow("login of 11 characters") << "ABCDEFGHIJK"
                                                << ""
                                                << "" << TfchUsr::MsgLogin;
        QTest::newRow("login with a hyphen") << "ana-p"
                                             << ""
                                             << "" << TfchUsr::MsgLogin;
    }
    // The window stays open with the message, closes when the user gives
    // up, and the user is stored as before.
    void badInputIsRefused()
    {
        QFETCH(QString, login);
        QFETCH(QString, senha);
        QFETCH(QString, confirmacao);
        QFETCH(QString, mensagem);
        const QStringList antes = usuario1();
        QVERIFY(!editar([&](TfchUsrDlg& dlg) {
            if (!login.isEmpty())
                escrever(dlg.edtLogin, login);
            if (!senha.isEmpty())
                escrever(dlg.edtSenha, senha);
            if (!confirmacao.isEmpty())
                escrever(dlg.edtConfSenha, confirmacao);
        }));
        QCOMPARE(m_amb.erros, QStringList{mensagem});
        QCOMPARE(usuario1(), antes);
    }

    // An older database: the column is widened when the program opens it and
    // the clear password is hashed on the user's next save.
    void olderDatabaseIsWidened()
    {
        bancoAntigo();
        QCOMPARE(larguraSenha(), int(Tdtm::TamanhoSenha));
        QCOMPARE(valor(QStringLiteral("select Usr_Senha from Usr where Usr_Id = 1")).toString(),
                 QStringLiteral("velha1"));
        QVERIFY(editar([](TfchUsrDlg& dlg) { escrever(dlg.edtNome, QStringLiteral("Carlos E. Martins")); }));
        QVERIFY2(m_amb.erros.isEmpty(), qPrintable(m_amb.erros.join(u'\n')));
        const QString guardada = valor(QStringLiteral("select Usr_Senha from Usr where Usr_Id = 1")).toString();
        QVERIFY(SenhaUsuario::Confere(QStringLiteral("velha1"), guardada));
    }

    // The widening refused by the database: the program still opens, other
    // fields save, and a new password gets a message instead of being cut.
    void olderDatabaseThatRefusesTheWidening()
    {
        bancoAntigo({QStringLiteral("create trigger NAO_ALTERAR before alter table as begin "
                                    "if (rdb$get_context('DDL_TRIGGER', 'OBJECT_NAME') = 'USR') then "
                                    "exception EX_VALOR_INVALIDO 'sem permissão'; end")});
        QCOMPARE(larguraSenha(), 10);
        QVERIFY(editar([](TfchUsrDlg& dlg) { escrever(dlg.edtNome, QStringLiteral("Carlos E. Martins")); }));
        QVERIFY2(m_amb.erros.isEmpty(), qPrintable(m_amb.erros.join(u'\n')));
        const QStringList antes = usuario1();
        QCOMPARE(antes.value(1), QStringLiteral("velha1"));
        QVERIFY(!editar([](TfchUsrDlg& dlg) {
            escrever(dlg.edtSenha, QStringLiteral("Nova123"));
            escrever(dlg.edtConfSenha, QStringLiteral("Nova123"));
        }));
        QCOMPARE(m_amb.erros, QStringList{TfchUsr::MsgSenhaSemEspaco});
        QCOMPARE(usuario1(), antes);
    }
};

QTEST_MAIN(TstDlgUsr)
#include "tst_dlgusr.moc"
