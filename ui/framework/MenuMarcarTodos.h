#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QMenu;
class TNDBGrid;

// The titles of a grid's flag columns act as buttons: a click opens, at the
// mouse, a menu with the column's label (disabled), "Marcar Todos" and
// "Desmarcar Todos", which set the column on every row through `marcar`.
class MenuMarcarTodos : public QObject {
    Q_OBJECT

public:
    using Marcar = std::function<void(const QString& campo, bool valor)>;

    MenuMarcarTodos(TNDBGrid& grade, const QStringList& campos, Marcar marcar);

    // The menu of a column's title (the caller shows it); null for other columns.
    QMenu* menu(const QString& campo);

private:
    TNDBGrid& m_grade;
    QStringList m_campos;
    Marcar m_marcar;
    QPointer<QMenu> m_menu;
};
