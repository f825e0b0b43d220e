#pragma once

#include "data/dataset/TCadRet.h"
#include "ui/framework/TNdlgBaseLista.h"

class TNFichaTipo;
class QKeySequence;
class QToolButton;

class TNdlgLista;
// Runs instead of a button's default action when it sets `applied`.
using TdlgListaButtonEvent = std::function<void(TNdlgLista& dlgLista, ds::DataSet& dataSet, bool& applied)>;

// A list whose buttons include, edit and delete through the entity's
// record window, and then show the list again on the row concerned.
class TNdlgLista : public TNdlgBaseLista {
    Q_OBJECT

public:
    explicit TNdlgLista(fb::Connection& conexao, QWidget* parent = nullptr);

    TNBitBtn* btnInc = nullptr;
    TNBitBtn* btnEdt = nullptr;
    TNBitBtn* btnExc = nullptr;
    QToolButton* spdExpExcel = nullptr;

    const TNFichaTipo* Ficha() const { return m_ficha; }
    void setFicha(const TNFichaTipo* ficha);
    TdlgListaButtonEvent evtBtnInc, evtBtnEdt, evtBtnExc;

    // Entry points: each shows a list modally and releases it.
    static void exbModal(fb::Connection& ds, const QString& caption, const QString& sql, const TNFichaTipo* ficha,
                         TNDBDic* dic, const QString& keyFieldNames, const QString& helpKeyword = QString());
    static void exbModal(fb::Connection& ds, const QString& caption, const QString& sql, const TNFichaTipo* ficha,
                         TNDBDic* dic, const QString& keyFieldNames, const QVector<TNdlgListaBtnDet>& btnDetArray,
                         const QString& helpKeyword);
    static void exbModal(fb::Connection& ds, const QString& caption, const QString& sql, const TNFichaTipo* ficha,
                         TNDBDic* dic, const QString& keyFieldNames, const TdlgListaButtonEvent& evtBtnInc,
                         const TdlgListaButtonEvent& evtBtnEdt, const TdlgListaButtonEvent& evtBtnExc,
                         const QVector<TNdlgListaBtnDet>& btnDetArray, const QString& helpKeyword);
    // A list type that defines its own query and fields.
    template <class L> static void exbModal(const TNFichaTipo& ficha, const QString& keyFieldNames)
    {
        L lista(TNdlgFichaPai());
        lista.setFicha(&ficha);
        lista.executar(keyFieldNames);
    }

    // Button actions (also reachable by tests).
    void incluir();
    void editar();
    void excluir();
    // Writes the list to a spreadsheet the user picks.
    void exportarPlanilha();
    // Asks for the word that shows the spreadsheet button; Ctrl+Alt+F7, or
    // AtalhoExportacao where the desktop keeps Ctrl+Alt+F7 for itself.
    void pedirSenhaExportacao();
    static const QKeySequence AtalhoExportacao;

    // Opens, fits, shows modally, closes.
    void executar(const QString& keyFieldNames);

    // A command of the list's own on its current row ("Clonar"): placed with
    // the other buttons and enabled exactly when Editar is.
    TNBitBtn* adicionarComandoDaLinha(const QString& texto, const QString& nome);

protected:
    void AtualizarBotoes() override;

private:
    static QWidget* TNdlgFichaPai();
    void acionar(TDBFormAction acao, const TdlgListaButtonEvent& evento);
    void atualizarPainelBotoes();

    const TNFichaTipo* m_ficha = nullptr;
    QVector<TNBitBtn*> m_comandosDaLinha;
};
