#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The test function (and data row) running now.
inline QByteArray testeAtual()
{
    return QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
}

// Plays the user in a modal window that is about to open: waits until a
// modal window other than the one open now is on top (at most `ms`), then
// runs `acao` on it. Chain calls inside `acao` for nested windows.
// The window is let become active first, as a user's would be: keys sent
// before that go to no widget, and focus set before that only lands later.
// The wait ends by the clock and with the test function that set it: a busy
// event loop drops timer ticks, and a wait outliving its caller would run
// `acao` on a later window, writing through references to dead locals.
inline void quandoModal(const std::function<void(QWidget*)>& acao, int ms = 10000)
{
    QPointer<QWidget> atual = QApplication::activeModalWidget();
    const QDeadlineTimer prazo(ms);
    const QByteArray teste = testeAtual();
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, prazo, teste, atual, acao] {
        if (prazo.hasExpired() || testeAtual() != teste) {
            timer->stop();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != atual && w->isVisible()) {
            timer->stop();
            (void)QTest::qWaitForWindowActive(w);
            acao(w);
        }
    });
    timer->start();
}
