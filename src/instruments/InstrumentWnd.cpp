#include "instruments/InstrumentWnd.h"

#include "instruments/InstrumentThread.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScreen>

CInstrumentWnd::CInstrumentWnd(CLiveData& live, std::function<bool()> isPortLent,
                               QWidget* pOwner)
    : QWidget(pOwner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_Live(live)
{
    setWindowTitle(tr("Instruments"));
    setFixedSize(CInstrumentPanel::kSize, CInstrumentPanel::kSize);
    // Every pixel comes from the frame: no background to erase, nothing behind to blend.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Near the top right corner of the screen, beside the main window's work area.
    const QScreen* pScreen = pOwner ? pOwner->screen() : screen();
    if (pScreen) {
        const QRect desktop = pScreen->geometry();
        move(desktop.right() + 1 - 480, desktop.top() + 10);
    }
    m_pThread = std::make_unique<CInstrumentThread>(
        m_Live, std::move(isPortLent), [this](const QImage& frame) {
            // Runs on the drawing thread; the frame travels to the window's thread by value.
            // Should the window be gone by then, Qt drops the call.
            QMetaObject::invokeMethod(this, [this, frame] { ShowFrame(frame); },
                                      Qt::QueuedConnection);
        });
}

CInstrumentWnd::~CInstrumentWnd() = default;

void CInstrumentWnd::ShowFrame(const QImage& frame)
{
    m_Frame = frame;
    ++m_nFrames;
    update();
    emit FrameShown();
}

void CInstrumentWnd::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    if (!m_Frame.isNull())
        painter.drawImage(0, 0, m_Frame);
    else
        painter.fillRect(rect(), palette().color(QPalette::Button));
}

void CInstrumentWnd::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    // Shown again (for instance after the connection settings): draw the state of now.
    m_Live.m_DataEvent.Set();
}

void CInstrumentWnd::closeEvent(QCloseEvent* pEvent)
{
    // The owner decides what closing means (store the choice, destroy the window).
    pEvent->ignore();
    emit ClosedByUser();
}
