/*
 * A tabbed, fixed-size dialog base whose subclasses add one page per choice and list the checks OK
 * must pass. The first show triggers abrirPaginas once to load the pages' rows. Accepting calls
 * coletar to read the choices and then runs the checks in their listed order. A failed check keeps
 * the dialog open on that check's page. Next and previous move between the visible tabs and skip
 * hidden ones.
 */
#include "reports/ui/TdlgRptPaginas.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/framework/JanelaModal.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

TdlgRptPaginas::TdlgRptPaginas(const char* nome, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(caption);
    // A fixed size and no context-help button in the title bar.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    pgc = new QTabWidget(this);
    pgc->setObjectName(QStringLiteral("pgc"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(pgc);
    resize(560, 520);
}

QWidget* TdlgRptPaginas::adicionarPagina(const char* nome, const QString& titulo, QWidget* conteudo,
                                         const Selecao& selecao, bool primeira, bool ultima)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QLatin1String(nome));
    // Each button is parented to the page and uses the page as the connection context, so the
    // connection ends when the page is destroyed.
    const auto botao = [pagina](const char* n, const QString& caption, const std::function<void()>& acao) {
        auto* b = new TNBitBtn(caption, pagina);
        b->setObjectName(QLatin1String(n));
        QObject::connect(b, &QPushButton::clicked, pagina, acao);
        return b;
    };
    auto* botoes = new QHBoxLayout;
    if (primeira)
        botoes->addWidget(botao("btnCancelar", QStringLiteral("Cancelar"), [this] { reject(); }));
    else
        botoes->addWidget(botao("btnAnterior", QStringLiteral("<< Anterior"), [this] { anterior(); }));
    botoes->addStretch(1);
    // Only tudo is tested, so a page given tudo must also be given limpar and inverter.
    if (selecao.tudo) {
        botoes->addWidget(botao("btnSelTudo", QStringLiteral("Selecionar Tudo"), selecao.tudo));
        botoes->addWidget(botao("btnLimparSel", QStringLiteral("Limpar Seleção"), selecao.limpar));
        botoes->addWidget(botao("btnInvSel", QStringLiteral("Inverter Seleção"), selecao.inverter));
    }
    if (ultima) {
        TNBitBtn* ok = botao("btnOk", QStringLiteral("OK"), [this] { accept(); });
        ok->setDefault(true);
        botoes->addWidget(ok);
    } else {
        botoes->addWidget(botao("btnProximo", QStringLiteral("Próximo >>"), [this] { proximo(); }));
    }
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(conteudo, 1);
    l->addLayout(botoes);
    pgc->addTab(pagina, titulo);
    return pagina;
}

void TdlgRptPaginas::mover(int passo)
{
    // The walk skips hidden tabs and stops at either end without wrapping: from tab 1 with tab 2
    // hidden, proximo lands on tab 3; if no visible tab lies ahead, the current tab stays.
    for (int i = pgc->currentIndex() + passo; i >= 0 && i < pgc->count(); i += passo)
        if (pgc->isTabVisible(i)) {
            pgc->setCurrentIndex(i);
            return;
        }
}

void TdlgRptPaginas::proximo()
{
    mover(1);
}

void TdlgRptPaginas::anterior()
{
    mover(-1);
}

void TdlgRptPaginas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_aberto limits abrirPaginas to the first show, so hiding and showing the dialog again does
    // not reload the pages.
    if (!m_aberto) {
        m_aberto = true;
        TratadorErros::executar([this] { abrirPaginas(); });
    }
}

void TdlgRptPaginas::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    JanelaModal::aoMudarEstado(this, e);
}

void TdlgRptPaginas::done(int resultado)
{
    // Only acceptance is checked; reject closes at once. The checks come after coletar has read
    // the choices. The first check that fails shows its warning, selects its page and returns
    // without closing, so no later check runs.
    if (resultado == QDialog::Accepted) {
        coletar();
        for (const Verificacao& v : verificacoes)
            if (!v.valido()) {
                Tdtm::instancia()->interacao().avisar(v.mensagem);
                pgc->setCurrentWidget(v.pagina);
                return;
            }
    }
    QDialog::done(resultado);
}
