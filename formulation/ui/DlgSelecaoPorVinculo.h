#pragma once

#include <QDialog>

class QHBoxLayout;
class SelecaoPorVinculo;
class TNBitBtn;
class TNDBGrid;

// The window of a selection list: the grid of ticks under group header
// rows, OK and Cancelar, and the buttons a dialog adds on the left. OK
// stores the ticks and closes; when the database refuses them the window
// stays open with nothing stored. Cancelar stores nothing more.
class DlgSelecaoPorVinculo : public QDialog {
    Q_OBJECT

public:
    DlgSelecaoPorVinculo(SelecaoPorVinculo& selecao, const QString& caption, QWidget* parent = nullptr);
    ~DlgSelecaoPorVinculo() override;

    TNDBGrid* grdSel = nullptr;
    TNBitBtn* btnOk = nullptr;
    TNBitBtn* btnCcl = nullptr;

    // Shows the list read by the record; again after it was read anew.
    void mostrarLista();
    void done(int resultado) override;

    // Opens the selection `Rel` (built from `args`) in its window `Dlg`: true
    // when closed with OK or when something was stored before leaving.
    template <typename Dlg, typename Rel, typename... Args> static bool Exibir(Args... args)
    {
        Rel rel(args...);
        rel.Abrir();
        Dlg dlg(rel, JanelaMae());
        dlg.mostrarLista();
        return dlg.exec() == QDialog::Accepted || rel.Selecao().Salvou;
    }

protected:
    static QWidget* JanelaMae();
    TNBitBtn* novoBotao(const char* nome, const QString& caption);
    // Before another window, when ticks are not stored yet: Yes stores them,
    // No goes on without them, Cancel (or a refused store) stops: false.
    bool salvarAntes(const QString& pergunta);

private:
    SelecaoPorVinculo& m_sel;
    QHBoxLayout* m_botoes = nullptr;
};
