/*
 * Lookup box joining two links: m_link to the edited record's key and text fields, and m_lista to
 * the candidate list. A typed key passes through keyPressEvent, which makes sure the box can edit
 * and selects the completed tail. textEdited then reaches aoEditarTexto, which searches the list
 * and makes a pending choice, completing the text. The drop-down popup is built on first use; its
 * signals set a pending choice or restore the snapshot taken on opening. gravarEscolha writes the
 * pending choice on Enter, on focus out, from the button, or through the link's aoGravarPendente
 * hook. The flags m_gravando, m_abrindo and m_buscando stop the link signals raised during those
 * steps from acting on the choice.
 */
#include "ui/controls/TNDBLookupComboBox.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "ui/controls/RecursosControles.h"
#include "ui/controls/TNConfig.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBGridPopup.h"

#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

// Null when the picture cannot be drawn here (no SVG support): the
// button then shows its caption.
QIcon icone(const QString& recurso)
{
    if (!QFile::exists(recurso))
        return QIcon();
    // A resource that exists but draws as a null 16x16 pixmap also counts as unusable.
    QIcon i(recurso);
    return i.pixmap(QSize(16, 16)).isNull() ? QIcon() : i;
}

// Keys that change the text; the rest (moves, shortcuts) pass as they are.
bool alteraTexto(const QKeyEvent* e)
{
    // Deletes, paste and cut change the text even though their key text is empty or not printable.
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut))
        return true;
    const QString t = e->text();
    // A printable character without Ctrl or Alt counts: 'a' does, Ctrl+A does not.
    return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

TNDBLookupComboBox::TNDBLookupComboBox(QWidget* parent) : TNCustom2BtnEdit(parent)
{
    iniciarRecursosControles();
    setSpdBtnCaption(QStringLiteral("▾"));
    setSpdBtnGlyph(icone(QStringLiteral(":/icones/BTN_LOOKUP.svg")));
    setSpdBtn2Caption(QStringLiteral("+"));
    setSpdBtn2Glyph(icone(QStringLiteral(":/icones/BTN_NEW.svg")));

    // Moving to another record drops the open list and any unwritten choice, so no choice carries
    // over to the new record.
    connect(&m_link, &TNFieldDataLink::registroTrocou, this, [this] {
        fecharLista();
        descartarPendente();
        mostrar();
        atualizarSomenteLeitura();
    });
    // Field changes do not overwrite a pending choice that is still on show.
    connect(&m_link, &TNFieldDataLink::dadosMudaram, this, [this] {
        if (!m_pendente)
            mostrar();
    });
    connect(&m_link, &TNFieldDataLink::estadoMudou, this, &TNDBLookupComboBox::aoMudarEstado);
    // The link's hook for a pending choice; its result tells whether the write went through.
    m_link.aoGravarPendente = [this] { return gravarEscolha(); };

    connect(&m_lista, &TNPopupDataLink::rolou, this, &TNDBLookupComboBox::aoRolarLista);
    // When the list stops being active, the drop-down closes and an unbound box becomes read-only.
    connect(&m_lista, &TNPopupDataLink::mudou, this, [this] {
        if (!m_lista.ativo())
            fecharLista();
        atualizarSomenteLeitura();
    });
    connect(this, &QLineEdit::textEdited, this, &TNDBLookupComboBox::aoEditarTexto);
    atualizarSomenteLeitura();
}

TNDBLookupComboBox::~TNDBLookupComboBox()
{
    // The popup is a window of its own: it goes with the box.
    delete m_popup;
}

void TNDBLookupComboBox::setDataSource(ds::DataSet* dataSet)
{
    m_link.setDataSet(dataSet);
    // A new record source counts as a new visit, so OnDropDown runs again.
    m_dropDownRodou = false;
    atualizarSomenteLeitura();
}

void TNDBLookupComboBox::setGridPopupMenu(QMenu* menu)
{
    m_menu = menu;
}

QMenu* TNDBLookupComboBox::gridPopupMenu() const
{
    return m_menu;
}

void TNDBLookupComboBox::setSomenteLeitura(bool on)
{
    m_somenteLeitura = on;
    if (on)
        fecharLista();
    atualizarSomenteLeitura();
}

QVariant TNDBLookupComboBox::keyValue() const
{
    return vinculado() ? m_link.chave() : m_keyValue;
}

void TNDBLookupComboBox::setKeyValue(const QVariant& key)
{
    // A bound box's key lives in the record, so setting it here is ignored.
    if (vinculado())
        return;
    if (key.isNull() || !key.isValid()) {
        m_keyValue = QVariant();
        m_keyText.clear();
    } else {
        QString texto;
        // A key the list cannot turn into text leaves everything as it was and runs no OnChange.
        if (!m_lista.textoDaChave(key, texto))
            return;
        m_keyValue = key;
        m_keyText = texto;
    }
    // An explicit key replaces any pending choice.
    descartarPendente();
    mostrar();
    if (OnChange)
        OnChange();
}

// For example, gridWidth -1 with 20 for the fields, font 9 and a box of 150 gives max(20*8, 150) =
// 160, raised to 180. gridWidth 0 with a box of 250 gives 250.
int TNDBLookupComboBox::larguraLista(int gridWidth, int larguraCaixa, int larguraCampos, int tamanhoFonte)
{
    int largura = gridWidth;
    if (gridWidth == 0)
        largura = larguraCaixa;
    else if (gridWidth < 0)
        largura = qMax(larguraCampos * (tamanhoFonte - 1), larguraCaixa);
    return qMax(largura, 180);
}

TNDBGridPopup* TNDBLookupComboBox::popup() const
{
    return m_popup;
}

bool TNDBLookupComboBox::listaAberta() const
{
    return m_popup && m_popup->isVisible();
}

// --- display and state -------------------------------------------------------

void TNDBLookupComboBox::mostrar()
{
    // A pending choice's text stays on show until it is written or dropped.
    if (m_pendente)
        return;
    // The same text is not set again: that would drop the selection.
    const QString t = vinculado() ? m_link.texto() : m_keyText;
    if (t != text())
        setText(t);
}

void TNDBLookupComboBox::atualizarSomenteLeitura()
{
    // The dialog's read-only flag wins. Otherwise a bound box can edit only while its record is in
    // edit and the link allows changes, and an unbound box only while the list is active.
    bool somenteLeitura = m_somenteLeitura;
    if (!somenteLeitura) {
        if (vinculado())
            somenteLeitura = !(m_link.editando() && m_link.podeModificar());
        else
            somenteLeitura = !m_lista.ativo();
    }
    setReadOnly(somenteLeitura);
}

void TNDBLookupComboBox::aoMudarEstado()
{
    atualizarSomenteLeitura();
    // Posted, cancelled or closed elsewhere: the choice has no record any more.
    if (!m_link.editando() && !m_gravando) {
        fecharLista();
        descartarPendente();
    }
    mostrar();
}

void TNDBLookupComboBox::definirPendente(const QVariant& chave, const QString& texto)
{
    m_pendente = true;
    m_chavePendente = chave;
    m_textoPendente = texto;
}

void TNDBLookupComboBox::descartarPendente()
{
    m_pendente = false;
    m_chavePendente = QVariant();
    m_textoPendente.clear();
}

void TNDBLookupComboBox::restaurar(const Escolha& e)
{
    m_pendente = e.pendente;
    m_chavePendente = e.chave;
    m_textoPendente = e.texto;
    // A pending snapshot shows what was on screen, which may be typed text that matched nothing.
    if (m_pendente)
        setText(e.exibido);
    else
        mostrar();
}

// --- typing -------------------------------------------------------------------

void TNDBLookupComboBox::rodarOnDropDown()
{
    if (m_dropDownRodou)
        return;
    // Marked before the call, so OnDropDown runs once per visit. An Abort keeps the mark; any
    // other error clears it so the next key tries again.
    m_dropDownRodou = true;
    if (!OnDropDown)
        return;
    try {
        OnDropDown();
    } catch (const ds::Abort&) {
    } catch (const std::exception& e) {
        m_dropDownRodou = false;
        MostrarErroControle(this, MensagemErroControle(e), OnErro);
    }
}

bool TNDBLookupComboBox::prepararEdicao()
{
    if (m_somenteLeitura)
        return false;
    // An unbound box edits only while the list is active.
    if (!vinculado())
        return m_lista.ativo();
    bool editando = false;
    // editando stays false unless the link's editar runs and returns true.
    ExecutarNoControle(this, OnErro, [&] { editando = m_link.editar(); });
    return editando;
}

void TNDBLookupComboBox::keyPressEvent(QKeyEvent* e)
{
    // The first key of a visit, even an arrow key, runs OnDropDown.
    rodarOnDropDown();
    const int tecla = e->key();
    if (tecla == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
        dropDown();
        e->accept();
        return;
    }
    if (tecla == Qt::Key_Escape) {
        if (!m_pendente) {
            e->ignore();  // nothing to undo: the dialog's Escape
            return;
        }
        // Escape drops the pending choice, shows the stored text again and selects it.
        descartarPendente();
        mostrar();
        selectAll();
        e->accept();
        return;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Written before the dialog's default button sees the key.
        if (m_pendente && !gravarEscolha()) {
            // A refused write swallows the key, so the dialog never sees it.
            e->accept();
            return;
        }
        TNCustom2BtnEdit::keyPressEvent(e);
        return;
    }
    if (!alteraTexto(e)) {
        TNCustom2BtnEdit::keyPressEvent(e);
        return;
    }
    // A key that edits is swallowed when the box is list-only or the record cannot enter edit.
    if (m_somenteLista || !prepararEdicao()) {
        e->accept();
        return;
    }
    if (tecla == Qt::Key_Backspace) {
        // The completed tail goes with the last typed character.
        if (hasSelectedText() && selectionStart() > 0) {
            const int inicio = selectionStart();
            setSelection(inicio - 1, selectedText().size() + 1);
        }
    } else if (tecla != Qt::Key_Delete && !e->text().isEmpty()) {
        // The typed character replaces any completed tail.
        const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
        setSelection(inicio, text().size() - inicio);
    }
    TNCustom2BtnEdit::keyPressEvent(e);
}

void TNDBLookupComboBox::aoEditarTexto(const QString& texto)
{
    // An emptied box is a pending empty choice, which clears the relation when the box is left.
    if (texto.isEmpty()) {
        definirPendente(QVariant(), QString());
        return;
    }
    bool achou = false;
    // The search moves the list; m_buscando stops aoRolarLista from making its own pending choice
    // meanwhile.
    m_buscando = true;
    try {
        achou = m_lista.procurar(texto);
    } catch (const std::exception& e) {
        MostrarErroControle(this, MensagemErroControle(e), OnErro);
    }
    m_buscando = false;
    // No match: the typed text stays on show, but the pending choice is empty.
    if (!achou) {
        definirPendente(QVariant(), QString());
        return;
    }
    const QString completo = m_lista.texto();
    definirPendente(m_lista.chave(), completo);
    setText(completo);
    // Typing "Ma" that finds "Maria" shows "Maria" with "ria" selected (start 2, length 3), so the
    // next character replaces it.
    setSelection(texto.size(), completo.size() - texto.size());
}

// --- drop-down ----------------------------------------------------------------

TNDBGridPopup* TNDBLookupComboBox::criarPopup()
{
    if (m_popup)
        return m_popup;
    // Built on first use with the box's window as parent; the destructor deletes it.
    m_popup = new TNDBGridPopup(window());
    connect(m_popup, &TNDBGridPopup::escolhido, this, &TNDBLookupComboBox::aoEscolherNaLista);
    connect(m_popup, &TNDBGridPopup::limpo, this, &TNDBLookupComboBox::aoLimparLista);
    // Escape in the list restores what the box showed before opening and returns the focus to the
    // box.
    connect(m_popup, &TNDBGridPopup::cancelado, this, [this] {
        m_fechamentoTratado = true;
        m_voltarParaCaixa = true;
        restaurar(m_antesDeAbrir);
    });
    connect(m_popup, &TNPopupWindow::fechada, this, &TNDBLookupComboBox::aoFecharLista);
    TNDBGrid* grade = m_popup->grade();
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grade, &QWidget::customContextMenuRequested, this, [this, grade](const QPoint& p) {
        if (m_menu)
            m_menu->popup(grade->viewport()->mapToGlobal(p));
    });
    return m_popup;
}

void TNDBLookupComboBox::dropDown()
{
    if (listaAberta())
        return;
    rodarOnDropDown();
    // Nothing opens for a read-only box, for a record that cannot change, or for a list without a
    // text field.
    if (m_somenteLeitura || (vinculado() && !m_link.podeModificar()))
        return;
    const ds::Field* campoTexto = m_lista.textField();
    if (!campoTexto)
        return;

    TNDBGridPopup* p = criarPopup();
    TNDBGrid* grade = p->grade();
    if (grade->dataSet() != m_lista.dataSet())
        grade->setDataSet(m_lista.dataSet());

    // m_abrindo keeps the positioning below from counting as browsing.
    m_abrindo = true;
    m_antesDeAbrir = Escolha{m_pendente, m_chavePendente, m_textoPendente, text()};
    // The list opens on the pending key, or on the stored key when nothing is pending or the
    // pending key is empty.
    QVariant alvo = m_pendente ? m_chavePendente : QVariant();
    if (alvo.isNull())
        alvo = vinculado() ? m_link.chave() : m_keyValue;
    try {
        m_lista.localizar(alvo);
    } catch (const std::exception&) {
        // a key of another type simply is not found
    }

    const int coluna = grade->columnOfField(campoTexto->index());
    if (coluna >= 0) {
        QHeaderView* h = grade->horizontalHeader();
        // The text column is moved to the front on screen only; the model's order is untouched.
        h->moveSection(h->visualIndex(coluna), 0);
        // The current cell goes to the text too, so the view does not scroll sideways.
        const int linha = grade->modelo()->currentRow();
        if (linha >= 0)
            grade->setCurrentIndex(grade->model()->index(linha, coluna));
    }
    grade->horizontalScrollBar()->setValue(0);
    // pointSize is -1 for a pixel-sized font, hence the fall back to the grid's font and then to
    // 8.
    int fonte = grade->NConfig().GridFont1.font.pointSize();
    if (fonte <= 0)
        fonte = grade->font().pointSize();
    if (fonte <= 0)
        fonte = 8;
    const int largura = larguraLista(m_gridWidth, width(), m_lista.larguraCampos(), fonte);
    // Cleared before showing, so a close caused by another window counts as unhandled and restores
    // the snapshot.
    m_fechamentoTratado = false;
    m_voltarParaCaixa = false;
    // GridHeight is the most it takes: a short list gets a short window.
    p->mostrarJunto(this, QSize(largura, p->alturaParaAsLinhas(largura, m_gridHeight)));
    grade->setFocus(Qt::PopupFocusReason);
    m_abrindo = false;
}

void TNDBLookupComboBox::fecharLista()
{
    if (!listaAberta())
        return;
    // A close made here neither restores the snapshot nor takes the focus back.
    m_fechamentoTratado = true;
    m_voltarParaCaixa = false;
    m_popup->hide();
}

void TNDBLookupComboBox::aoRolarLista()
{
    if (!listaAberta() || m_abrindo || m_buscando)
        return;
    // Moving through the open list previews each row as the pending choice.
    definirPendente(m_lista.chave(), m_lista.texto());
    setText(m_textoPendente);
}

void TNDBLookupComboBox::aoEscolherNaLista()
{
    m_fechamentoTratado = true;
    m_voltarParaCaixa = true;
    // A record that cannot enter edit gets the snapshot back instead of the choice.
    if (!prepararEdicao()) {
        restaurar(m_antesDeAbrir);
        return;
    }
    definirPendente(m_lista.chave(), m_lista.texto());
    setText(m_textoPendente);
}

void TNDBLookupComboBox::aoLimparLista()
{
    m_fechamentoTratado = true;
    m_voltarParaCaixa = true;
    if (!prepararEdicao()) {
        restaurar(m_antesDeAbrir);
        return;
    }
    definirPendente(QVariant(), QString());
    setText(QString());
}

void TNDBLookupComboBox::aoFecharLista()
{
    // Closed because another window took over: nothing was chosen.
    if (!m_fechamentoTratado)
        restaurar(m_antesDeAbrir);
    // Read before both flags are reset for the next opening.
    const bool voltar = m_voltarParaCaixa;
    m_fechamentoTratado = false;
    m_voltarParaCaixa = false;
    if (voltar)
        voltarParaCaixa();
}

void TNDBLookupComboBox::voltarParaCaixa()
{
    // The focus was in the popup's window, so the box's window is activated first.
    if (QWidget* w = window())
        w->activateWindow();
    setFocus(Qt::PopupFocusReason);
    selectAll();
}

void TNDBLookupComboBox::spdBtnClick()
{
    if (listaAberta()) {
        fecharLista();
        // A second click closes the list and, when bound, writes the choice at once.
        if (vinculado())
            gravarEscolha();
        return;
    }
    dropDown();
}

void TNDBLookupComboBox::spdBtn2Click()
{
    fecharLista();
    TNCustom2BtnEdit::spdBtn2Click();
}

// --- writing ------------------------------------------------------------------

bool TNDBLookupComboBox::gravarEscolha()
{
    // Nothing pending counts as written.
    if (!m_pendente)
        return true;
    // A call made during a write reports failure instead of writing twice.
    if (m_gravando)
        return false;
    m_gravando = true;
    bool ok = false;
    try {
        if (vinculado()) {
            m_link.gravar(m_chavePendente, m_textoPendente);
        } else {
            m_keyValue = m_chavePendente;
            m_keyText = m_textoPendente;
        }
        descartarPendente();
        if (OnChange)
            OnChange();
        ok = true;
    } catch (const ds::Abort&) {
        // An Abort drops the choice silently and counts as done.
        descartarPendente();
        ok = true;
    } catch (const std::exception& e) {
        // Any other error keeps the choice pending, and the text is selected for correcting.
        MostrarErroControle(this, MensagemErroControle(e), OnErro);
    }
    m_gravando = false;
    if (ok)
        mostrar();
    else
        selectAll();
    return ok;
}

void TNDBLookupComboBox::focusInEvent(QFocusEvent* e)
{
    // Coming back from the drop-down or another window is not a new visit.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        m_dropDownRodou = false;
    TNCustom2BtnEdit::focusInEvent(e);
}

void TNDBLookupComboBox::focusOutEvent(QFocusEvent* e)
{
    TNCustom2BtnEdit::focusOutEvent(e);
    // Leaving for the box's own list, or during its own write, writes nothing.
    if (listaAberta() || m_gravando)
        return;
    // Switching windows or opening a popup keeps the choice pending.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!gravarEscolha()) {
        // Posted with zero delay, so the focus change finishes before the box takes the focus
        // back.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
    }
}
