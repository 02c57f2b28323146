#pragma once
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the next modal window of type T once it shows (a dialog's exec() or a message
// box), for GUI tests that drive modal windows. A window that never shows up, or one that `act`
// leaves open, is closed after a generous limit, so a failing test fails instead of hanging.
template <class T>
void WhenModal(std::function<void(T*)> act)
{
    auto* pTimer = new QTimer;
    const QDeadlineTimer deadline(10000);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, deadline, act] {
        if (auto* pWindow = qobject_cast<T*>(QApplication::activeModalWidget())) {
            pTimer->stop();
            pTimer->deleteLater();
            act(pWindow);
        } else if (deadline.hasExpired()) {
            pTimer->stop();
            pTimer->deleteLater();
            if (QWidget* pStuck = QApplication::activeModalWidget())
                pStuck->close();
        }
    });
    pTimer->start(5);
}
