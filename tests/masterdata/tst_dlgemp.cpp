// The company from the main window: an edit shows in the main window's
// banner as soon as it is stored; a second company is refused.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/DigitacaoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "masterdata/TfchEmp.h"
#include "masterdata/ui/TfchEmpDlg.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBEdit.h"

#include <QtTest>

// Shares one window environment; the first test changes the company's name that the banner shows
// afterwards.
class TstDlgEmp : public QObject {
    Q_OBJECT

private:
    AmbienteJanela m_amb;

private slots:
    void initTestCase() { m_amb.iniciar(); }
    void cleanupTestCase() { m_amb.encerrar(); }

    void editShowsInTheBannerAtOnce()
    {
        QString banner;
        // naLista opens the list behind actEmp and runs the lambda with it open.
        m_amb.naLista("actEmp", [&](TNdlgLista& l) {
            // Registered before editar, since the record dialog opens modally and blocks until
            // closed.
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchEmpDlg*>(w);
                QVERIFY(dlg);
                auto* rs = dlg->findChild<TNDBEdit*>(QStringLiteral("edtRS"));
                QVERIFY(rs);
                escrever(rs, QStringLiteral("Agronutri Serviços Agrícolas S.A."));
                // Ok stores the edit and must close the dialog at once.
                dlg->btnOk->click();
                QVERIFY(!dlg->isVisible());
            });
            l.editar();
            // Read while the list is still open, so the banner must already show the stored name,
            // not only after the list closes.
            banner = m_amb.frm->textoEmpresa();  // the list still open
        });
        QVERIFY2(m_amb.erros.isEmpty(), qPrintable(m_amb.erros.join(u'\n')));
        QCOMPARE(banner, QStringLiteral("Agronutri Serviços Agrícolas S.A. - Ribeirão Preto - SP"));
    }

    void secondCompanyIsRefused()
    {
        // Including is refused with the single-company message as the first one shown, and Emp
        // keeps one row.
        m_amb.naLista("actEmp", [&](TNdlgLista& l) { l.incluir(); });
        QCOMPARE(m_amb.interacao.mensagens().value(0), TfchEmpTipo::MsgEmpresaUnica);
        QCOMPARE(contar(m_amb.dtm->sqlCon(), QStringLiteral("select count(*) from Emp")), 1);
    }
};

QTEST_MAIN(TstDlgEmp)
#include "tst_dlgemp.moc"
