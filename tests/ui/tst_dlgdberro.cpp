// The database-error dialog and the top-level error handler.
#include "ui/TratadorErros.h"
#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/firebird/FbError.h"
#include "ui/TdlgDBErro.h"

#include <QDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// Not derived from std::exception, so it covers the handler's "unknown" case.
struct ErroInesperado {};

}  // namespace

// Checks that the error dialog shows the rows and toggles its height, and that
// TratadorErros::relatar sorts exceptions into user errors and program faults, writing logs only
// for the latter.
class TstDlgDBErro : public QObject {
    Q_OBJECT

private:
    // Removed with the test object, together with any logs written into it.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // HOME is redirected and test mode is on before Pastas is initialized, so folders such as
        // the log folder are resolved under the temporary home.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        Pastas::Inicializar({QCoreApplication::applicationFilePath()});
    }

    void showsTheErrorAndTogglesDetails()
    {
        ErroBanco e;
        e.titulo = QStringLiteral("Erro de Exclusão");
        e.mensagem = QStringLiteral("Exclusão não permitida.");
        e.mensagemOriginal = QStringLiteral("violation of FOREIGN KEY constraint \"FK_FORM_CLI\"");
        // Each row is field, old value, new value, matching the three column headers checked
        // below.
        e.linhas = {{QStringLiteral("#Código"), QStringLiteral("1"), QStringLiteral("<UNASSIGNED>")},
                    {QStringLiteral("Nome"), QStringLiteral("A"), QStringLiteral("<NULL>")}};
        TdlgDBErro dlg(e);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), e.titulo);
        QCOMPARE(dlg.findChild<QPlainTextEdit*>("memoDicMsg")->toPlainText(), e.mensagem);
        QCOMPARE(dlg.findChild<QPlainTextEdit*>("memoOriginal")->toPlainText(), e.mensagemOriginal);
        auto* grd = dlg.findChild<QTableWidget*>("grdDados");
        QCOMPARE(grd->horizontalHeaderItem(0)->text(), QStringLiteral("Campo"));
        QCOMPARE(grd->horizontalHeaderItem(1)->text(), QStringLiteral("Valor Antigo"));
        QCOMPARE(grd->horizontalHeaderItem(2)->text(), QStringLiteral("Valor Novo"));
        QCOMPARE(grd->rowCount(), 2);
        QCOMPARE(grd->item(0, 0)->text(), QStringLiteral("#Código"));
        QCOMPARE(grd->item(1, 2)->text(), QStringLiteral("<NULL>"));

        QVERIFY(!dlg.detalhesVisiveis());
        // The dialog opens collapsed, and each toggle switches between the two fixed heights.
        QCOMPARE(dlg.height(), TdlgDBErro::AlturaSemDetalhes);
        dlg.alternarDetalhes();
        QVERIFY(dlg.detalhesVisiveis());
        QCOMPARE(dlg.height(), TdlgDBErro::AlturaComDetalhes);
        dlg.alternarDetalhes();
        QVERIFY(!dlg.detalhesVisiveis());
        QCOMPARE(dlg.height(), TdlgDBErro::AlturaSemDetalhes);
    }

    void handlerTellsUserErrorsFromCrashes_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("doUsuario");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("user") << 0 << true << QStringLiteral("Nome já usado.");
        QTest::newRow("database") << 1 << true << QStringLiteral("O banco de dados está em uso.");
        // A program's fault is never shown as the user's.
        QTest::newRow("conversion") << 2 << false << QStringLiteral("stoi");
        QTest::newRow("invalid operation") << 3 << false << QStringLiteral("std::logic_error: fora de ordem");
        QTest::newRow("runtime") << 4 << false << QStringLiteral("std::runtime_error: falhou");
        QTest::newRow("unknown") << 5 << false << QStringLiteral("Erro desconhecido.");
    }
    void handlerTellsUserErrorsFromCrashes()
    {
        QFETCH(int, caso);
        QFETCH(bool, doUsuario);
        QFETCH(QString, mensagem);
        // Filled by catch(...) so that every case, including the non-std type, reaches relatar as
        // an exception_ptr.
        std::exception_ptr erro;
        try {
            switch (caso) {
            case 0:
                throw EUserException(mensagem);
            case 1:
                throw fb::Error(mensagem);
            case 2:
                (void)std::stoi("abc");
                // Never reached, since stoi throws first.
                break;
            case 3:
                throw std::logic_error("fora de ordem");
            case 4:
                throw std::runtime_error("falhou");
            default:
                throw ErroInesperado{};
            }
        } catch (...) {
            erro = std::current_exception();
        }
        const TratadorErros::Relato r = TratadorErros::relatar(erro);
        QCOMPARE(r.tipo == TratadorErros::Tipo::Usuario, doUsuario);
        if (doUsuario) {
            QCOMPARE(r.mensagem, mensagem);
            // User and database errors write no log.
            QVERIFY(r.arquivoLog.isEmpty());
            return;
        }
        // A program fault shows a generic message, while the exception's text goes into the
        // details and the log.
        QCOMPARE(r.mensagem, QStringLiteral("Erro inesperado do programa."));
        QVERIFY2(r.detalhes.contains(mensagem), qPrintable(r.detalhes));
        // The log file must lie in the log folder, hold the message and hold the marker "#0 ".
        QVERIFY(r.arquivoLog.startsWith(Pastas::DirLog()));
        QFile log(r.arquivoLog);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(log.readAll());
        QVERIFY(texto.contains(mensagem));
        QVERIFY(texto.contains(QStringLiteral("#0 ")));
    }
};

QTEST_MAIN(TstDlgDBErro)
#include "tst_dlgdberro.moc"
