#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

// Appearance of the grids: the zebra colours 1 and 2, colour A for the
// other cells of the current row and colour B for the current cell (or the
// whole current row), each with its font. The first instance made becomes
// the shared one; grids without settings of their own use it.
class TNConfig : public QObject {
    Q_OBJECT

public:
    // A font and the colour its text is drawn in.
    struct Fonte {
        QFont font;
        QColor color;
    };

    explicit TNConfig(QObject* parent = nullptr);
    ~TNConfig() override;

    // The first instance still alive; one is made (owned by the
    // application) when there is none.
    static TNConfig& compartilhado();

    QColor bkGridColor1;
    QColor bkGridColor2;
    QColor bkGridColorA;
    QColor bkGridColorB;
    Fonte GridFont1;
    Fonte GridFont2;
    Fonte GridFontA;
    Fonte GridFontB;
};
