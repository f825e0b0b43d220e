#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <QtTest>

// Types `texto` into `w` as the user would, replacing a line edit's text;
// accented letters too (QTest::keyClicks aborts on them).
inline void escrever(QWidget* w, const QString& texto)
{
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
