#pragma once
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal dialogs that appear while a test runs: message boxes and other dialogs are
// accepted, unless a handler for a dialog class takes over. Records what it saw.
class CModalCloser : public QObject
{
public:
    // Called with the dialog; it must close it.
    std::function<bool(QDialog*)> m_Handler;
    QStringList m_Seen; // window titles, and message box texts

    CModalCloser()
    {
        connect(&m_Timer, &QTimer::timeout, this, [this] { OnTick(); });
        m_Timer.start(20);
    }

private:
    void OnTick()
    {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!pDialog || !pDialog->isVisible())
            return;
        if (auto* pBox = qobject_cast<QMessageBox*>(pDialog))
            m_Seen << pBox->text();
        else
            m_Seen << pDialog->windowTitle();
        if (m_Handler && m_Handler(pDialog))
            return;
        pDialog->accept();
    }

    QTimer m_Timer;
};
