#pragma once

#include "data/dataset/FiltroLista.h"

#include <QDialog>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TNBitBtn;
class TNDBDic;
class TNJvDBUltimGrid;
class TNSimpleDataSet;

namespace fb {
class Connection;
}
namespace ds {
class DataSet;
}

using TNdlgListaProcDet = std::function<void(ds::DataSet& dataSet)>;

// A button of a list that acts on the current row and then shows the row again.
struct TNdlgListaBtnDet {
    QString Caption = QStringLiteral("Detalhes");
    TNdlgListaProcDet proc;
    QString ResName = QStringLiteral("BTN_DET");
    void Init(TNdlgListaProcDet p, const QString& caption, const QString& resName)
    {
        proc = std::move(p);
        Caption = caption;
        ResName = resName;
    }
};

// The window that lists the records of an entity: a read-only grid over a
// query, a filter applied as the user types, a record counter, navigation
// and the detail buttons a caller adds.
class TNdlgBaseLista : public QDialog {
    Q_OBJECT

public:
    explicit TNdlgBaseLista(fb::Connection& conexao, QWidget* parent = nullptr);
    ~TNdlgBaseLista() override;

    QFrame* pnlTop = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edtFiltro = nullptr;
    TNJvDBUltimGrid* grdMestre = nullptr;
    QFrame* pnlDBBtn = nullptr;
    QFrame* panelB = nullptr;
    QLabel* lblRecs = nullptr;
    TNBitBtn* btnFch = nullptr;
    QTimer* timerFiltro = nullptr;
    QToolButton* navPrimeiro = nullptr;
    QToolButton* navAnterior = nullptr;
    QToolButton* navProximo = nullptr;
    QToolButton* navUltimo = nullptr;

    TNSimpleDataSet& cdsMestre() const { return *m_cds; }

    const QString& KeyFieldNames() const { return m_keyFieldNames; }
    void setKeyFieldNames(const QString& nomes) { m_keyFieldNames = nomes; }
    const QString& SQL() const { return m_sql; }
    void setSQL(const QString& sql);
    TNDBDic* Dic = nullptr;
    const ds::FiltroLista& filtro() const { return m_filtro; }

    // Opens the list with the hourglass cursor.
    void abrir();
    // The sum of the visible columns' widths plus 170, between 350 and the
    // screen's work area.
    void RedimWindow();
    void criarBotoesDetalhe(const QVector<TNdlgListaBtnDet>& botoes);

    // Applies the typed filter now (the timer does it 500 ms after the last key).
    void aplicarFiltro();

protected:
    // Enables the buttons for the list's state; detail buttons need a row.
    virtual void AtualizarBotoes();
    // Adds a button to the column of action buttons.
    void adicionarBotao(QWidget* botao);
    QVBoxLayout* layoutBotoes() const { return m_layoutBotoes; }
    bool eventFilter(QObject* obj, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Fields as the list shows them, after each open; a list type may add its own.
    virtual void formatarCampos();

    bool navegando() const;
    bool vazio() const;

private:
    void aoAbrir();
    void aoFechar();
    void atualizarContador();
    void executarDetalhe(const TNdlgListaProcDet& proc);

    std::unique_ptr<TNSimpleDataSet> m_cds;
    QString m_keyFieldNames;
    QString m_sql;
    ds::FiltroLista m_filtro;
    bool m_reabrirFiltrado = false;
    QVBoxLayout* m_layoutBotoes = nullptr;
    QVector<QPair<TNBitBtn*, TNdlgListaProcDet>> m_detalhes;  // ArrayBtnDetProc
};
