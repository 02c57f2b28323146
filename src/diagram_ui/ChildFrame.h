#pragma once
#include <QMdiSubWindow>

#include <functional>

class CRuvaraView;

// The frame of a curve window in the main window's MDI area: at least 400 x 300 pixels, titled
// with its document, and closed only when its document agrees (the save prompt).
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 400;
    static constexpr int kMinimumHeight = 300;

    // `canClose` asks whether the document may close (it prompts to save).
    CChildFrame(CRuvaraView* pView, std::function<bool()> canClose);

    CRuvaraView* View() const { return m_pView; }

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    CRuvaraView* m_pView;
    std::function<bool()> m_CanClose;
};
