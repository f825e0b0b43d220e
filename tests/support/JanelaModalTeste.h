#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Plays the user in a modal window that is about to open: waits until a
// modal window other than the one open now is on top (at most `ms`), then
// runs `acao` on it. Chain calls inside `acao` for nested windows.
// The window is let become active first, as a user's would be: keys sent
// before that go to no widget, and focus set before that only lands later.
inline void quandoModal(const std::function<void(QWidget*)>& acao, int ms = 10000)
{
    QPointer<QWidget> atual = QApplication::activeModalWidget();
    auto timer = std::make_shared<QTimer>();
    auto restante = std::make_shared<int>(ms / 10);
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, restante, atual, acao] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != atual && w->isVisible()) {
            timer->stop();
            (void)QTest::qWaitForWindowActive(w);
            acao(w);
            return;
        }
        if (--*restante <= 0)
            timer->stop();
    });
    timer->start();
}
