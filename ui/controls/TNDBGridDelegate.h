/*
 * Declares the delegate of TNDBGrid. As the grid's friend it reaches the grid's private painting,
 * editor lookup and mark toggling, and the grid passed to its constructor is also its QObject
 * parent.
 */
#pragma once

#include <QStyledItemDelegate>

class TNDBGrid;

// Draws the grid's cells through the grid (colours, hosted controls, check
// boxes) and gives ordinary columns their cell editor.
class TNDBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TNDBGridDelegate(TNDBGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    // Not owned; the delegate is deleted with its parent grid, so the pointer stays valid for the
    // delegate's whole life.
    TNDBGrid* m_grid;
};
