#pragma once

#include "ui/framework/TNdlgFicha.h"

class QTabWidget;
class TNBalloonHint;

// A record window with pages. The first page holds the master's fields;
// the other pages hold details that only make sense for a stored master,
// so the first page may only be left once the master is saved, and the
// window closes only from the first page.
class TNdlgFichaPags : public TNdlgFicha {
    Q_OBJECT

public:
    TNdlgFichaPags(const TNFichaTipo& tipo, TNBaseFicha& ficha, QWidget* parent = nullptr);

    QTabWidget* pgc = nullptr;
    QWidget* pgMestre = nullptr;
    TNBalloonHint* balaoDica = nullptr;

    QWidget* areaMestre() const override { return pgMestre; }
    // Adds a page after the existing ones.
    QWidget* novaPagina(const QString& titulo);

    static const QString MensagemPaginaPrincipal;

protected:
    bool podeFechar() override;
    // Whether the user may leave a page; the first page needs the master
    // saved. A window adds its own rules for its pages.
    virtual bool podeSairDaPagina(int pagina);
    virtual void aoEntrarNaPagina(int pagina) { Q_UNUSED(pagina); }
    void showEvent(QShowEvent* e) override;

private:
    void aoMudarPagina(int indice);
    int m_paginaAtual = 0;
};
