// Record windows driven as a user would, on a real database.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "masterdata/TfchGrpNutr.h"
#include "masterdata/ui/RegistroCadastros.h"
#include "masterdata/ui/TfchGrpNutrDlg.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/framework/TNBalloonHint.h"
#include "ui/framework/TNdlgFichaPags.h"

#include <QFrame>
#include <QTabWidget>
#include <QtTest>

namespace {

// A nutrient group shown with a second page, as paged windows are.
class DlgGrpNutrPags : public TNdlgFichaPags {
public:
    // Builds a paged group window: a name edit bound to GRPNUTR_NOME on the master page, then a
    // second page. The tests reach that second page as index 1 of `pgc`.
    DlgGrpNutrPags(const TNFichaTipo& tipo, TfchGrpNutr& ficha, QWidget* parent) : TNdlgFichaPags(tipo, ficha, parent)
    {
        edtNome = new TNDBEdit(pgMestre);
        edtNome->setDataSet(&mestre());
        edtNome->setFieldName(QStringLiteral("GRPNUTR_NOME"));
        novaPagina(QStringLiteral("Detalhes"));
    }
    // Public so the tests can type into it directly from the modal callback.
    TNDBEdit* edtNome;
};

// The same record type under its own class name. The tests register DlgGrpNutrPags against this
// instance, while `TfchGrpNutrTipo::instancia()` is still expected to open a TfchGrpNutrDlg.
class TipoGrpNutrPags : public TfchGrpNutrTipo {
public:
    QString nomeClasse() const override { return QStringLiteral("TstGrpNutrPags"); }
};

}  // namespace

class TstDlgFicha : public QObject {
    Q_OBJECT

private:
    // Started in initTestCase and closed in cleanupTestCase. Its `interacao` records each question
    // and message, and supplies the answer that the next question receives.
    AmbienteBanco m_amb;
    TipoGrpNutrPags m_tipoPags;
    // Collects every message given to the error presenter set in initTestCase. Tests compare its
    // size before and after an action to see whether an error was reported.
    QStringList m_erros;

    // Reads the name straight from the database, not from the window, so it shows only what was
    // actually written.
    QString nomeGrupo(int id)
    {
        return valorSql(m_amb.dtm->sqlCon(),
                        QStringLiteral("select GrpNutr_Nome from GrpNutr where GrpNutr_Id = %1").arg(id))
            .toString();
    }

    // Focus and selectAll make the typed text replace the current value instead of adding to it.
    // With an empty `texto`, keyClicks types nothing and the old text stays selected, which is why
    // the empty-name case below follows up with a Backspace.
    static void digitar(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }

private slots:
    // The environment must start before anything is registered, because the registrations and
    // `valorSql` use its connection.
    void initTestCase()
    {
        m_amb.iniciar();
        RegistrarCadastros();
        TNdlgFicha::registrar<DlgGrpNutrPags, TfchGrpNutr>(m_tipoPags);
        // Each reported error is appended to `m_erros`, so tests can count errors without a dialog
        // to answer.
        TratadorErros::setApresentador([this](const TratadorErros::Relato& r) { m_erros << r.mensagem; });
    }

    void cleanupTestCase() { m_amb.encerrar(); }

    // Each row gives the answer to the save question, the DBAction expected from exbEdt, and
    // whether the new name must reach the database. For example, Sim gives faEdt with the name
    // saved, Nao gives faCon with nothing saved, and Cancelar also gives faCon but leaves the
    // window open.
    void closeQuestion_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("acao");
        QTest::addColumn<bool>("gravado");
        QTest::newRow("yes saves and closes") << int(Interacao::Resposta::Sim) << int(faEdt) << true;
        QTest::newRow("no discards and closes") << int(Interacao::Resposta::Nao) << int(faCon) << false;
        QTest::newRow("cancel keeps the window open") << int(Interacao::Resposta::Cancelar) << int(faCon) << false;
    }

    void closeQuestion()
    {
        QFETCH(int, resposta);
        QFETCH(int, acao);
        QFETCH(bool, gravado);
        // Kept so the stored name can be compared and, after a save, put back.
        const QString antes = nomeGrupo(2);
        // The question list grows across tests. Slicing it from this index with mid() looks only
        // at questions asked during this row.
        const int perguntasAntes = m_amb.interacao.perguntas().size();
        bool ficouAberta = false;
        // Registered before exbEdt, because exbEdt blocks until the window closes and the callback
        // is what drives and closes it.
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchGrpNutrDlg*>(w);
            QVERIFY(dlg);
            digitar(dlg->edtNome, QStringLiteral("Grupo Alterado"));
            // The answer is set before Escape, because Escape is what brings up the save question.
            m_amb.interacao.setResposta(Interacao::Resposta(resposta));
            QTest::keyClick(dlg, Qt::Key_Escape);
            // Read right after Escape: only the Cancelar row is expected to leave the window
            // visible.
            ficouAberta = dlg->isVisible();
            if (ficouAberta) {
                // A window still open would keep exbEdt from returning, so Nao is answered and the
                // dialog rejected without saving.
                m_amb.interacao.setResposta(Interacao::Resposta::Nao);
                dlg->reject();
            }
        });
        // Opens group 2 for editing and returns only after the callback has closed the window.
        const TCadRet r =
            TfchGrpNutrTipo::instancia().exbEdt(QStringLiteral("GrpNutr_Id"), 2, QString(), QVariant(), QString());
        QCOMPARE(int(r.DBAction), acao);
        QCOMPARE(ficouAberta, resposta == int(Interacao::Resposta::Cancelar));
        // value(0) yields an empty string when no question was asked, so that case fails the
        // comparison instead of indexing past the end.
        QCOMPARE(m_amb.interacao.perguntas().mid(perguntasAntes).value(0),
                 QStringLiteral("Deseja salvar as alterações antes de sair?"));
        QCOMPARE(nomeGrupo(2), gravado ? QStringLiteral("Grupo Alterado") : antes);
        // Puts the old name back so later rows and tests see the original data.
        if (gravado)
            executarSql(m_amb.dtm->sqlCon(),
                        {QStringLiteral("update GrpNutr set GrpNutr_Nome = '%1' where GrpNutr_Id = 2").arg(antes)});
    }

    void pagedWindowClosesOnlyFromFirstPage()
    {
        // Starts true so the check fails if the callback never ran.
        bool fechouFora = true;
        QString cabecalho, texto;
        quandoModal([&](QWidget* w) {
            auto* dlg = dynamic_cast<DlgGrpNutrPags*>(w);
            QVERIFY(dlg);
            // The window is expected to open on the first page.
            QCOMPARE(dlg->pgc->currentIndex(), 0);
            dlg->pgc->setCurrentIndex(1);
            QCOMPARE(dlg->pgc->currentIndex(), 1);
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            fechouFora = !dlg->isVisible();
            cabecalho = dlg->balaoDica->header();
            // Reads the text only when the balloon is visible, so a hidden balloon gives an empty
            // string and fails the comparison.
            texto = dlg->balaoDica->isVisible() ? dlg->balaoDica->text() : QString();
            // Going back to page 0 and pressing OK must close the window, or exbCon below would
            // never return.
            dlg->pgc->setCurrentIndex(0);
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
        });
        m_tipoPags.exbCon(QStringLiteral("GrpNutr_Id"), 1);
        QVERIFY(!fechouFora);
        QCOMPARE(cabecalho, QStringLiteral("Informação"));
        QCOMPARE(texto, TNdlgFichaPags::MensagemPaginaPrincipal);
    }

    // A non-empty name lets the user leave page 0, and the change is saved. An empty name is
    // refused: the page stays at 0 and an error is reported.
    void leavingFirstPageSavesOrRefuses_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("sai");
        QTest::newRow("valid change is saved") << "Macros Salvos" << true;
        QTest::newRow("required name missing") << "" << false;
    }

    void leavingFirstPageSavesOrRefuses()
    {
        QFETCH(QString, nome);
        QFETCH(bool, sai);
        const QString antes = nomeGrupo(1);
        // Errors are summed over both channels, so the check holds whichever one reports the
        // refusal.
        const int errosAntes = m_amb.interacao.mensagens().size() + m_erros.size();
        int pagina = -1;
        quandoModal([&](QWidget* w) {
            auto* dlg = dynamic_cast<DlgGrpNutrPags*>(w);
            QVERIFY(dlg);
            digitar(dlg->edtNome, nome);
            // For the empty row, digitar typed nothing, so Backspace deletes the selected old text
            // and leaves the field empty.
            if (nome.isEmpty())
                QTest::keyClick(dlg->edtNome, Qt::Key_Backspace);
            // Moving to page 1 is what triggers the save. Reading the index back shows whether the
            // move was allowed.
            dlg->pgc->setCurrentIndex(1);
            pagina = dlg->pgc->currentIndex();
            dlg->pgc->setCurrentIndex(0);
            // Nao makes the reject discard whatever is still pending, so the refused empty name is
            // never written.
            m_amb.interacao.setResposta(Interacao::Resposta::Nao);
            dlg->reject();
        });
        m_tipoPags.exbEdt(QStringLiteral("GrpNutr_Id"), 1, QString(), QVariant(), QString());
        // Puts back Sim as the default answer after the callback set Nao.
        m_amb.interacao.setResposta(Interacao::Resposta::Sim);
        QCOMPARE(pagina, sai ? 1 : 0);
        QCOMPARE(nomeGrupo(1), sai ? nome : antes);
        QCOMPARE(m_amb.interacao.mensagens().size() + m_erros.size() > errosAntes, !sai);
        // Restores group 1's name unconditionally, since the valid row has changed it.
        executarSql(m_amb.dtm->sqlCon(),
                    {QStringLiteral("update GrpNutr set GrpNutr_Nome = '%1' where GrpNutr_Id = 1").arg(antes)});
    }

    // Expects 8 pixels between the Apply button and the right edge of panelB.
    void recordBarKeepsARightMargin()
    {
        int margem = -1;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchGrpNutrDlg*>(w);
            QVERIFY(dlg);
            // geometry().right() is the button's last pixel column, so +1 is the first column past
            // it. For example, a width of 400 with right() at 391 gives 400 − 392 = 8.
            margem = dlg->panelB->width() - (dlg->btnApl->geometry().right() + 1);
            dlg->reject();
        });
        TfchGrpNutrTipo::instancia().exbCon(QStringLiteral("GrpNutr_Id"), 1);
        QCOMPARE(margem, 8);
    }

    // Consult mode: the edit shows the stored name but is read-only, and Apply is disabled.
    void consultShowsReadOnlyRecord()
    {
        bool somenteLeitura = false;
        QString nome;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchGrpNutrDlg*>(w);
            QVERIFY(dlg);
            nome = dlg->edtNome->text();
            somenteLeitura = dlg->edtNome->isReadOnly();
            QVERIFY(!dlg->btnApl->isEnabled());
            dlg->reject();
        });
        TfchGrpNutrTipo::instancia().exbCon(QStringLiteral("GrpNutr_Id"), 1);
        QCOMPARE(nome, nomeGrupo(1));
        QVERIFY(somenteLeitura);
    }
};

QTEST_MAIN(TstDlgFicha)
#include "tst_dlgficha.moc"
