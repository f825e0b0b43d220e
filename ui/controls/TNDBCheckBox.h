#pragma once

#include "ui/controls/ErroControle.h"
#include "ui/controls/TNFieldDataLink.h"

#include <QCheckBox>

// Check box of one field. A String field is checked when it holds
// ValueChecked ("T" unless changed) and receives ValueChecked or
// ValueUnchecked ("F"); each may list several accepted texts separated by
// ";", the first being the one written. A Boolean field holds true/false.
// Anything else, Null included, shows unchecked.
class TNDBCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit TNDBCheckBox(QWidget* parent = nullptr);
    explicit TNDBCheckBox(const QString& text, QWidget* parent = nullptr);

    void setDataSet(ds::DataSet* dataSet) { m_link.setDataSet(dataSet); }
    void setFieldName(const QString& fieldName) { m_link.setFieldName(fieldName); }
    TNFieldDataLink& dataLink() { return m_link; }

    void setValueChecked(const QString& v);
    const QString& valueChecked() const { return m_valueChecked; }
    void setValueUnchecked(const QString& v);
    const QString& valueUnchecked() const { return m_valueUnchecked; }

    void setSomenteLeitura(bool on) { m_somenteLeitura = on; }
    bool somenteLeitura() const { return m_somenteLeitura; }
    // Inside a grid the Tab key belongs to the grid's key handling.
    void setWantTabs(bool on) { m_wantTabs = on; }
    bool wantTabs() const { return m_wantTabs; }

    TratadorErroControle OnErro;

protected:
    void nextCheckState() override;
    bool event(QEvent* e) override;

private:
    void iniciar();
    void carregar();

    TNFieldDataLink m_link;
    QString m_valueChecked = QStringLiteral("T");
    QString m_valueUnchecked = QStringLiteral("F");
    bool m_somenteLeitura = false;
    bool m_wantTabs = false;
};
