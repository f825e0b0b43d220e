#pragma once

#include <QLineEdit>
#include <QString>
#include <QtTest>

// Types `texto` into `w` as the user would, accented letters too (which
// QTest::keyClicks cannot); a line edit's old text is replaced.
inline void escrever(QWidget* w, const QString& texto)
{
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
