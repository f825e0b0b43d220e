#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class QTabWidget;
class TNBitBtn;

// A report's choices on pages walked with "Próximo >>" and "<< Anterior".
// OK checks them in order; the first one missing is a warning, its page is
// brought up and the dialog stays open.
class TdlgRptPaginas : public QDialog {
    Q_OBJECT

public:
    // The three selection buttons of a page; empty for none.
    struct Selecao {
        std::function<void()> tudo, limpar, inverter;
    };
    // What OK checks: when `valido` fails, the message and its page.
    struct Verificacao {
        std::function<bool()> valido;
        QString mensagem;
        QWidget* pagina;
    };

    QTabWidget* pgc;

    // The next or previous page shown.
    void proximo();
    void anterior();
    void done(int resultado) override;

protected:
    TdlgRptPaginas(const char* nome, const QString& caption, QWidget* parent);

    // A page holding `conteudo`, with "Cancelar" and "Próximo >>" when it is
    // the first, "<< Anterior" and OK when the last, and the selection
    // buttons when given. Its buttons are named btnCancelar, btnProximo,
    // btnAnterior, btnOk, btnSelTudo, btnLimparSel and btnInvSel.
    QWidget* adicionarPagina(const char* nome, const QString& titulo, QWidget* conteudo, const Selecao& selecao,
                             bool primeira, bool ultima);

    std::vector<Verificacao> verificacoes;  // in the order OK checks them
    // Reads the choices before they are checked.
    virtual void coletar() = 0;
    // Reads the pages' rows, once, when the dialog first shows.
    virtual void abrirPaginas() = 0;

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void mover(int passo);
    bool m_aberto = false;
};
