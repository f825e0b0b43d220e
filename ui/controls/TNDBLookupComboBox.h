#pragma once

#include "ui/controls/ErroControle.h"
#include "ui/controls/TNCustom2BtnEdit.h"
#include "ui/controls/TNLookupDataLink.h"
#include "ui/controls/TNPopupDataLink.h"

#include <QPointer>
#include <QVariant>

class QMenu;
class TNDBGridPopup;

// Lookup box: picks a related record from a list, by typing the start of
// its text (completed from the list) or from a drop-down grid.
//
// Bound to a record (DataSource, KeyField, TextField) it writes the chosen
// key and text into that record's two fields; unbound, the choice is
// KeyValue. The list is GridDataSource with GridKeyField and GridTextField.
// A choice stays pending (shown, not written) until the box is left; Escape
// forgets it. A text that matches no row is the empty choice, so leaving
// the box then clears the relation.
class TNDBLookupComboBox : public TNCustom2BtnEdit {
    Q_OBJECT

public:
    explicit TNDBLookupComboBox(QWidget* parent = nullptr);
    ~TNDBLookupComboBox() override;

    // The edited record.
    void setDataSource(ds::DataSet* dataSet);
    ds::DataSet* dataSource() const { return m_link.dataSet(); }
    void setKeyField(const QString& name) { m_link.setKeyField(name); }
    const QString& keyField() const { return m_link.keyFieldName(); }
    void setTextField(const QString& name) { m_link.setTextField(name); }
    const QString& textField() const { return m_link.textFieldName(); }
    bool vinculado() const { return m_link.dataSet() != nullptr; }

    // The list of candidates.
    void setGridDataSource(ds::DataSet* dataSet) { m_lista.setDataSet(dataSet); }
    ds::DataSet* gridDataSource() const { return m_lista.dataSet(); }
    void setGridKeyField(const QString& name) { m_lista.setKeyField(name); }
    const QString& gridKeyField() const { return m_lista.keyFieldName(); }
    void setGridTextField(const QString& name) { m_lista.setTextField(name); }
    const QString& gridTextField() const { return m_lista.textFieldName(); }
    void setGridHeight(int h) { m_gridHeight = h; }
    int gridHeight() const { return m_gridHeight; }
    // 0: the box's width; negative: from the list's fields; positive: as given.
    void setGridWidth(int w) { m_gridWidth = w; }
    int gridWidth() const { return m_gridWidth; }
    void setGridPopupMenu(QMenu* menu);
    QMenu* gridPopupMenu() const;

    // The chosen key: the edited record's key field when bound. Setting it
    // (unbound boxes only): Null clears, a key of the list takes that row,
    // both run OnChange; a key absent from the list changes nothing.
    QVariant keyValue() const;
    void setKeyValue(const QVariant& key);
    QString keyText() const { return m_keyText; }

    // Chosen from the list only: typing is ignored.
    void setSomenteLista(bool on) { m_somenteLista = on; }
    bool somenteLista() const { return m_somenteLista; }
    // Read-only by the dialog's choice, on top of what the record allows.
    void setSomenteLeitura(bool on);
    bool somenteLeitura() const { return m_somenteLeitura; }

    bool temEscolhaPendente() const { return m_pendente; }
    QVariant chavePendente() const { return m_chavePendente; }
    QString textoPendente() const { return m_textoPendente; }

    void dropDown();
    bool listaAberta() const;
    TNDBGridPopup* popup() const;  // null before the first drop-down
    // Writes the pending choice; false when it was refused (the user was told).
    bool gravarEscolha();

    // Width of the drop-down for the GridWidth rule (at least 180 pixels).
    static int larguraLista(int gridWidth, int larguraCaixa, int larguraCampos, int tamanhoFonte);

    TNLookupDataLink& dataLink() { return m_link; }
    TNPopupDataLink& listLink() { return m_lista; }

    // Runs before the first drop-down or key after the box got the focus
    // (forms open the list here).
    std::function<void()> OnDropDown;
    std::function<void()> OnChange;
    TratadorErroControle OnErro;

protected:
    void spdBtnClick() override;
    void spdBtn2Click() override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    struct Escolha {
        bool pendente = false;
        QVariant chave;
        QString texto;
        QString exibido;  // what the box showed (a typed text that matched nothing)
    };

    void rodarOnDropDown();
    bool prepararEdicao();
    void mostrar();
    void atualizarSomenteLeitura();
    void aoEditarTexto(const QString& texto);
    void definirPendente(const QVariant& chave, const QString& texto);
    void descartarPendente();
    void restaurar(const Escolha& e);
    void aoMudarEstado();
    void aoRolarLista();
    void aoEscolherNaLista();
    void aoLimparLista();
    void aoFecharLista();
    void fecharLista();
    void voltarParaCaixa();
    TNDBGridPopup* criarPopup();

    TNLookupDataLink m_link;
    TNPopupDataLink m_lista;
    QPointer<TNDBGridPopup> m_popup;
    QPointer<QMenu> m_menu;
    QVariant m_keyValue;
    QString m_keyText;
    bool m_pendente = false;
    QVariant m_chavePendente;
    QString m_textoPendente;
    Escolha m_antesDeAbrir;  // what Escape in the drop-down goes back to
    int m_gridHeight = 300;
    int m_gridWidth = -1;
    bool m_dropDownRodou = false;
    bool m_somenteLista = false;
    bool m_somenteLeitura = false;
    bool m_gravando = false;
    bool m_abrindo = false;
    bool m_buscando = false;
    bool m_fechamentoTratado = false;
    bool m_voltarParaCaixa = false;
};
