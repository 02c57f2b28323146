/*
 * Hosts one curve view in an MDI sub-window whose title follows its document and whose closing
 * first asks the given callback.
 */
#include "diagram_ui/ChildFrame.h"

#include "diagram_ui/RuvaraView.h"
#include "document/RuvaraDoc.h"

#include <QCloseEvent>

CChildFrame::CChildFrame(CRuvaraView* pView, std::function<bool()> canClose)
    : m_pView(pView), m_CanClose(std::move(canClose))
{
    setWidget(pView);
    // Deleting the frame on close also destroys the view and, through it, the document.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    CRuvaraDoc& doc = pView->GetDocument();
    setWindowTitle(doc.GetTitle());
    connect(&doc, &CRuvaraDoc::TitleChanged, this, &QWidget::setWindowTitle);
}

void CChildFrame::closeEvent(QCloseEvent* pEvent)
{
    // An empty callback lets the frame close; ignoring the event keeps the window open.
    if (m_CanClose && !m_CanClose()) {
        pEvent->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(pEvent);
}
