#pragma once

#include "data/dataset/DataSet.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

// Read-only binding of a lookup box to its list: the list's key and text
// fields, searches on them, and the list's moves.
class TNPopupDataLink : public QObject {
    Q_OBJECT

public:
    explicit TNPopupDataLink(QObject* parent = nullptr);

    void setDataSet(ds::DataSet* dataSet);
    ds::DataSet* dataSet() const { return m_dataSet; }
    void setKeyField(const QString& name) { m_keyField = name; }
    const QString& keyFieldName() const { return m_keyField; }
    void setTextField(const QString& name) { m_textField = name; }
    const QString& textFieldName() const { return m_textField; }
    ds::Field* keyField() const;
    ds::Field* textField() const;

    // The list is open and has its text field: it can be shown and searched.
    bool ativo() const;
    QVariant chave() const;  // of the current row
    QString texto() const;

    // Moves to the row of `chave`; false when absent.
    bool localizar(const QVariant& chave);
    // Moves to the first row whose text begins with `prefixo`, ignoring case.
    bool procurar(const QString& prefixo);
    // The text of the row of `chave`, without moving; false when absent.
    bool textoDaChave(const QVariant& chave, QString& texto) const;
    // Display widths of the list's visible fields, added up (characters).
    int larguraCampos() const;

signals:
    void rolou();  // another current row
    void mudou();  // opened, closed or reloaded

private:
    QPointer<ds::DataSet> m_dataSet;
    QString m_keyField;
    QString m_textField;
    QVector<QMetaObject::Connection> m_conexoes;
};
