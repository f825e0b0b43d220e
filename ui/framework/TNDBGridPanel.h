#pragma once

#include <QFrame>

class TNConfig;
class TNDBGrid;
namespace ds {
class DataSet;
}

// A grid in a panel, so that forms can place and size it as one piece. The
// grid itself (FDBGrid) carries the columns, events and appearance.
class TNDBGridPanel : public QFrame {
    Q_OBJECT

public:
    explicit TNDBGridPanel(QWidget* parent = nullptr);

    virtual void setDataSet(ds::DataSet* dataSet);
    ds::DataSet* dataSet() const;
    void setReadOnly(bool on);
    bool readOnly() const;
    void setNConfig(TNConfig* c);
    TNDBGrid* grid() const { return FDBGrid; }

    QSize sizeHint() const override { return {329, 145}; }

signals:
    void duploClique();

protected:
    TNDBGrid* FDBGrid;
};
