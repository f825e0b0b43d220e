// Users from the main window: the password kept as a salted hash, an
// unchanged password saved without a question, the login stored upper case.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "masterdata/SenhaUsuario.h"
#include "masterdata/TfchUsr.h"
#include "masterdata/ui/TfchUsrDlg.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBEdit.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

void escrever(QWidget* w, const QString& texto)
{
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace

class TstDlgUsr : public QObject {
    Q_OBJECT

private:
    AmbienteJanela m_amb;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }

    // Editar on user 1; `usuario` types, then Ok; whether the window closed.
    bool editar(const std::function<void(TfchUsrDlg&)>& usuario)
    {
        bool fechou = false;
        m_amb.naLista("actUsr", [&](TNdlgLista& l) {
            QVERIFY(l.cdsMestre().locate(QStringLiteral("USR_ID"), 1));
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchUsrDlg*>(w);
                QVERIFY(dlg);
                usuario(*dlg);
                QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
                fechou = !dlg->isVisible();
                if (!fechou)
                    dlg->reject();
            });
            l.editar();
        });
        return fechou;
    }

private slots:
    void initTestCase() { m_amb.iniciar(); }
    void cleanupTestCase() { m_amb.encerrar(); }
    void init() { m_amb.erros.clear(); }

    void passwordIsStoredAsAHash()
    {
        QVERIFY(editar([](TfchUsrDlg& dlg) {
            escrever(dlg.edtSenha, QStringLiteral("Segredo9"));
            escrever(dlg.edtConfSenha, QStringLiteral("Segredo9"));
        }));
        const QString guardada = valor(QStringLiteral("select Usr_Senha from Usr where Usr_Id = 1")).toString();
        QVERIFY(!guardada.contains(QStringLiteral("Segredo9")));
        QVERIFY(SenhaUsuario::Confere(QStringLiteral("Segredo9"), guardada));
        QVERIFY(!SenhaUsuario::Confere(QStringLiteral("segredo9"), guardada));

        // Another field changed, the password untouched: no question, no new hash.
        QVERIFY(editar([](TfchUsrDlg& dlg) { escrever(dlg.edtLogin, QStringLiteral("carlos m")); }));
        QVERIFY2(m_amb.erros.isEmpty(), qPrintable(m_amb.erros.join(u'\n')));
        QCOMPARE(valor(QStringLiteral("select Usr_Senha from Usr where Usr_Id = 1")).toString(), guardada);
        QCOMPARE(valor(QStringLiteral("select Usr_Login from Usr where Usr_Id = 1")).toString(), QStringLiteral("CARLOSM"));
    }
};

QTEST_MAIN(TstDlgUsr)
#include "tst_dlgusr.moc"
