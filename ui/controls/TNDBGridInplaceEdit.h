#pragma once

#include "ui/controls/TNBuscaIncremental.h"

#include <QLineEdit>
#include <QStringList>

class QListWidget;
class QToolButton;

// The grid's cell editor for ordinary columns: a plain edit, or one with
// an ellipsis button, or one with a drop-down of the column's pick list.
class TNDBGridInplaceEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNDBGridInplaceEdit(QWidget* parent = nullptr);

    // An empty list means no drop-down.
    void setPickList(const QStringList& itens, int linhasVisiveis = 7);
    void setEllipsis(bool on);
    bool ellipsis() const { return m_reticencias; }
    bool temLista() const { return !m_reticencias && !m_itens.isEmpty(); }

    void abrirLista();
    // Closes the drop-down; when accepted its current item becomes the text.
    void fecharLista(bool aceitar);
    bool listaVisivel() const;
    QListWidget* lista() const { return m_lista; }
    QToolButton* botao() const { return m_botao; }

signals:
    void editButtonClicked();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void aoBotao();
    void atualizarBotao();
    bool teclaDaLista(QKeyEvent* e);

    QStringList m_itens;
    int m_linhas = 7;
    bool m_reticencias = false;
    QToolButton* m_botao;
    QListWidget* m_lista = nullptr;
    TNBuscaIncremental m_busca;
};
