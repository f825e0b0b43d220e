#include <QtTest>
class TstDataSetModel : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TstDataSetModel)
#include "tst_datasetmodel.moc"
