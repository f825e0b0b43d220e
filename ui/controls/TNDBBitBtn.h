#pragma once

#include "ui/controls/TNBitBtn.h"

#include <QPointer>

#include <functional>

namespace ds {
class DataSet;
}

enum class TNDBBtnKind {
    dbNada,
    dbOk,
    dbCancelar,
    dbInserir,
    dbExcluir,
    dbEditar,
    dbDet,
    dbAplicar,
    dbOkFechar,
    dbCancelarFechar
};

// A button bound to a dataset: its kind fixes caption, glyph, what a click
// does and when it is enabled; the rule is checked again on every change of
// the dataset's state, position or rows.
class TNDBBitBtn : public TNBitBtn {
    Q_OBJECT

public:
    explicit TNDBBitBtn(QWidget* parent = nullptr);

    void setDataSet(ds::DataSet* dataSet);
    ds::DataSet* dataSet() const { return m_dataSet; }
    void setKind(TNDBBtnKind kind);
    TNDBBtnKind kind() const { return m_kind; }

    // Whether a button of this kind is enabled on the dataset (null = none).
    static bool habilitado(TNDBBtnKind kind, const ds::DataSet* dataSet);
    void atualizar();

    // Errors of the click's action; the program's error message when unset.
    std::function<void(const QString& mensagem)> OnErro;
    // Runs instead of the kind's own action when set.
    std::function<void()> OnClick;
    // The kind's own action (post, cancel, insert …).
    void acaoPadrao();

private:
    void aoClicar();
    void erro(const QString& mensagem);

    QPointer<ds::DataSet> m_dataSet;
    TNDBBtnKind m_kind = TNDBBtnKind::dbNada;
    QVector<QMetaObject::Connection> m_conexoes;
};
