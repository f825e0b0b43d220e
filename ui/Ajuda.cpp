/*
 * Maps help keys to HTML page files and opens them. The table in paginas() is the only source:
 * temPagina and arquivo search it in order, and arquivo falls back to index.html. chaveDe finds a
 * widget's key by walking up its parents and checking the property set by definirChave, then the
 * class name; at a window it first takes the current tab page's key when the focus is outside that
 * page. abrir passes the resolved path to a replaceable opener or, when none is set, to
 * abrirNoNavegador, which warns when the file is missing or no program opened it.
 */
#include "ui/Ajuda.h"

#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/Tdtm.h"
#include "data/ficha/TNFichaTipo.h"
#include "ui/AberturaExterna.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace {

// Property name shared by definirChave, which writes it, and chavePropria, which reads it.
const char* const PropriedadeChave = "helpKeyword";

// Function-local static; it stays empty until setAbridor is called, and an empty value means "use
// the browser".
Ajuda::Abridor& abridorAtual()
{
    static Ajuda::Abridor abridor;
    return abridor;
}

// Goes through the data module's interaction when one exists, otherwise shows a QMessageBox over
// parent.
void avisar(const QString& mensagem, QWidget* parent)
{
    if (Tdtm::instancia())
        Tdtm::instancia()->interacao().avisar(mensagem);
    else
        QMessageBox::warning(parent, QStringLiteral("Kavenor"), mensagem);
}

// The key a widget itself carries, if it has a page.
QString chavePropria(const QWidget* w)
{
    // The property set through definirChave wins over the class name; either counts only if the
    // table has it.
    const QString propriedade = w->property(PropriedadeChave).toString();
    if (Ajuda::temPagina(propriedade))
        return propriedade;
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    return Ajuda::temPagina(classe) ? classe : QString();
}

}  // namespace

const QString Ajuda::Indice = QStringLiteral("index");

const QVector<Ajuda::Pagina>& Ajuda::paginas()
{
    // Several keys share one file, e.g. every report dialog leads to relatorios.html; keys must
    // stay unique, because lookups stop at the first match.
    static const QVector<Pagina> tabela{
        {"index", "index.html"},
        {"TfrmMenu", "janela-principal.html"},
        {"TNdlgLista", "listas.html"},
        // Registers: the list, then the record window.
        {"TlstCli", "lista-clientes.html"},
        {"TfchCli", "cliente.html"},
        {"TfchCliCont", "contato-cliente.html"},
        {"TfchSelCliProdDlg", "materias-primas-cliente.html"},
        {"TlstForm", "lista-solucoes.html"},
        {"TdlgSelTipForm", "nova-solucao.html"},
        {"TfchForm", "solucao.html"},
        {"PaginaNutrientesForm", "solucao-nutrientes.html"},
        {"TfchRelFormNutrDlg", "solucao-nutrientes.html"},
        {"PaginaMateriasPrimasForm", "solucao-materias-primas.html"},
        {"TfchRelFormProdDlg", "solucao-materias-primas.html"},
        {"PaginaResultadosForm", "solucao-resultados.html"},
        {"PaginaSensibilidadeForm", "solucao-sensibilidade.html"},
        {"TdlgCopiarForm", "clonar-solucao.html"},
        {"TdlgMultiFormAct", "alteracao-varias-solucoes.html"},
        {"DlgProgressoLote", "alteracao-varias-solucoes.html"},
        {"TdlgSolMicro", "solucao-micronutrientes.html"},
        {"TlstNutr", "lista-nutrientes.html"},
        {"TfchNutr", "nutriente.html"},
        {"TlstGrpNutr", "lista-grupos-nutrientes.html"},
        {"TfchGrpNutr", "grupo-nutrientes.html"},
        {"TlstForn", "lista-fornecedores.html"},
        {"TfchForn", "fornecedor.html"},
        {"TlstProd", "lista-materias-primas.html"},
        {"TfchProd", "materia-prima.html"},
        {"TlstGrpProd", "lista-grupos-materias-primas.html"},
        {"TfchGrpProd", "grupo-materias-primas.html"},
        {"TlstUsr", "lista-usuarios.html"},
        {"TfchUsr", "usuario.html"},
        {"TlstEmp", "lista-empresa.html"},
        {"TfchEmp", "empresa.html"},
        // Tools and reports.
        {"TdlgConvUnid", "conversao-unidades.html"},
        {"TdlgConfig", "configuracoes.html"},
        {"relatorios", "relatorios.html"},
        {"TdlgRptForm", "relatorio-solucoes.html"},
        {"TNdlgVisRpt", "visualizador-relatorios.html"},
        {"TdlgRptPaginas", "relatorios.html"},
        {"TdlgRptProd", "relatorios.html"},
        {"TdlgRptCliProd", "relatorios.html"},
        {"TdlgRptForn", "relatorios.html"},
        {"TdlgRptLstForm_Prod", "relatorios.html"},
        {"TdlgRptLstForm_Nutr", "relatorios.html"},
        {"TdlgSelCliLotes", "planilha-solucoes-cliente.html"},
        {"TdlgVisGrp", "grafico-solucao.html"},
        {"TdlgMail", "envio-email.html"},
        {"backup", "backup-restauracao.html"},
        {"restauracao", "backup-restauracao.html"},
        {"TdlgDBErro", "erro-banco-dados.html"},
    };
    return tabela;
}

QString Ajuda::chaveFicha(const TNFichaTipo& tipo)
{
    return tipo.nomeClasse();
}

QString Ajuda::chaveLista(const TNFichaTipo& tipo)
{
    // TfchNutr is listed by TlstNutr, as the program's own lists are named.
    QString nome = tipo.nomeClasse();
    // "TfchNutr" becomes "TlstNutr"; names without the Tfch prefix come back unchanged.
    if (nome.startsWith(QLatin1String("Tfch")))
        nome.replace(0, 4, QStringLiteral("Tlst"));
    return nome;
}

void Ajuda::definirChave(QWidget* widget, const QString& chave)
{
    widget->setProperty(PropriedadeChave, chave);
}

bool Ajuda::temPagina(const QString& chave)
{
    // A widget without the property yields an empty string, which never counts as a key.
    if (chave.isEmpty())
        return false;
    for (const Pagina& p : paginas())
        if (chave == QLatin1String(p.chave))
            return true;
    return false;
}

QString Ajuda::arquivo(const QString& chave)
{
    for (const Pagina& p : paginas())
        if (chave == QLatin1String(p.chave))
            return Pastas::DirHelp() + QString::fromLatin1(p.arquivo);
    // Unknown keys, including empty ones, lead to the index page.
    return Pastas::DirHelp() + QStringLiteral("index.html");
}

QString Ajuda::chaveDe(const QWidget* widget)
{
    // Walks from the focus widget up to the top-level window and stops at the first key found.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // Focus outside the pages (the tab bar, the bottom bar): the page on view.
        if (w->isWindow()) {
            // findChildren is recursive, so tab widgets of nested windows are also returned; the
            // window() test below skips them.
            for (const QTabWidget* abas : w->findChildren<const QTabWidget*>()) {
                const QWidget* pagina = abas->currentWidget();
                // A page that contains the focus widget is skipped, because its key is met anyway
                // on the way up. For example, with focus in a field of the first page, the search
                // goes on to the window's own key.
                if (abas->window() != w || !pagina || pagina->isAncestorOf(widget))
                    continue;
                const QString daPagina = chavePropria(pagina);
                if (!daPagina.isEmpty())
                    return daPagina;
            }
        }
        const QString chave = chavePropria(w);
        if (!chave.isEmpty())
            return chave;
    }
    // With no key anywhere in the chain, the index page is used.
    return Indice;
}

void Ajuda::abrir(const QString& chave, QWidget* parent)
{
    const QString pagina = arquivo(chave);
    // std::function converts to false when empty, which sends the page to the browser.
    if (abridorAtual())
        abridorAtual()(pagina, parent);
    else
        abrirNoNavegador(pagina, parent);
}

void Ajuda::setAbridor(Abridor abridor)
{
    abridorAtual() = std::move(abridor);
}

void Ajuda::abrirNoNavegador(const QString& arquivo, QWidget* parent)
{
    const QString caminho = QDir::toNativeSeparators(arquivo);
    // Checked before launching anything, so a missing installation gets its own message.
    if (!QFileInfo::exists(arquivo)) {
        avisar(QStringLiteral("O arquivo de ajuda \"%1\" não foi encontrado.").arg(caminho), parent);
        return;
    }
    // QPointer turns into null if the window closes before the outcome arrives, so the warning
    // then has no parent.
    QPointer<QWidget> janela(parent);
    QObject::connect(AberturaExterna::abrir(arquivo, qApp), &AberturaExterna::concluida, qApp,
                     [janela, caminho](bool aberto) {
                         // Only a failure is reported; a successful opening says nothing.
                         if (!aberto)
                             avisar(QStringLiteral("Não foi possível abrir a ajuda: nenhum navegador abriu o arquivo "
                                                   "\"%1\". Abra esse arquivo num navegador de internet.")
                                        .arg(caminho),
                                    janela);
                     });
}
