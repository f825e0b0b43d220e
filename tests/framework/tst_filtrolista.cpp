// The filter a list applies as the user types.
#include "data/dataset/DataSet.h"
#include "data/dataset/FiltroLista.h"

#include <QtTest>

class TstFiltroLista : public QObject {
    Q_OBJECT

private:
    // Filled once in initTestCase and shared by every row of `rows`.
    ds::DataSet m_ds;
    // definirCampos is called once after the data is loaded, and definirTexto once per row.
    ds::FiltroLista m_filtro;

    // Walks every record and returns the NOME of those the filter accepts, in record order.
    QStringList aceitos()
    {
        QStringList nomes;
        for (m_ds.first(); !m_ds.eof(); m_ds.next()) {
            if (m_filtro.aceita(m_ds))
                nomes << m_ds.fieldByName(QStringLiteral("NOME")).asString();
            // Stops once the last record has been checked, where recNo equals recordCount.
            if (m_ds.recNo() == m_ds.recordCount())
                break;
        }
        return nomes;
    }

private slots:
    void initTestCase()
    {
        m_ds.addField(QStringLiteral("NOME"), ds::FieldType::String, 40);
        m_ds.addField(QStringLiteral("CIDADE"), ds::FieldType::String, 40);
        // With the display format dd/MM/yyyy, the typed "10/05" can match 10 May 2012 as it is
        // shown.
        m_ds.addField(QStringLiteral("DATA"), ds::FieldType::DateTime).setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Hidden field. Row 2 holds "sao paulo" there and the other rows hold "x", so any search
        // of it would change the results of two rows.
        m_ds.addField(QStringLiteral("OCULTO"), ds::FieldType::String, 40).setVisible(false);
        m_ds.open();
        // The third row has no date (an invalid QDate), so its DATA is left unset.
        const struct {
            const char* nome;
            const char* cidade;
            QDate data;
            const char* oculto;
        } linhas[] = {
            {"Agro Norte", "São Paulo", QDate(2012, 5, 10), "x"},
            {"Fazenda Sul", "Curitiba", QDate(2013, 1, 2), "sao paulo"},
            {"N-P-K Ltda", "Ribeirão Preto", QDate(), "x"},
        };
        for (const auto& l : linhas) {
            m_ds.append();
            m_ds.fieldByName(QStringLiteral("NOME")).setValue(QString::fromUtf8(l.nome));
            m_ds.fieldByName(QStringLiteral("CIDADE")).setValue(QString::fromUtf8(l.cidade));
            if (l.data.isValid())
                m_ds.fieldByName(QStringLiteral("DATA")).setValue(QDateTime(l.data, QTime(0, 0)));
            m_ds.fieldByName(QStringLiteral("OCULTO")).setValue(QString::fromUtf8(l.oculto));
            m_ds.post();
        }
        // Runs after the rows are posted, taking the fields to search from the dataset.
        m_filtro.definirCampos(m_ds);
    }

    // Each row pairs typed text with the names expected to pass. "npk" finds "N-P-K Ltda" because
    // punctuation is ignored. "RIBEIRÃO" finds "Ribeirão Preto" with case and accent folded. "sao
    // paulo" finds only Agro Norte, not Fazenda Sul, whose hidden field holds that text.
    void rows_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("empty shows all") << "" << QStringList{"Agro Norte", "Fazenda Sul", "N-P-K Ltda"};
        QTest::newRow("accents and case folded") << "sao paulo" << QStringList{"Agro Norte"};
        QTest::newRow("punctuation ignored in texts") << "npk" << QStringList{"N-P-K Ltda"};
        QTest::newRow("typed accents folded too") << "RIBEIRÃO" << QStringList{"N-P-K Ltda"};
        QTest::newRow("date as displayed") << "10/05" << QStringList{"Agro Norte"};
        // Only punctuation: no letters to look for, and no date shows a dash.
        QTest::newRow("punctuation only") << "-" << QStringList{};
        QTest::newRow("hidden fields not searched") << "x" << QStringList{};
    }

    // Sets the typed text, then compares the names that pass.
    void rows()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, esperado);
        m_filtro.definirTexto(digitado);
        QCOMPARE(aceitos(), esperado);
    }
};

QTEST_GUILESS_MAIN(TstFiltroLista)
#include "tst_filtrolista.moc"
