/*
 * Routes the view's item hooks back into TNDBGrid. Painting hands the cell to the grid with the
 * style option already filled from the model. Editing uses a TNDBGridInplaceEdit set up from the
 * grid's per-field pick list and ellipsis settings, and its button click is re-emitted as the
 * grid's editButtonClicked with the field index. Editor text is loaded and compared through the
 * same textoDaLinha call, so only a changed text reaches the model. Check columns without a hosted
 * control toggle on a left release inside the cell or on a bare Space.
 */
#include "ui/controls/TNDBGridDelegate.h"

#include "data/dataset/DataSetModel.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBGridInplaceEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

TNDBGridDelegate::TNDBGridDelegate(TNDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void TNDBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    // Fills text, font and check state from the model into a copy, since the given option is
    // const.
    initStyleOption(&opt, index);
    m_grid->pintarCelula(painter, opt, index);
}

QWidget* TNDBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new TNDBGridInplaceEdit(parent);
    const int campo = m_grid->fieldIndexAtColumn(index.column());
    if (const auto* e = m_grid->editorDe(campo)) {
        editor->setPickList(e->itens, e->linhas);
        editor->setEllipsis(e->reticencias);
    }
    connect(editor, &TNDBGridInplaceEdit::editButtonClicked, m_grid,
            [g = m_grid, campo] { emit g->editButtonClicked(campo); });
    return editor;
}

void TNDBGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* e = qobject_cast<TNDBGridInplaceEdit*>(editor)) {
        e->setText(m_grid->textoDaLinha(index.row(), m_grid->fieldIndexAtColumn(index.column()), false));
        e->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TNDBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* e = qobject_cast<TNDBGridInplaceEdit*>(editor);
    if (!e) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Writing an unchanged text would start an edit for nothing.
    if (e->text() != m_grid->textoDaLinha(index.row(), m_grid->fieldIndexAtColumn(index.column()), false))
        model->setData(index, e->text(), Qt::EditRole);
}

void TNDBGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool TNDBGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem&,
                                   const QModelIndex& index)
{
    auto* m = qobject_cast<ds::DataSetModel*>(model);
    if (!m || !m->isCheckColumn(index.column()) || m_grid->controlOf(m_grid->fieldIndexAtColumn(index.column())))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Presses pass to the view so a click still moves the current cell; the mark toggles on
        // the release.
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(event);
        // consumirSoltar swallows the release that ends a double click the grid handled, so that
        // release does not toggle the mark a second time.
        if (me->button() != Qt::LeftButton || m_grid->consumirSoltar())
            return false;
        // A release outside the cell, after dragging away from it, toggles nothing.
        if (!m_grid->visualRect(index).contains(me->position().toPoint()))
            return false;
        m_grid->alternarMarca(index);
        return true;
    }
    case QEvent::KeyPress: {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() != Qt::Key_Space || ke->modifiers() != Qt::NoModifier)
            return false;
        m_grid->alternarMarca(index);
        return true;
    }
    default:
        return false;
    }
}

bool TNDBGridDelegate::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = qobject_cast<TNDBGridInplaceEdit*>(obj);
        const auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // Ctrl+Enter fires the ellipsis button, and returning true keeps the base filter from
        // committing and closing the editor.
        if (e && enter && (ke->modifiers() & Qt::ControlModifier) && e->ellipsis()) {
            emit e->editButtonClicked();
            return true;
        }
        // Alt+Up/Down belong to the drop-down, not to the view.
        if (e && (ke->modifiers() & Qt::AltModifier) && (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down))
            return false;
    }
    return QStyledItemDelegate::eventFilter(obj, event);
}
