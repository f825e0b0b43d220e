/*
 * Builds a list window with Incluir, Editar and Excluir buttons. Each button runs a caller's event
 * or opens the record window of the register type set by setFicha, and then hands the result to
 * ReabrirLocalizar. exbModal builds the window on the stack and sets its events, title, detail
 * buttons, register type, SQL and dictionary. executar then opens the query, sizes the window,
 * runs it modally and closes the dataset afterwards. The Excel export button stays hidden until a
 * shortcut is pressed and the typed password matches the configured one.
 */
#include "ui/framework/TNdlgLista.h"

#include "ui/Ajuda.h"
#include "data/Interacao.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/dataset/ReabrirLocalizar.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/ListaCampos.h"
#include "data/ficha/TNFichaTipo.h"
#include "reports/ExportacaoXlsx.h"
#include "ui/AberturaExterna.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNJvDBUltimGrid.h"
#include "ui/framework/CursorEspera.h"
#include "ui/framework/TNdlgFicha.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLayout>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolButton>

// This shortcut and Ctrl+Alt+F7 both lead to the password prompt for the export.
const QKeySequence TNdlgLista::AtalhoExportacao(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E);

TNdlgLista::TNdlgLista(fb::Connection& conexao, QWidget* parent) : TNdlgBaseLista(conexao, parent)
{
    // The buttons start disabled; AtualizarBotoes enables them according to the list's state.
    const auto criar = [this](const char* nome, const QString& texto, const char* icone) {
        auto* b = new TNBitBtn(pnlDBBtn);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setIcon(QIcon(QStringLiteral(":/icones/%1.svg").arg(QLatin1String(icone))));
        b->setFixedSize(79, 25);
        b->setEnabled(false);
        adicionarBotao(b);
        return b;
    };
    btnInc = criar("btnInc", QStringLiteral("&Incluir"), "BTN_INC");
    // Gaps of 8, 8 and 12 pixels are each inserted just before the layout's last item.
    layoutBotoes()->insertSpacing(layoutBotoes()->count() - 1, 8);
    btnEdt = criar("btnEdt", QStringLiteral("&Editar"), "BTN_EDT");
    layoutBotoes()->insertSpacing(layoutBotoes()->count() - 1, 8);
    btnExc = criar("btnExc", QStringLiteral("E&xcluir"), "BTN_EXC");
    layoutBotoes()->insertSpacing(layoutBotoes()->count() - 1, 12);
    connect(btnInc, &QAbstractButton::clicked, this, &TNdlgLista::incluir);
    connect(btnEdt, &QAbstractButton::clicked, this, &TNdlgLista::editar);
    connect(btnExc, &QAbstractButton::clicked, this, &TNdlgLista::excluir);
    // A double click edits when editing is possible, otherwise includes, and otherwise does
    // nothing.
    connect(grdMestre, &TNDBGrid::duploClique, this, [this] {
        if (btnEdt->isEnabled())
            editar();
        else if (btnInc->isEnabled())
            incluir();
    });

    spdExpExcel = new QToolButton(panelB);
    spdExpExcel->setObjectName(QStringLiteral("spdExpExcel"));
    spdExpExcel->setText(QStringLiteral("Excel"));
    spdExpExcel->setToolTip(QStringLiteral("Exportar para planilha"));
    spdExpExcel->setVisible(false);
    panelB->layout()->addWidget(spdExpExcel);
    connect(spdExpExcel, &QToolButton::clicked, this, &TNdlgLista::exportarPlanilha);
    for (const QKeySequence& tecla : {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F7), AtalhoExportacao}) {
        auto* atalho = new QShortcut(tecla, this);
        connect(atalho, &QShortcut::activated, this, &TNdlgLista::pedirSenhaExportacao);
    }

    // With no register type, no events and no detail buttons the panel stays hidden; setFicha runs
    // this again.
    atualizarPainelBotoes();
}

// The list's parent is the active modal window, or the active window when no modal window is open.
QWidget* TNdlgLista::TNdlgFichaPai()
{
    return TNdlgFicha::janelaAtiva();
}

void TNdlgLista::setFicha(const TNFichaTipo* ficha)
{
    m_ficha = ficha;
    // A key given by the caller wins over the register's own list page.
    if (ficha && property("helpKeyword").toString().isEmpty())
        Ajuda::definirChave(this, Ajuda::chaveLista(*ficha));
    // A register type gives the panel a purpose and changes which buttons may be enabled, so both
    // are refreshed.
    atualizarPainelBotoes();
    AtualizarBotoes();
}

void TNdlgLista::atualizarPainelBotoes()
{
    const bool algumEvento = evtBtnInc || evtBtnEdt || evtBtnExc;
    // Three buttons of its own: more means detail buttons were added.
    int controles = 0;
    for (QObject* o : pnlDBBtn->children())
        if (o->isWidgetType())
            ++controles;
    pnlDBBtn->setVisible(m_ficha || algumEvento || controles > 3);
}

void TNdlgLista::AtualizarBotoes()
{
    TNdlgBaseLista::AtualizarBotoes();
    // btnInc is null until this constructor creates it, so calls that arrive earlier do only the
    // base part.
    if (!btnInc)
        return;
    // Incluir needs the list to be browsing; Editar, Excluir and the row commands also need at
    // least one row.
    btnInc->setEnabled(navegando());
    btnEdt->setEnabled(navegando() && !vazio());
    btnExc->setEnabled(btnEdt->isEnabled());
    for (TNBitBtn* b : m_comandosDaLinha)
        b->setEnabled(btnEdt->isEnabled());
}

// A row command sits in the button column and is enabled exactly when Editar is.
TNBitBtn* TNdlgLista::adicionarComandoDaLinha(const QString& texto, const QString& nome)
{
    auto* b = new TNBitBtn(texto, pnlDBBtn);
    b->setObjectName(nome);
    b->setFixedSize(79, 25);
    adicionarBotao(b);
    m_comandosDaLinha.append(b);
    AtualizarBotoes();
    return b;
}

void TNdlgLista::acionar(TDBFormAction acao, const TdlgListaButtonEvent& evento)
{
    TratadorErros::executar([&] {
        // If the caller's event sets aplicado, or there is no register type, the record window and
        // the reopen are skipped. Errors from either one are caught by TratadorErros.
        bool aplicado = false;
        if (evento)
            evento(*this, cdsMestre(), aplicado);
        if (aplicado || !m_ficha)
            return;
        TCadRet ret;
        if (acao == faInc) {
            // Including passes no key and gives KeyFieldNames in the sixth place. Editing and
            // excluding pass the current row's key names and values instead.
            ret = m_ficha->exbModalProp(faInc, QString(), QVariant(), QString(), QVariant(), KeyFieldNames(), Dic);
        } else {
            QVariantList chaves;
            for (const QString& nome : ListaCampos::nomes(KeyFieldNames()))
                chaves << cdsMestre().fieldByName(nome).value();
            // For example, the key names EMPRESA and CODIGO with row values 1 and 42 give the list
            // {1, 42}, while a single key passes its bare value.
            const QVariant valores = chaves.size() == 1 ? chaves.first() : QVariant(chaves);
            ret = m_ficha->exbModalProp(acao, KeyFieldNames(), valores, QString(), QVariant(), QString(), Dic);
        }
        ReabrirLocalizar(cdsMestre(), ret);
    });
}

void TNdlgLista::incluir()
{
    acionar(faInc, evtBtnInc);
}

void TNdlgLista::editar()
{
    acionar(faEdt, evtBtnEdt);
}

void TNdlgLista::excluir()
{
    acionar(faExc, evtBtnExc);
}

void TNdlgLista::pedirSenhaExportacao()
{
    bool ok = false;
    const QString texto = QInputDialog::getText(this, QStringLiteral("Tamsel Software"), QStringLiteral("Password: "),
                                                QLineEdit::Password, QString(), &ok);
    // The button appears only when the prompt is accepted and the text matches; otherwise nothing
    // is shown.
    if (ok && texto == TConfig::SenhaExportacaoLista())
        spdExpExcel->setVisible(true);
}

void TNdlgLista::exportarPlanilha()
{
    // The suggested file is the window title plus .xlsx, in the user's documents folder.
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString arquivo = QFileDialog::getSaveFileName(
        this, QString(), pasta + QLatin1Char('/') + windowTitle() + QStringLiteral(".xlsx"),
        QStringLiteral("Planilha Excel (*.xlsx)"));
    if (arquivo.isEmpty())
        return;
    // The extension is added when missing, compared case-insensitively: "lotes" becomes
    // "lotes.xlsx", while "LOTES.XLSX" is kept as is.
    const QString destino =
        arquivo.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? arquivo : arquivo + QStringLiteral(".xlsx");
    // The export reads rows without moving the cursor, so the grid needs no freezing.
    const bool ok = TratadorErros::executar([&] {
        const CursorEspera espera;
        ExportacaoXlsx::exportar(cdsMestre(), destino, QStringLiteral("Matriz de Histórico Diário dos Lotes"));
    });
    // The question about opening the file is asked only after a successful export and only when a
    // Tdtm instance exists.
    if (!ok || !Tdtm::instancia()
        || !Tdtm::instancia()->interacao().confirmar(QStringLiteral("Deseja abrir o arquivo?")))
        return;
    AberturaExterna::abrirArquivoGravado(destino);
}

void TNdlgLista::executar(const QString& keyFieldNames)
{
    // An error while opening releases the window with the cursor restored.
    if (!TratadorErros::executar([this] { abrir(); }))
        return;
    // The window is sized after opening, since its width comes from the open grid's visible
    // columns.
    RedimWindow();
    setKeyFieldNames(keyFieldNames);
    exec();
    // The dataset is closed once the modal loop returns, whatever the result.
    cdsMestre().close();
}

void TNdlgLista::exbModal(fb::Connection& ds, const QString& caption, const QString& sql, const TNFichaTipo* ficha,
                          TNDBDic* dic, const QString& keyFieldNames, const QString& helpKeyword)
{
    // Forwards with no events and no detail buttons.
    exbModal(ds, caption, sql, ficha, dic, keyFieldNames, {}, {}, {}, {}, helpKeyword);
}

void TNdlgLista::exbModal(fb::Connection& ds, const QString& caption, const QString& sql, const TNFichaTipo* ficha,
                          TNDBDic* dic, const QString& keyFieldNames, const QVector<TNdlgListaBtnDet>& btnDetArray,
                          const QString& helpKeyword)
{
    exbModal(ds, caption, sql, ficha, dic, keyFieldNames, {}, {}, {}, btnDetArray, helpKeyword);
}

void TNdlgLista::exbModal(fb::Connection& ds, const QString& caption, const QString& sql, const TNFichaTipo* ficha,
                          TNDBDic* dic, const QString& keyFieldNames, const TdlgListaButtonEvent& evtInc,
                          const TdlgListaButtonEvent& evtEdt, const TdlgListaButtonEvent& evtExc,
                          const QVector<TNdlgListaBtnDet>& btnDetArray, const QString& helpKeyword)
{
    // The window lives on the stack, so it is destroyed when exbModal returns.
    TNdlgLista lista(ds, TNdlgFichaPai());
    if (!helpKeyword.isEmpty())
        lista.setProperty("helpKeyword", helpKeyword);
    lista.evtBtnInc = evtInc;
    lista.evtBtnEdt = evtEdt;
    lista.evtBtnExc = evtExc;
    lista.setWindowTitle(caption);
    // Detail buttons come before setFicha so that its panel refresh counts them.
    lista.criarBotoesDetalhe(btnDetArray);
    lista.setFicha(ficha);
    lista.setSQL(sql);
    // A null dictionary keeps the window's current Dic.
    if (dic)
        lista.Dic = dic;
    lista.executar(keyFieldNames);
}
