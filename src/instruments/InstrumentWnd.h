#pragma once
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class CInstrumentThread;
class CLiveData;

// The fixed-size "Instruments" window. It only shows the frames its drawing thread renders; it
// draws nothing of its own. Closing it by its close box emits ClosedByUser.
class CInstrumentWnd : public QWidget
{
    Q_OBJECT
public:
    CInstrumentWnd(CLiveData& live, std::function<bool()> isPortLent, QWidget* pOwner);
    ~CInstrumentWnd() override; // stops the drawing thread first

    // The frame on show, and how many frames have arrived.
    QImage CurrentFrame() const { return m_Frame; }
    int FrameCount() const { return m_nFrames; }

signals:
    void ClosedByUser();
    void FrameShown();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void ShowFrame(const QImage& frame);

    CLiveData& m_Live;
    QImage m_Frame;
    int m_nFrames = 0;
    std::unique_ptr<CInstrumentThread> m_pThread;
};
