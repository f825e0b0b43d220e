#pragma once

#include "ui/framework/TNDBGridPanel.h"

#include <QPointer>

#include <functional>

class TNDBBitBtn;

// A grid of dependent records with its own Incluir/Editar/Excluir bar; while
// a record is edited the bar shows only Ok and Cancelar. Each OnBtn event,
// when set, replaces that button's own action on the dataset.
class TNDBDepPanel : public TNDBGridPanel {
    Q_OBJECT

public:
    explicit TNDBDepPanel(QWidget* parent = nullptr);

    void setDataSet(ds::DataSet* dataSet) override;

    // Gap between Editar and its neighbours; Ok and Cancelar sit this much
    // and twice it inside Incluir and Excluir.
    static constexpr int Espaco = 20;

    QWidget* panelB;
    TNDBBitBtn* btnInc;
    TNDBBitBtn* btnEdt;
    TNDBBitBtn* btnExc;
    TNDBBitBtn* btnOk;
    TNDBBitBtn* btnCcl;

    std::function<void()> OnBtnInc;
    std::function<void()> OnBtnEdt;
    std::function<void()> OnBtnExc;
    std::function<void()> OnBtnOk;
    std::function<void()> OnBtnCcl;
    // Errors of the buttons' own actions; the program's error message when unset.
    std::function<void(const QString& mensagem)> OnErro;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void posicionar();
    void atualizarBotoes();

    QPointer<ds::DataSet> m_dataSet;
    QVector<QMetaObject::Connection> m_conexoes;
};
