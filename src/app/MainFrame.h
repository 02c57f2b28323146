#pragma once
#include "link/EcuPacket.h"

#include <QEvent>
#include <QList>
#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

class CEcuLink;
class CRuvaraApp;
class QAction;
class QLabel;
class QMdiArea;
class QToolBar;
struct SMenuLayout;

// The main window: menus, toolbar, status bar with the sample panes, the curve windows in an MDI
// area, and the ECU link for the window's whole life.
//
// Every command is a QAction made from the command table. Whoever implements a command gives it
// a handler with SetCommandHandler; a command without one stays disabled. The menus follow the
// active window: the main menu while no curve window is open, the curve menu while one is.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // Posted by the link thread after it stored the text (SetLinkError).
    static constexpr QEvent::Type kLinkErrorEvent = static_cast<QEvent::Type>(QEvent::User + 12);
    static constexpr int kSamplePanes = 6;

    // Registers itself with `app` and starts the link.
    explicit CMainFrame(CRuvaraApp& app);
    ~CMainFrame() override; // ends the link (and its thread) first

    CEcuLink& Link() { return *m_pLink; }
    // The link, or nullptr once the frame has ended it.
    CEcuLink* LinkIfAny() { return m_pLink.get(); }
    QMdiArea* MdiArea() const { return m_pMdiArea; }

    QAction* CommandAction(int nId) const;
    // `isEnabled` and `isChecked` are asked whenever the command states are refreshed; without
    // them the command is always enabled and never checked.
    void SetCommandHandler(int nId, std::function<void()> onTrigger,
                           std::function<bool()> isEnabled = {},
                           std::function<bool()> isChecked = {});
    // Refreshes the enabled and checked states of all commands; call after a change of the
    // state they depend on. Opening a menu and running a command refresh them too.
    void UpdateCommandUI();
    // Opens a curve file into a new curve window; given by the curve documents. Enables Open.
    void SetDocumentOpener(std::function<bool(const QString&)> opener);
    // False when the file could not be opened (the opener told the user why).
    bool OpenDocumentFile(const QString& path);

    // The entries of the recent-file list, shown where the File menu keeps it.
    void SetRecentFileActions(const QList<QAction*>& actions);

    // Shows a sample in panes 1 to 6. The values are shown while a recording runs, or always
    // with `bAlways` (values under the cross-hair); otherwise only the sample count.
    void ShowSampleValues(const CEcuPacket& sample, long long nSamples, bool bAlways);
    void ClearSampleValues();
    QString SampleValueText(int nPane) const; // pane 1 to 6

    // Called on the link thread; the error is shown once the posted event arrives.
    void SetLinkError(const QString& text);

    // Shows the window where and how it was when it was last closed.
    void RestorePlacement();

protected:
    bool event(QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    // Curve files dropped on the window are opened.
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    struct SCommand
    {
        QAction* pAction = nullptr;
        std::function<void()> onTrigger;
        std::function<bool()> isEnabled;
        std::function<bool()> isChecked;
    };

    void CreateCommands();
    void SetFrameCommandHandlers(); // exit, bars, window arrangement
    void CreateToolBar();
    void CreateStatusBar();
    void BuildMenus();
    void SavePlacement();
    void ArrangeMinimizedWindows();

    CRuvaraApp& m_App;
    QMdiArea* m_pMdiArea = nullptr;
    QToolBar* m_pToolBar = nullptr;
    std::map<int, SCommand> m_Commands;
    std::function<bool(const QString&)> m_OpenDocument;
    QList<QAction*> m_RecentFileActions;
    QAction* m_pNoRecentFile = nullptr;
    const std::vector<SMenuLayout>* m_pShownMenu = nullptr;
    QLabel* m_pPanes[kSamplePanes] = {};

    std::mutex m_LinkErrorMutex;
    QString m_strLinkError; // last link error, written by the link thread

    std::unique_ptr<CEcuLink> m_pLink;
};
