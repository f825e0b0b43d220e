#include "ui/controls/TNDBComboBox.h"

#include "data/dataset/DataSet.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QTimer>
#include <QWheelEvent>

TNDBComboBox::TNDBComboBox(QWidget* parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    connect(&m_link, &TNFieldDataLink::registroTrocou, this, [this] {
        m_modificado = false;
        carregar();
        atualizarSomenteLeitura();
    });
    connect(&m_link, &TNFieldDataLink::dadosMudaram, this, [this] {
        if (!m_modificado)
            carregar();
    });
    connect(&m_link, &TNFieldDataLink::estadoMudou, this, &TNDBComboBox::aoMudarEstado);
    connect(this, &QComboBox::activated, this, &TNDBComboBox::aoEscolher);
    m_link.aoGravarPendente = [this] { return gravar(); };
    atualizarSomenteLeitura();
}

void TNDBComboBox::setSomenteLeitura(bool on)
{
    m_somenteLeitura = on;
    atualizarSomenteLeitura();
}

bool TNDBComboBox::bloqueado() const
{
    return m_somenteLeitura || !m_link.podeModificar();
}

void TNDBComboBox::atualizarSomenteLeitura()
{
    if (QLineEdit* le = lineEdit()) {
        le->setReadOnly(bloqueado());
        // The line edit of an editable box appears later than the constructor.
        connect(le, &QLineEdit::textEdited, this, &TNDBComboBox::aoEditarTexto, Qt::UniqueConnection);
    }
}

void TNDBComboBox::aoMudarEstado()
{
    atualizarSomenteLeitura();
    if (!m_link.editando())
        m_modificado = false;
    if (!m_modificado)
        carregar();
}

QString TNDBComboBox::textoExibido() const
{
    return isEditable() ? currentText() : m_texto;
}

void TNDBComboBox::carregar()
{
    atualizarSomenteLeitura();
    m_texto = m_link.textoExibicao();
    const QSignalBlocker bloqueio(this);
    setCurrentIndex(findText(m_texto, Qt::MatchFixedString));
    if (isEditable())
        setEditText(m_texto);
    update();
}

bool TNDBComboBox::escrever(const QString& texto)
{
    m_gravando = true;
    bool ok = false;
    try {
        m_link.gravarTexto(texto);
        ok = true;
    } catch (const ds::Abort&) {
    } catch (const std::exception& e) {
        MostrarErroControle(this, MensagemErroControle(e), OnErro);
    }
    m_gravando = false;
    return ok;
}

void TNDBComboBox::aoEscolher(int index)
{
    if (bloqueado() || index < 0) {
        carregar();
        return;
    }
    m_modificado = false;
    escrever(itemText(index));
    carregar();
}

void TNDBComboBox::aoEditarTexto()
{
    if (m_modificado)
        return;
    m_modificado = true;
    bool editando = false;
    try {
        editando = !m_somenteLeitura && m_link.editar();
    } catch (const ds::Abort&) {
    } catch (const std::exception& e) {
        MostrarErroControle(this, MensagemErroControle(e), OnErro);
    }
    if (!editando) {
        m_modificado = false;
        carregar();
    }
}

bool TNDBComboBox::gravar()
{
    if (!m_modificado || m_gravando)
        return !m_modificado;
    if (!escrever(currentText())) {
        if (QLineEdit* le = lineEdit())
            le->selectAll();
        return false;
    }
    m_modificado = false;
    carregar();
    return true;
}

void TNDBComboBox::showPopup()
{
    if (bloqueado())
        return;
    QComboBox::showPopup();
}

void TNDBComboBox::paintEvent(QPaintEvent* e)
{
    if (isEditable()) {
        QComboBox::paintEvent(e);
        return;
    }
    // As QComboBox paints itself, with the field's text in place of the item's.
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = m_texto;
    if (currentIndex() < 0 || itemText(currentIndex()) != m_texto)
        opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void TNDBComboBox::keyPressEvent(QKeyEvent* e)
{
    if (isEditable()) {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (e->key() == Qt::Key_Escape && m_modificado) {
            m_modificado = false;
            carregar();
            e->accept();
            return;
        }
        if (enter && m_modificado && !gravar()) {
            e->accept();
            return;
        }
    }
    if (bloqueado()) {
        switch (e->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            break;
        default:
            // Arrows, letters and F4 would choose or open: nothing to choose here.
            e->ignore();
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

void TNDBComboBox::wheelEvent(QWheelEvent* e)
{
    if (bloqueado()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void TNDBComboBox::focusOutEvent(QFocusEvent* e)
{
    const bool saindo = e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
    QComboBox::focusOutEvent(e);
    if (saindo && m_modificado && !m_gravando && !gravar())
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}
