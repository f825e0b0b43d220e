/*
 * Marks the titles of the listed columns as clickable. On a title click it builds a fresh menu
 * whose two actions call `marcar` with the column name and true or false. The object is a child of
 * the grid and is destroyed with it.
 */
#include "ui/framework/MenuMarcarTodos.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBGridModel.h"

#include <QCursor>
#include <QMenu>

MenuMarcarTodos::MenuMarcarTodos(TNDBGrid& grade, const QStringList& campos, Marcar marcar)
    : QObject(&grade), m_grade(grade), m_campos(campos), m_marcar(std::move(marcar))
{
    // Titles get the clickable look only when the grid's model is a TNDBGridModel. Clicks are
    // handled either way.
    if (auto* m = qobject_cast<TNDBGridModel*>(grade.modelo()))
        for (const QString& c : m_campos)
            m->setTituloAcao(c, true);
    connect(&grade, &TNDBGrid::titleClicked, this, [this](int campo) {
        const ds::DataSet* d = m_grade.dataSet();
        // The clicked index is checked against the dataset's field count before a field is read.
        if (!d || campo < 0 || campo >= d->fieldCount())
            return;
        if (QMenu* m = menu(d->field(campo).fieldName()))
            m->popup(QCursor::pos());
    });
}

QMenu* MenuMarcarTodos::menu(const QString& campo)
{
    ds::DataSet* d = m_grade.dataSet();
    // Column names are matched without regard to case.
    if (!d || !m_campos.contains(campo, Qt::CaseInsensitive))
        return nullptr;
    // Each call deletes the previous menu before building a new one. Because m_menu is a QPointer,
    // a menu already destroyed elsewhere reads as null and the delete does nothing.
    delete m_menu;
    m_menu = new QMenu(&m_grade);
    m_menu->setObjectName(QStringLiteral("menuMarcar"));
    m_menu->addAction(d->fieldByName(campo).displayLabel())->setEnabled(false);
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("Marcar Todos")), &QAction::triggered, this,
            [this, campo] { m_marcar(campo, true); });
    connect(m_menu->addAction(QStringLiteral("Desmarcar Todos")), &QAction::triggered, this,
            [this, campo] { m_marcar(campo, false); });
    return m_menu;
}
