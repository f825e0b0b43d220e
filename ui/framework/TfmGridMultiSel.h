#pragma once

#include <QWidget>

class TNBitBtn;
class TNDBGrid;
namespace ds {
class Field;
}

// A grid whose first visible boolean column marks the chosen rows, with
// "Selecionar Todos" and "Limpar Seleção" under it.
class TfmGridMultiSel : public QWidget {
    Q_OBJECT

public:
    explicit TfmGridMultiSel(QWidget* parent = nullptr);

    // Gap between each button and the centre line.
    static constexpr int Afastamento = 60;

    void SelecionarTodos();
    void LimparSelecao();
    // The column that marks the rows: null without an open dataset or one.
    ds::Field* campoSelecao() const;

    TNDBGrid* grdMultiSel;
    QWidget* pnlBotoes;
    TNBitBtn* btnSelTodos;
    TNBitBtn* btnLimparSel;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void marcar(bool valor);
    void posicionar();
};
