// Qt's own dialogs speak Portuguese once the window program starts.
#include "app/gui/TraducaoQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QtTest>

class TstTraducaoQt : public QObject {
    Q_OBJECT

private slots:
    // Skips the whole case when Qt's Brazilian Portuguese translation file is absent from Qt's
    // translations folder. Otherwise it installs the translation on the running application and
    // requires TraducaoQt::instalar to report success.
    void initTestCase()
    {
        const QString arquivo = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm");
        if (!QFileInfo::exists(arquivo))
            QSKIP("A tradução do Qt (qt6-translations-l10n) não está instalada.");
        QVERIFY(TraducaoQt::instalar(*qApp));
    }

    void messageBoxButtons_data()
    {
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringLiteral("Sim");
        QTest::newRow("No") << int(QMessageBox::No) << QStringLiteral("Não");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringLiteral("Cancelar");
        QTest::newRow("Ok") << int(QMessageBox::Ok) << QStringLiteral("OK");
    }
    void messageBoxButtons()
    {
        QFETCH(int, botao);
        QFETCH(QString, texto);
        QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Kavenor"), QStringLiteral("Deseja salvar?"),
                          QMessageBox::StandardButton(botao));
        // The ampersand is removed because button texts may carry a mnemonic marker, so only the
        // visible words are compared.
        QCOMPARE(caixa.button(QMessageBox::StandardButton(botao))->text().remove(QLatin1Char('&')), texto);
    }

    void colourPicker()
    {
        QColorDialog dlg;
        QStringList textos;
        // The dialog is built but never shown. Its labels are gathered to look for the translated
        // red-channel label, and every label text is printed if the check fails.
        for (const QLabel* l : dlg.findChildren<QLabel*>())
            textos << l->text().remove(QLatin1Char('&'));
        QVERIFY2(textos.contains(QStringLiteral("Vermelho:")), qPrintable(textos.join(QLatin1String(" | "))));
    }
};

// QTEST_MAIN creates a QApplication, which the message box and the colour dialog need as widgets.
QTEST_MAIN(TstTraducaoQt)
#include "tst_traducaoqt.moc"
