// The help pages and F1: every window's key leads to a page that exists and
// links where it says, and F1 opens the page of the window (or page) in use.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/FixtureSql.h"

#include "data/Pastas.h"
#include "data/ficha/TNFichaTipo.h"
#include "formulation/TfchForm.h"
#include "formulation/ui/PaginaNutrientesForm.h"
#include "formulation/ui/PaginaResultadosForm.h"
#include "formulation/ui/TfchFormDlg.h"
#include "masterdata/TfchNutr.h"
#include "masterdata/ui/TfchNutrDlg.h"
#include "ui/Ajuda.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBBitBtn.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// Replaces the help opener with a recorder for the whole run, so each F1 lands in m_abertos
// instead of a browser; the recorder is installed once in initTestCase and removed in
// cleanupTestCase.
class TstAjuda : public QObject {
    Q_OBJECT

private:
    // Started once for all tests and ended at the end; the F1 tests share its main window and data
    // module.
    AmbienteJanela m_amb;
    // Full paths handed to the opener, in the order F1 asked for them; init() empties it before
    // every test.
    QStringList m_abertos;

    // The pages as they are installed; a test's own folder has none beside it.
    static QString pastaAjuda() { return QStringLiteral(KAVENOR_AJUDA "/"); }
    // A page that cannot be opened reads as an empty string, so the content checks below fail and
    // name the page instead of stopping the run.
    static QString lerPagina(const QString& nome)
    {
        QFile f(pastaAjuda() + nome);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QStringList paginasDaPasta()
    {
        // File names only, sorted by name, without subfolders; these are compared against the
        // hrefs in index.html.
        return QDir(pastaAjuda()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    }
    // The page F1 asked for, by file name.
    QString aberta() const { return m_abertos.isEmpty() ? QString() : QFileInfo(m_abertos.last()).fileName(); }

    // The key goes to the widget given, so each test chooses where the focus search in
    // Ajuda::chaveDe starts.
    static void f1(QWidget* w) { QTest::keyClick(w, Qt::Key_F1); }

private slots:
    void initTestCase()
    {
        m_amb.iniciar();
        // The parent widget is ignored; while this is set, Ajuda::abrir never reaches
        // abrirNoNavegador.
        Ajuda::setAbridor([this](const QString& arquivo, QWidget*) { m_abertos << arquivo; });
    }
    void cleanupTestCase()
    {
        // An empty function tests false in Ajuda::abrir, which brings back the browser path.
        Ajuda::setAbridor({});
        m_amb.encerrar();
    }
    // Cleared so that aberta() and the count in f1InARecordWindow see only this test's openings.
    void init() { m_abertos.clear(); }

    void everyKeyHasAnExistingPage()
    {
        QSet<QString> chaves;
        for (const Ajuda::Pagina& p : Ajuda::paginas()) {
            const QString chave = QString::fromLatin1(p.chave);
            // A repeated key fails at its second occurrence; temPagina and arquivo would otherwise
            // only ever use the first row.
            QVERIFY2(!chaves.contains(chave), qPrintable(chave + " repetida"));
            chaves << chave;
            QVERIFY2(Ajuda::temPagina(chave), p.chave);
            // arquivo() builds paths from Pastas::DirHelp(), while the existence check uses the
            // installed folder, so both roots are tested.
            QCOMPARE(Ajuda::arquivo(chave), Pastas::DirHelp() + QString::fromLatin1(p.arquivo));
            QVERIFY2(QFileInfo(pastaAjuda() + QString::fromLatin1(p.arquivo)).isFile(), p.arquivo);
        }
        // A key missing from the table falls back to the index page rather than an empty path.
        QCOMPARE(QFileInfo(Ajuda::arquivo(QStringLiteral("sem-pagina"))).fileName(), QStringLiteral("index.html"));
    }

    // Each register's record and list windows carry a key with a page.
    void everyRegisterHasItsPages_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("temLista");
        // Registers that have both a list and a record window.
        for (const char* c : {"TfchCli", "TfchForm", "TfchNutr", "TfchGrpNutr", "TfchForn", "TfchProd", "TfchGrpProd",
                              "TfchUsr", "TfchEmp"})
            QTest::newRow(c) << QString::fromLatin1(c) << true;
        // The client contact has a record window only, so its list key is not checked.
        QTest::newRow("TfchCliCont") << QStringLiteral("TfchCliCont") << false;
    }
    void everyRegisterHasItsPages()
    {
        QFETCH(QString, classe);
        QFETCH(bool, temLista);
        const TNFichaTipo* tipo = TNFichaTipo::registrado(classe);
        QVERIFY(tipo);
        // The record key is the class name, e.g. "TfchNutr", and the list key swaps the prefix,
        // giving "TlstNutr".
        QVERIFY2(Ajuda::temPagina(Ajuda::chaveFicha(*tipo)), qPrintable(Ajuda::chaveFicha(*tipo)));
        if (temLista)
            QVERIFY2(Ajuda::temPagina(Ajuda::chaveLista(*tipo)), qPrintable(Ajuda::chaveLista(*tipo)));
    }

    // Pages a browser shows in Portuguese, whose links all lead somewhere,
    // all reachable from the table of contents and back.
    void pagesAreWholeAndLinked()
    {
        const QStringList paginas = paginasDaPasta();
        // Guards against an empty or missing folder, which would let the loop pass without
        // checking anything.
        QVERIFY(paginas.size() > 30);
        // Captures relative targets only: ':' excludes links such as "https:" and "mailto:", and
        // the fragment is dropped. For example, href="cliente.html#x" captures "cliente.html",
        // while href="#x" does not match.
        const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
        const QString indice = lerPagina(QStringLiteral("index.html"));
        for (const QString& nome : paginas) {
            const QString texto = lerPagina(nome);
            QVERIFY2(texto.contains(QLatin1String("<html lang=\"pt-BR\">")), qPrintable(nome));
            QVERIFY2(texto.contains(QLatin1String("<meta charset=\"utf-8\">")), qPrintable(nome));
            QVERIFY2(QRegularExpression(QStringLiteral("<title>[^<]+</title>")).match(texto).hasMatch(),
                     qPrintable(nome));
            QVERIFY2(texto.contains(QLatin1String("<h1>")), qPrintable(nome));
            for (auto it = link.globalMatch(texto); it.hasNext();) {
                const QString alvo = it.next().captured(1);
                QVERIFY2(QFileInfo::exists(pastaAjuda() + alvo), qPrintable(nome + " -> " + alvo));
            }
            // The index needs no link back to itself.
            if (nome != QLatin1String("index.html")) {
                QVERIFY2(texto.contains(QLatin1String("href=\"index.html\"")), qPrintable(nome));
                // Each page must be linked from the index by its exact file name in an href.
                QVERIFY2(indice.contains(QStringLiteral("href=\"%1\"").arg(nome)), qPrintable(nome));
            }
        }
    }

    void f1InTheMainWindow()
    {
        // Shown so that the key reaches a visible window, then hidden again so that later tests
        // start without it.
        m_amb.frm->show();
        f1(m_amb.frm.get());
        m_amb.frm->hide();
        QCOMPARE(aberta(), QStringLiteral("janela-principal.html"));
    }

    void f1InAList()
    {
        // F1 from the list's filter edit climbs to the list's own key, which maps to
        // lista-nutrientes.html.
        m_amb.naLista("actNutr", [&](TNdlgLista& l) { f1(l.edtFiltro); });
        QCOMPARE(aberta(), QStringLiteral("lista-nutrientes.html"));
    }

    void f1InARecordWindow()
    {
        bool mostrada = false;
        // The checks run inside the callback quandoModal receives with the dialog exbEdt shows;
        // the Cancel click closes the dialog so that exbEdt returns.
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchNutrDlg*>(w);
            QVERIFY(dlg);
            mostrada = true;
            // Falls back to the dialog itself when nothing inside it has focus.
            f1(dlg->focusWidget() ? dlg->focusWidget() : dlg);
            QTest::mouseClick(dlg->btnCcl, Qt::LeftButton);
        });
        TfchNutrTipo::instancia().exbEdt(QStringLiteral("Nutr_Id"), 12, QString(), QVariant(), QString());
        QVERIFY(mostrada);
        // Exactly one opening, so that a single F1 is not handled twice on its way up.
        QCOMPARE(m_abertos.size(), 1);
        QCOMPARE(aberta(), QStringLiteral("nutriente.html"));
    }

    // The formulation window explains the page on view, wherever the focus is.
    void f1InTheFormulationPages()
    {
        // The lowest existing Form_Id, so that a real record is opened.
        const int formId = valorSql(m_amb.dtm->sqlCon(), QStringLiteral("select min(Form_Id) from Form")).toInt();
        QStringList paginas;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchFormDlg*>(w);
            QVERIFY(dlg);
            // On the first page, F1 from the name edit resolves to the record window's page,
            // solucao.html.
            dlg->pgc->setCurrentIndex(0);
            f1(dlg->edtNome);
            paginas << aberta();
            dlg->pgc->setCurrentWidget(dlg->pgNutr);
            f1(dlg->pgNutr);
            paginas << aberta();
            dlg->pgc->setCurrentWidget(dlg->pgResultados);
            // The tab bar lies outside every page, so the window-level search picks the key of the
            // page on view.
            f1(dlg->pgc->tabBar());
            paginas << aberta();
            // Focus outside the pages (the bottom bar) still gets the page on view.
            f1(dlg->btnCcl);
            paginas << aberta();
            dlg->pgc->setCurrentIndex(0);
            QTest::mouseClick(dlg->btnCcl, Qt::LeftButton);
        });
        TfchFormTipo::instancia().exbEdt(QStringLiteral("Form_Id"), formId, QString(), QVariant(), QString());
        // The last two entries are equal because the tab bar and the bottom bar both resolve
        // through the current page.
        const QStringList esperadas{QStringLiteral("solucao.html"), QStringLiteral("solucao-nutrientes.html"),
                                    QStringLiteral("solucao-resultados.html"),
                                    QStringLiteral("solucao-resultados.html")};
        QCOMPARE(paginas, esperadas);
    }
};

QTEST_MAIN(TstAjuda)
#include "tst_ajuda.moc"
