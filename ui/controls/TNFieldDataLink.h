#pragma once

#include "data/dataset/DataSet.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

// Binds a control to one field of a DataSet: tells it when to show the
// value again and when its editability changed, and starts the edit and
// writes for it.
class TNFieldDataLink : public QObject {
    Q_OBJECT

public:
    explicit TNFieldDataLink(QObject* parent = nullptr);
    ~TNFieldDataLink() override;

    void setDataSet(ds::DataSet* dataSet);
    ds::DataSet* dataSet() const { return m_dataSet; }
    void setFieldName(const QString& fieldName);
    const QString& fieldName() const { return m_fieldName; }
    // The field on an open dataset, or null.
    ds::Field* field() const;

    bool editando() const;  // the record is in edit or insert state
    // The field may receive a value now or after an automatic edit.
    bool podeModificar() const;
    // Puts a browsing record into edit state when automatic editing allows
    // it; whether the field can be written now. Errors of the dataset's
    // before-edit step pass on.
    bool editar();
    // Edits when needed and writes; errors (EUserException, also when the
    // field cannot be modified) pass on.
    void gravar(const QVariant& valor);
    void gravarTexto(const QString& texto);

    QString texto() const;  // edit text, empty without a field
    QString textoExibicao() const;  // display text

    // Called by TNGravacaoPendente: the control writes what it holds.
    std::function<bool()> aoGravarPendente;

signals:
    // Another record, or the records were reloaded: show the value again
    // and forget anything typed.
    void registroTrocou();
    // Values of the current record changed.
    void dadosMudaram();
    // Edit state, or the dataset's open state, changed.
    void estadoMudou();

private:
    void ligar();
    void exigirEdicao();
    void aoMudarRegistro(int row);

    QPointer<ds::DataSet> m_dataSet;
    QString m_fieldName;
    QVector<QMetaObject::Connection> m_conexoes;
};
