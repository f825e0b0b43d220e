// The client's raw-material page and the formulation window driven in
// seeded random orders of what a user does: typing in the composition or a
// cost (with or without Enter), clicking another row, changing the margin or
// the increment's currency, leaving the page, selecting raw materials,
// Aplicar, Ok, Cancelar, Otimizar and Atualizar Todas. A small model keeps
// what must be stored; once the window is closed the database must equal it,
// and every stored price must follow its data. A failure names its seed and
// the shortest prefix of its actions that fails too.
//
// KAVENOR_SEQUENCIAS_SEGUNDOS sets the time each window gets (default 60);
// KAVENOR_SEQUENCIA_SEMENTE runs one seed alone; KAVENOR_SEQUENCIA_DETALHE
// prints each action as it runs.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/DigitacaoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"
#include "tests/support/RegraPrecoTeste.h"

#include "data/EUserException.h"
#include "data/TConfig.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "formulation/TfchCli.h"
#include "formulation/TfchForm.h"
#include "formulation/ui/DlgSelecaoPorVinculo.h"
#include "formulation/ui/GrupoAjustePrecos.h"
#include "formulation/ui/PaginaMateriasPrimasForm.h"
#include "formulation/ui/RegistroFormulacao.h"
#include "formulation/ui/TfchCliDlg.h"
#include "formulation/ui/TfchFormDlg.h"
#include "masterdata/ui/RegistroCadastros.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/TNframeGridDep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QtTest>

#include <cmath>
#include <optional>

namespace {

constexpr int Cliente = 1;  // "Fazenda Santa Rita"
constexpr int Formulacao = 1;  // its "04-14-08"
constexpr double Cotacao = 5.0;

using Chave = QPair<int, int>;  // raw material, nutrient

// What the user does, as the failure report names it.
struct Acao {
    enum Tipo { Composicao, Custo, Linha, Margem, Moeda, Pagina, Selecionar, Aplicar, Lote, Otimizar, Ok, Cancelar };
    Tipo tipo = Ok;
    int linha = 0;  // row of the list or of the composition
    double valor = 0;
    bool enter = false;
    int pagina = 0;

    QString texto() const
    {
        const QString v = QString::number(valor);
        switch (tipo) {
        case Composicao:
            return QStringLiteral("digita %1 na composição, linha %2%3").arg(v).arg(linha).arg(enter ? ", Enter" : "");
        case Custo:
            return QStringLiteral("digita o custo %1%2").arg(v, enter ? ", Enter" : "");
        case Linha:
            return QStringLiteral("clica na linha %1 das matérias-primas").arg(linha);
        case Margem:
            return QStringLiteral("margem %1").arg(v);
        case Moeda:
            return QStringLiteral("troca a moeda do acréscimo");
        case Pagina:
            return QStringLiteral("vai à página %1 e volta").arg(pagina);
        case Selecionar:
            return QStringLiteral("Selecionar Matérias-Primas, OK");
        case Aplicar:
            return QStringLiteral("Aplicar");
        case Lote:
            return QStringLiteral("Atualizar Todas");
        case Otimizar:
            return QStringLiteral("Otimizar");
        case Ok:
            return QStringLiteral("Ok");
        case Cancelar:
            return QStringLiteral("Cancelar");
        }
        return {};
    }
};

// What the database holds of the page, and what is typed but not stored.
struct Modelo {
    QMap<Chave, double> composicao;  // absent: no content
    QMap<int, double> custos;
    double margem = 0;
    int moeda = 0;

    struct Digitado {
        Chave chave;
        double valor = 0;
    };
    std::optional<Digitado> composicaoPendente;
    std::optional<QPair<int, double>> custoPendente;
    std::optional<double> margemPendente;
    std::optional<int> moedaPendente;
    std::optional<double> margemDoLote;  // the client's margin Atualizar Todas ran with

    void gravarComposicao()
    {
        if (!composicaoPendente)
            return;
        if (composicaoPendente->valor == 0)
            composicao.remove(composicaoPendente->chave);
        else
            composicao[composicaoPendente->chave] = composicaoPendente->valor;
        composicaoPendente.reset();
    }
    void gravarCusto()
    {
        if (custoPendente)
            custos[custoPendente->first] = custoPendente->second;
        custoPendente.reset();
    }
    void gravarDetalhes()
    {
        gravarComposicao();
        gravarCusto();
    }
    void gravarMestre()
    {
        if (margemPendente)
            margem = *margemPendente;
        if (moedaPendente)
            moeda = *moedaPendente;
        margemPendente.reset();
        moedaPendente.reset();
    }
    double margemVista() const { return margemPendente.value_or(margem); }
    int moedaVista() const { return moedaPendente.value_or(moeda); }
};

// The statements that read one window's stored state.
struct Tabelas {
    QString composicao;  // prod|nutr|qt
    QString custos;  // prod|cost
    QString mestre;  // margin|currency
};

const Tabelas TabelasCliente{
    QStringLiteral("select Prod_Id, Nutr_Id, RelCliProdNutr_Qt from RelCliProdNutr where Cli_Id = 1"),
    QStringLiteral("select Prod_Id, RelCliProd_Custo from RelCliProd where Cli_Id = 1"),
    QStringLiteral("select coalesce(Cli_Prods_Margem, 0), coalesce(Cli_Prods_Moeda, 0) from Cli where Cli_Id = 1")};
const Tabelas TabelasFormulacao{
    QStringLiteral("select Prod_Id, Nutr_Id, RelFormProdNutr_Qt from RelFormProdNutr where Form_Id = 1"),
    QStringLiteral("select Prod_Id, RelFormProd_Custo from RelFormProd where Form_Id = 1"),
    QStringLiteral("select coalesce(Form_Prods_Margem, 0), coalesce(Form_Prods_Moeda, 0) from Form where Form_Id = 1")};

// The window's parts the user touches, the same on both windows.
struct Partes {
    TNdlgFichaPags* dlg = nullptr;
    QWidget* pgProd = nullptr;
    TNDBGrid* lista = nullptr;
    TNDBGrid* composicao = nullptr;
    GrupoAjustePrecos* ajuste = nullptr;
    TNBitBtn* btnSel = nullptr;
    QString campoCusto;
    QString campoTeor;
    // A change of the margin or the currency reopens the list (the
    // formulation's) or prices it in place (the client's).
    bool reabreNaMargem = false;
};

bool ehItem(TNDBGrid* g, int linha)
{
    ds::DataSet& d = *g->dataSet();
    bool item = false;
    d.readRow(linha, [&] { item = d.fieldByName(QStringLiteral("TIPO")).asInteger() == 2; });
    return item;
}

int idNaLinha(TNDBGrid* g, int linha, const char* campo)
{
    ds::DataSet& d = *g->dataSet();
    int id = 0;
    d.readRow(linha, [&] { id = d.fieldByName(QLatin1String(campo)).asInteger(); });
    return id;
}

QModelIndex celula(TNDBGrid* g, int linha, const QString& campo)
{
    ds::DataSetModel* m = g->modelo();
    return m->index(linha, m->columnOf(campo));
}

void clicarCelula(TNDBGrid* g, const QModelIndex& i)
{
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

// A user typing in a cell: a click on it, the text typed into the editor
// that opens, then Enter or nothing (the editor then stays open until the
// focus leaves it).
QString digitarNaCelula(TNDBGrid* g, int linha, const QString& campo, const QString& texto, bool enter)
{
    const QModelIndex i = celula(g, linha, campo);
    if (!i.isValid())
        return QStringLiteral("a célula %1 da linha %2 não existe").arg(campo).arg(linha);
    clicarCelula(g, i);
    // A click on the cell already current opens its editor after the
    // double-click interval; otherwise F2 or a typed key would.
    static_cast<QAbstractItemView*>(g)->edit(i);
    QWidget* editor = nullptr;
    QTest::qWaitFor(
        [&] {
            editor = QApplication::focusWidget();
            return editor && editor != g;
        },
        2000);
    if (!editor || editor == g)
        return QStringLiteral("o editor da célula %1 não abriu (foco em %2, janela ativa %3, linha atual %4, "
                              "editável %5, estado %6)")
            .arg(campo, editor ? QString::fromLatin1(editor->metaObject()->className()) : QStringLiteral("nada"),
                 QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QStringLiteral("nenhuma"))
            .arg(g->dataSet()->recNo() - 1)
            .arg(int(bool(i.flags() & Qt::ItemIsEditable)))
            .arg(int(g->dataSet()->state()));
    escrever(editor, texto);
    if (enter)
        QTest::keyClick(editor, Qt::Key_Return);
    return {};
}

// As a user types it: the locale's decimal comma, no thousands separator.
QString numero(double v)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', 2);
}

}  // namespace

class TstSequencias : public QObject {
    Q_OBJECT

    AmbienteBanco m_amb;
    QStringList m_erros;
    // KAVENOR_SEQUENCIA_DETALHE: each action is printed as it runs.
    const bool m_detalhe = qEnvironmentVariableIsSet("KAVENOR_SEQUENCIA_DETALHE");
    Acao::Tipo m_fim = Acao::Ok;  // how the last sequence was to close its window

    QStringList linhas(const QString& sql) { return linhasSql(m_amb.dtm->sqlCon(), sql); }

    Modelo lerModelo(const Tabelas& t)
    {
        Modelo m;
        for (const QString& l : linhas(t.composicao)) {
            const QStringList c = l.split(u'|');
            if (!c.value(2).isEmpty() && c.value(2).toDouble() != 0)
                m.composicao[{c[0].toInt(), c[1].toInt()}] = c[2].toDouble();
        }
        for (const QString& l : linhas(t.custos)) {
            const QStringList c = l.split(u'|');
            m.custos[c[0].toInt()] = c.value(1).toDouble();
        }
        const QStringList mestre = linhas(t.mestre).value(0).split(u'|');
        m.margem = mestre.value(0).toDouble();
        m.moeda = mestre.value(1).toInt();
        return m;
    }

    // What the database holds against the model.
    QString divergencias(const Tabelas& t, const Modelo& esperado)
    {
        const Modelo lido = lerModelo(t);
        QString r;
        const auto iguais = [](double a, double b) { return std::abs(a - b) < 1e-6; };
        for (auto it = esperado.composicao.cbegin(); it != esperado.composicao.cend(); ++it)
            if (!lido.composicao.contains(it.key()) || !iguais(lido.composicao.value(it.key()), it.value()))
                r += QStringLiteral("teor %1/%2: guardado %3, esperado %4\n")
                         .arg(it.key().first)
                         .arg(it.key().second)
                         .arg(lido.composicao.contains(it.key()) ? QString::number(lido.composicao.value(it.key()))
                                                                 : QStringLiteral("nenhum"))
                         .arg(it.value());
        for (auto it = lido.composicao.cbegin(); it != lido.composicao.cend(); ++it)
            if (!esperado.composicao.contains(it.key()))
                r += QStringLiteral("teor %1/%2: guardado %3, esperado nenhum\n")
                         .arg(it.key().first)
                         .arg(it.key().second)
                         .arg(it.value());
        for (auto it = esperado.custos.cbegin(); it != esperado.custos.cend(); ++it)
            if (!iguais(lido.custos.value(it.key()), it.value()))
                r += QStringLiteral("custo de %1: guardado %2, esperado %3\n")
                         .arg(it.key())
                         .arg(lido.custos.value(it.key()))
                         .arg(it.value());
        if (!iguais(lido.margem, esperado.margem))
            r += QStringLiteral("margem: guardada %1, esperada %2\n").arg(lido.margem).arg(esperado.margem);
        if (lido.moeda != esperado.moeda)
            r += QStringLiteral("moeda: guardada %1, esperada %2\n").arg(lido.moeda).arg(esperado.moeda);
        return r;
    }

    // --- one action: what the window is made to do, and what the model expects of it -------------

    // Picks an action the window can take now.
    static Acao sortear(QRandomGenerator& rng, const Partes& p, int linhaAtual, bool cliente)
    {
        static const double teores[] = {0, 1.5, 2.25, 10, 33.5};
        static const double custos[] = {800, 1234.5, 2950};
        static const double margens[] = {0, 8, 12, 20, 30};
        const int nLinhas = p.lista->dataSet()->recordCount();
        const bool item = linhaAtual >= 0 && linhaAtual < nLinhas && ehItem(p.lista, linhaAtual);
        for (;;) {
            Acao a;
            a.tipo = static_cast<Acao::Tipo>(rng.bounded(int(Acao::Ok)));
            switch (a.tipo) {
            case Acao::Composicao:
                if (!item || p.composicao->dataSet()->recordCount() == 0)
                    continue;
                a.linha = rng.bounded(p.composicao->dataSet()->recordCount());
                a.valor = teores[rng.bounded(int(std::size(teores)))];
                a.enter = rng.bounded(2) == 1;
                return a;
            case Acao::Custo:
                if (!item)
                    continue;
                a.valor = custos[rng.bounded(int(std::size(custos)))];
                a.enter = rng.bounded(2) == 1;
                return a;
            case Acao::Linha:
                a.linha = rng.bounded(nLinhas);
                if (a.linha == linhaAtual)
                    continue;
                return a;
            case Acao::Margem:
                a.valor = margens[rng.bounded(int(std::size(margens)))];
                return a;
            case Acao::Pagina: {
                a.pagina = rng.bounded(p.dlg->pgc->count());
                if (p.dlg->pgc->widget(a.pagina) == p.pgProd)
                    continue;
                return a;
            }
            case Acao::Lote:
                if (!cliente)
                    continue;
                return a;
            case Acao::Otimizar:
                if (cliente)
                    continue;
                return a;
            default:
                return a;
            }
        }
    }

    // Runs `a` in the window and moves the model as the rule says: a value
    // typed is stored when its row or its list is left, and only Cancelar
    // drops it.
    QString executar(const Acao& a, const Partes& p, Modelo& m, int& linhaAtual, bool& aberta)
    {
        TNdlgFichaPags* dlg = p.dlg;
        // Back from another window (a selection, the batch's progress), as
        // the window manager gives the keyboard back to the one beneath.
        // (Offscreen, the platform may still count it active while the
        // application does not, so the application is told too.)
        const auto reativar = [dlg] {
            QTest::qWait(20);  // the other window is gone
            dlg->activateWindow();
            (void)QTest::qWaitForWindowActive(dlg, 2000);
            if (QApplication::activeWindow() != dlg)
                QApplication::setActiveWindow(dlg);
        };
        const auto voltarALista = [&] {
            dlg->pgc->setCurrentWidget(p.pgProd);
            linhaAtual = 0;  // the list opens on its first row
        };
        switch (a.tipo) {
        case Acao::Composicao: {
            const int prod = idNaLinha(p.lista, linhaAtual, "PROD_ID");
            const int nutr = idNaLinha(p.composicao, a.linha, "NUTR_ID");
            if (m.composicaoPendente && m.composicaoPendente->chave.second != nutr)
                m.gravarComposicao();  // the composition's cursor leaves that row
            const QString erro = digitarNaCelula(p.composicao, a.linha, p.campoTeor, numero(a.valor), a.enter);
            m.composicaoPendente = Modelo::Digitado{{prod, nutr}, a.valor};
            return erro;
        }
        case Acao::Custo: {
            const int prod = idNaLinha(p.lista, linhaAtual, "PROD_ID");
            const QString erro = digitarNaCelula(p.lista, linhaAtual, p.campoCusto, numero(a.valor), a.enter);
            m.custoPendente = {prod, a.valor};
            return erro;
        }
        case Acao::Linha:
            clicarCelula(p.lista, celula(p.lista, a.linha, QStringLiteral("PROD_NOME")));
            m.gravarDetalhes();
            linhaAtual = a.linha;
            return {};
        case Acao::Margem:
            if (a.valor == m.margemVista())
                return {};  // the same value is no change
            escrever(p.ajuste->edtMargem, numero(a.valor));
            p.lista->setFocus();
            m.margemPendente = a.valor;
            m.gravarCusto();
            if (p.reabreNaMargem) {
                m.gravarComposicao();
                linhaAtual = 0;
            }
            return {};
        case Acao::Moeda: {
            const int nova = 1 - m.moedaVista();
            p.ajuste->cboMoeda->setFocus();  // the click that opens its list
            p.ajuste->cboMoeda->setCurrentIndex(nova);
            emit p.ajuste->cboMoeda->activated(nova);
            m.moedaPendente = nova;
            m.gravarCusto();
            if (p.reabreNaMargem) {
                m.gravarComposicao();
                linhaAtual = 0;
            }
            return {};
        }
        case Acao::Pagina:
            dlg->pgc->setCurrentIndex(a.pagina);
            if (dlg->pgc->currentIndex() != a.pagina)
                return QStringLiteral("a página não mudou");
            m.gravarDetalhes();
            voltarALista();
            if (a.pagina == 0)
                m.gravarMestre();  // leaving the first page saves the record
            return {};
        case Acao::Selecionar: {
            bool abriu = false;
            quandoModal([&](QWidget* w) {
                auto* sel = qobject_cast<DlgSelecaoPorVinculo*>(w);
                if (!sel)
                    return;
                abriu = true;
                QTest::mouseClick(sel->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(p.btnSel, Qt::LeftButton);
            reativar();
            m.gravarDetalhes();
            linhaAtual = 0;
            return abriu ? QString() : QStringLiteral("a seleção não abriu");
        }
        case Acao::Aplicar:
            if (!dlg->btnApl->isEnabled())
                return {};
            QTest::mouseClick(dlg->btnApl, Qt::LeftButton);
            m.gravarDetalhes();
            m.gravarMestre();
            return {};
        case Acao::Lote: {
            auto* cli = static_cast<TfchCliDlg*>(dlg);
            dlg->pgc->setCurrentWidget(cli->pgForm);
            m.gravarDetalhes();
            QTest::mouseClick(cli->frameForm->btnCmd2, Qt::LeftButton);  // "Deseja salvar …?" answered Sim
            reativar();
            m.gravarMestre();
            m.margemDoLote = m.margem;
            voltarALista();
            return {};
        }
        case Acao::Otimizar:
            QTest::mouseClick(static_cast<TfchFormDlg*>(dlg)->btnOtimizar, Qt::LeftButton);
            reativar();
            m.gravarDetalhes();
            m.gravarMestre();
            voltarALista();
            return {};
        case Acao::Ok:
        case Acao::Cancelar: {
            const bool ok = a.tipo == Acao::Ok;
            dlg->pgc->setCurrentIndex(0);
            if (ok) {
                m.gravarDetalhes();
                m.gravarMestre();  // leaving the list's page and Ok both store
            } else {
                m.gravarDetalhes();  // leaving the list's page stores what was typed there
                m.margemPendente.reset();
                m.moedaPendente.reset();
            }
            QTest::mouseClick(ok ? dlg->btnOk : dlg->btnCcl, Qt::LeftButton);
            aberta = dlg->isVisible();
            return aberta ? QStringLiteral("a janela não fechou") : QString();
        }
        }
        return {};
    }

    // One sequence: the window opened on a fresh database, `passos` actions
    // (at most `limite` of them), then `fechamento`. Returns what went wrong.
    QString sequencia(bool cliente, quint32 semente, int limite, QList<Acao>& feitas,
                      std::optional<Acao::Tipo> fechamento = std::nullopt)
    {
        m_amb.novoBanco();
        TConfig::setCotDolar(Cotacao);
        m_erros.clear();
        const Tabelas& t = cliente ? TabelasCliente : TabelasFormulacao;
        Modelo m = lerModelo(t);
        QRandomGenerator rng(semente);
        const int passos = std::min(limite, 2 + int(rng.bounded(12)));
        const Acao::Tipo fim = fechamento.value_or(rng.bounded(2) == 0 ? Acao::Ok : Acao::Cancelar);
        m_fim = fim;
        feitas.clear();
        QString problema;
        bool aberta = true;

        quandoModal([&](QWidget* w) {
            Partes p;
            if (auto* c = qobject_cast<TfchCliDlg*>(w)) {
                p = {c,
                     c->pgProd,
                     c->grdCliProd,
                     c->grdComposicao,
                     c->gbAjustePrecos,
                     c->btnSelProd,
                     QStringLiteral("RELCLIPROD_CUSTO"),
                     QStringLiteral("RELCLIPRODNUTR_QT"),
                     false};
            } else if (auto* f = qobject_cast<TfchFormDlg*>(w)) {
                p = {f,
                     f->pgProd,
                     f->pgProd->grdRFP,
                     f->pgProd->grdRFPN,
                     f->pgProd->gbAjustePrecos,
                     f->pgProd->btnSelProd,
                     QStringLiteral("RELFORMPROD_CUSTO"),
                     QStringLiteral("RELFORMPRODNUTR_QT"),
                     true};
            } else {
                problema = QStringLiteral("a janela esperada não abriu");
                return;
            }
            int linhaAtual = 0;
            try {
                passosNaJanela(p, rng, m, passos, fim, cliente, semente, linhaAtual, feitas, problema, aberta);
            } catch (const EUserException& e) {
                problema = QStringLiteral("erro no meio da sequência: ") + e.mensagem();
            } catch (const std::exception& e) {
                problema = QStringLiteral("erro no meio da sequência: ") + QString::fromUtf8(e.what());
            }
            if (aberta) {
                // Whatever kept it open was reported: the window goes anyway.
                p.dlg->QDialog::done(QDialog::Rejected);
            }
        });
        if (cliente)
            TfchCliTipo::instancia().exbEdt(QStringLiteral("Cli_Id"), Cliente, QString(), QVariant(), QString());
        else
            TfchFormTipo::instancia().exbEdt(QStringLiteral("Form_Id"), Formulacao, QString(), QVariant(), QString());
        return problema.isEmpty() ? conferirBanco(cliente, t, m) : problema;
    }

    void passosNaJanela(const Partes& p, QRandomGenerator& rng, Modelo& m, int passos, Acao::Tipo fim, bool cliente,
                        quint32 semente, int& linhaAtual, QList<Acao>& feitas, QString& problema, bool& aberta)
    {
        p.dlg->pgc->setCurrentWidget(p.pgProd);
        for (int i = 0; i < passos && problema.isEmpty(); ++i) {
            const Acao a = sortear(rng, p, linhaAtual, cliente);
            feitas << a;
            if (m_detalhe)
                qInfo("semente %u, passo %d: %s", semente, i + 1, qPrintable(a.texto()));
            problema = executar(a, p, m, linhaAtual, aberta);
            if (problema.isEmpty() && !m_erros.isEmpty())
                problema = QStringLiteral("erro mostrado: ") + m_erros.join(QStringLiteral("; "));
        }
        if (problema.isEmpty()) {
            Acao a;
            a.tipo = fim;
            feitas << a;
            problema = executar(a, p, m, linhaAtual, aberta);
        }
    }

    // The database against the model once the window is closed.
    QString conferirBanco(bool cliente, const Tabelas& t, const Modelo& m)
    {
        if (!m_erros.isEmpty())
            return QStringLiteral("erro mostrado: ") + m_erros.join(QStringLiteral("; "));
        fb::Connection& con = m_amb.dtm->sqlCon();
        QString r = divergencias(t, m);
        if (cliente) {
            r += divergenciasPrecosCliente(con, Cliente, Cotacao);
            if (m.margemDoLote)
                for (const QString& l : linhasSql(con, QStringLiteral("select Form_Id, Form_Prods_Margem from Form "
                                                                      "where Cli_Id = 1"))) {
                    const QStringList c = l.split(u'|');
                    if (std::abs(c.value(1).toDouble() - *m.margemDoLote) > 1e-6)
                        r += QStringLiteral("formulação %1: margem %2, o lote correu com %3\n")
                                 .arg(c[0], c.value(1))
                                 .arg(*m.margemDoLote);
                    r += divergenciasPrecosFormulacao(con, c[0].toInt(), Cotacao);
                }
        } else {
            r += divergenciasPrecosFormulacao(con, Formulacao, Cotacao);
        }
        return r;
    }

    void correr(bool cliente)
    {
        const int segundos = qEnvironmentVariableIsSet("KAVENOR_SEQUENCIAS_SEGUNDOS")
                                 ? qEnvironmentVariableIntValue("KAVENOR_SEQUENCIAS_SEGUNDOS")
                                 : 60;
        QList<quint32> sementes;
        if (qEnvironmentVariableIsSet("KAVENOR_SEQUENCIA_SEMENTE"))
            sementes << quint32(qEnvironmentVariableIntValue("KAVENOR_SEQUENCIA_SEMENTE"));
        QElapsedTimer relogio;
        relogio.start();
        int feitas = 0;
        for (quint32 semente = 1; feitas < 400; ++semente) {
            if (sementes.isEmpty() && relogio.elapsed() > segundos * 1000)
                break;
            const quint32 s = sementes.isEmpty() ? semente : sementes.first();
            QList<Acao> acoes;
            const QString problema = sequencia(cliente, s, 1000, acoes);
            ++feitas;
            if (!problema.isEmpty()) {
                // The shortest prefix that fails with the same ending.
                const Acao::Tipo fim = m_fim;
                QList<Acao> curta = acoes;
                QString motivo = problema;
                for (int k = 0; k + 1 < acoes.size(); ++k) {
                    QList<Acao> prefixo;
                    const QString p = sequencia(cliente, s, k, prefixo, fim);
                    if (!p.isEmpty()) {
                        curta = prefixo;
                        motivo = p;
                        break;
                    }
                }
                QStringList passos;
                for (const Acao& a : curta)
                    passos << a.texto();
                QFAIL(qPrintable(QStringLiteral("semente %1 (KAVENOR_SEQUENCIA_SEMENTE=%1)\npassos:\n- %2\n%3")
                                     .arg(s)
                                     .arg(passos.join(QStringLiteral("\n- ")), motivo)));
            }
            if (!sementes.isEmpty())
                break;
        }
        qInfo("%d sequências em %.1f s", feitas, relogio.elapsed() / 1000.0);
        QVERIFY(feitas > 0);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_amb.preparar();
        RegistrarCadastros();
        RegistrarFormulacao();
        TratadorErros::setApresentador([this](const TratadorErros::Relato& r) { m_erros << r.mensagem; });
    }
    void cleanupTestCase()
    {
        TratadorErros::setApresentador({});
        m_amb.encerrar();
    }

    void paginaDeMateriasPrimasDoCliente() { correr(true); }
    void janelaDaFormulacao() { correr(false); }
};

QTEST_MAIN(TstSequencias)
#include "tst_sequencias.moc"
