/*
 * Implements the main window as a table-driven command host. It creates one action per command row
 * in a map keyed by command number, and other modules attach a handler plus optional enabled and
 * checked predicates through SetCommandHandler. UpdateCommandUI re-evaluates every predicate after
 * each trigger, whenever a menu opens and whenever the active curve window changes. The menu bar
 * is rebuilt from a layout only when the choice between the main and the curve layout changes. Six
 * status panes show sample values, and the window placement is saved to the application's store on
 * close. The constructor creates the actions before the toolbar, handlers and menus that look them
 * up, and creates the link last; the destructor tears down in reverse order.
 */
#include "app/MainFrame.h"

#include "app/Artwork.h"
#include "app/CommandTable.h"
#include "app/RuvaraApp.h"
#include "app/SampleValues.h"
#include "app/WindowPlacement.h"
#include "link/EcuLink.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace {

const QString kPlacementKey = QStringLiteral("Window/Placement");
// Minimum pane widths in pixels, one per sample pane in order.
constexpr int kPaneWidths[CMainFrame::kSamplePanes] = {50, 60, 60, 75, 50, 40};
// The widest text each pane shows; where the desktop's font needs more room than the pane's
// width, the pane grows so that no value is cut off.
const char* const kWidestPaneTexts[CMainFrame::kSamplePanes] = {
    "9999.9s", "EGT 1999\u00B0C", "999500 rpm", "Throttle: 100%", "FP 19.99V", "#9999999"};
// Used when no readable placement is stored.
constexpr QSize kDefaultSize{1000, 700};

// Somewhere on a screen that exists now (screens come and go between runs).
QRect OnScreen(const QRect& wanted)
{
    // The stored rectangle is kept if it touches any screen's available area at all. Otherwise it
    // keeps its size and is centred on the primary screen; for example, a window stored at x=3000
    // on a single 1920-wide screen is moved.
    for (const QScreen* pScreen : QGuiApplication::screens())
        if (pScreen->availableGeometry().intersects(wanted))
            return wanted;
    const QScreen* pPrimary = QGuiApplication::primaryScreen();
    if (!pPrimary)
        return wanted;
    QRect moved = wanted;
    moved.moveCenter(pPrimary->availableGeometry().center());
    return moved;
}

} // namespace

CMainFrame::CMainFrame(CRuvaraApp& app) : m_App(app)
{
    setWindowTitle(QStringLiteral("Ruvara %1").arg(QCoreApplication::applicationVersion()));
    setWindowIcon(AppIcon());
    setAcceptDrops(true);

    m_pMdiArea = new QMdiArea;
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);
    // This signal also fires with no window when the last curve window closes, so the menus switch
    // back to the main layout.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] {
        BuildMenus();
        UpdateCommandUI();
    });

    // Actions must exist before the toolbar, handlers and menus, which all look them up through
    // CommandAction.
    CreateCommands();
    CreateToolBar();
    CreateStatusBar();
    SetFrameCommandHandlers();
    BuildMenus();

    // The application must know the frame before the link is created, so lookups of the frame from
    // the link already succeed.
    m_App.AttachMainFrame(this);
    m_pLink = std::make_unique<CEcuLink>(m_App, m_App);
}

CMainFrame::~CMainFrame()
{
    // Curve windows still open go first, while everything they tell of their going is intact
    // (deleted, not closed: the program is ending and asks nothing more). Windows already closed
    // but not yet deleted are still children of the area.
    qDeleteAll(m_pMdiArea->findChildren<QMdiSubWindow*>());
    // The instrument window's thread asks the link whether the port is lent.
    m_App.DestroyInstrumentWnd();
    // The link goes after the instrument window, and the frame detaches last, so the recorder's
    // mutex lookup returns nullptr from then on.
    m_pLink.reset();
    m_App.AttachMainFrame(nullptr);
}

void CMainFrame::CreateCommands()
{
    for (const SCommandInfo& info : CommandTable()) {
        // A row without menu text is labelled with its tool tip; for example, ID_START_RECORDING
        // becomes "Record RUR-Data". Every action starts disabled until a handler is set.
        auto* pAction = new QAction(info.strMenuText.isEmpty() ? info.strToolTip
                                                                 : info.strMenuText,
                                    this);
        if (!info.strKey.isEmpty())
            pAction->setShortcut(QKeySequence(info.strKey));
        pAction->setStatusTip(info.strPrompt);
        if (!info.strToolTip.isEmpty())
            pAction->setToolTip(info.strToolTip);
        pAction->setIcon(ToolbarIcon(info.nId));
        pAction->setIconVisibleInMenu(false);
        pAction->setEnabled(false);
        // Addable only because the frame owns the action; its shortcut works even while it is in
        // no menu.
        addAction(pAction); // keys work while the command is in no menu
        const int nId = info.nId;
        connect(pAction, &QAction::triggered, this, [this, nId] {
            // Looked up on each trigger, so a handler set after creation is used. A command
            // without a handler does nothing, but states are still refreshed.
            const SCommand& command = m_Commands[nId];
            if (command.onTrigger)
                command.onTrigger();
            UpdateCommandUI();
        });
        m_Commands[nId].pAction = pAction;
    }
    // Shown disabled in place of the recent files while that list is empty.
    m_pNoRecentFile = new QAction(tr("Recent File"), this);
    m_pNoRecentFile->setEnabled(false);
}

void CMainFrame::SetFrameCommandHandlers()
{
    // Closing goes through closeEvent, so documents can still refuse.
    SetCommandHandler(ID_APP_EXIT, [this] { close(); });
    // Each toggle inverts the current visibility; the check mark shows whether the bar is visible.
    SetCommandHandler(
        ID_VIEW_TOOLBAR, [this] { m_pToolBar->setVisible(m_pToolBar->isHidden()); }, {},
        [this] { return !m_pToolBar->isHidden(); });
    SetCommandHandler(
        ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); }, {},
        [this] { return !statusBar()->isHidden(); });
    SetCommandHandler(ID_WINDOW_CASCADE, [this] { m_pMdiArea->cascadeSubWindows(); });
    SetCommandHandler(ID_WINDOW_TILE_HORZ, [this] { m_pMdiArea->tileSubWindows(); });
    SetCommandHandler(ID_WINDOW_ARRANGE, [this] { ArrangeMinimizedWindows(); });
}

QAction* CMainFrame::CommandAction(int nId) const
{
    const auto it = m_Commands.find(nId);
    return it == m_Commands.end() ? nullptr : it->second.pAction;
}

void CMainFrame::SetCommandHandler(int nId, std::function<void()> onTrigger,
                                   std::function<bool()> isEnabled,
                                   std::function<bool()> isChecked)
{
    // The number needs a row in CommandTable; for an unknown number the map would gain an entry
    // without an action, which the assertion catches in debug builds.
    SCommand& command = m_Commands[nId];
    Q_ASSERT(command.pAction);
    command.onTrigger = std::move(onTrigger);
    command.isEnabled = std::move(isEnabled);
    command.isChecked = std::move(isChecked);
    // An empty checked predicate makes the action non-checkable.
    command.pAction->setCheckable(static_cast<bool>(command.isChecked));
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI()
{
    for (auto& [nId, command] : m_Commands) {
        // Enabled only with a handler, and then when there is no predicate or the predicate
        // returns true.
        command.pAction->setEnabled(command.onTrigger &&
                                    (!command.isEnabled || command.isEnabled()));
        if (command.isChecked)
            command.pAction->setChecked(command.isChecked());
    }
}

void CMainFrame::SetDocumentOpener(std::function<bool(const QString&)> opener)
{
    m_OpenDocument = std::move(opener);
    SetCommandHandler(ID_FILE_OPEN, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, tr("Open"), QString(), tr("RUR-Curves (*.ecu);;All Files (*)"));
        // A cancelled dialog returns an empty path, and nothing is opened.
        if (!path.isEmpty())
            OpenDocumentFile(path);
    });
}

bool CMainFrame::OpenDocumentFile(const QString& path)
{
    // False while no opener has been set.
    return m_OpenDocument && m_OpenDocument(path);
}

void CMainFrame::SetRecentFileActions(const QList<QAction*>& actions)
{
    m_RecentFileActions = actions;
    // Clearing the cached layout forces BuildMenus to rebuild, so the new recent-file actions are
    // inserted.
    m_pShownMenu = nullptr;
    BuildMenus();
}

void CMainFrame::CreateToolBar()
{
    m_pToolBar = new QToolBar(tr("Toolbar"), this);
    m_pToolBar->setObjectName(QStringLiteral("MainToolBar"));
    m_pToolBar->setIconSize(QSize(24, 24));
    for (int nId : ToolbarButtons()) {
        if (nId == 0)
            m_pToolBar->addSeparator();
        else
            m_pToolBar->addAction(CommandAction(nId));
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::CreateStatusBar()
{
    // The message pane: "Ready" while no command prompt is shown over it.
    statusBar()->addWidget(new QLabel(tr("Ready")), 1);
    for (int i = 0; i < kSamplePanes; ++i) {
        m_pPanes[i] = new QLabel;
        m_pPanes[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The widest text plus the frame on both sides plus 4 pixels. For example, 70 px of text
        // with a 1 px frame gives 76, which beats a 50 px minimum.
        const int nTextWidth =
            m_pPanes[i]->fontMetrics().horizontalAdvance(QString::fromUtf8(kWidestPaneTexts[i]))
            + 2 * m_pPanes[i]->frameWidth() + 4;
        m_pPanes[i]->setFixedWidth(std::max(kPaneWidths[i], nTextWidth));
        statusBar()->addPermanentWidget(m_pPanes[i]);
    }
}

void CMainFrame::BuildMenus()
{
    // The layouts are compared by address.
    const std::vector<SMenuLayout>* pMenu =
        m_pMdiArea->currentSubWindow() ? &CurveMenu() : &MainMenu();
    if (pMenu == m_pShownMenu)
        return;
    m_pShownMenu = pMenu;
    // The actions belong to the frame, so clearing the menu bar leaves them intact.
    menuBar()->clear();
    for (const SMenuLayout& layout : *pMenu) {
        QMenu* pMenuPopup = menuBar()->addMenu(layout.strTitle);
        connect(pMenuPopup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (int nId : layout.items) {
            if (nId == 0)
                pMenuPopup->addSeparator();
            else if (nId == ID_FILE_MRU_FILE1 && m_RecentFileActions.isEmpty())
                pMenuPopup->addAction(m_pNoRecentFile);
            else if (nId == ID_FILE_MRU_FILE1)
                pMenuPopup->addActions(m_RecentFileActions);
            else
                pMenuPopup->addAction(CommandAction(nId));
        }
    }
}

void CMainFrame::ShowSampleValues(const CEcuPacket& sample, long long nSamples, bool bAlways)
{
    const CSampleValueTexts texts =
        FormatSampleValues(sample, nSamples, m_App.IsRecording() || bAlways);
    for (int i = 0; i < kSamplePanes; ++i)
        m_pPanes[i]->setText(texts[i]);
}

void CMainFrame::ClearSampleValues()
{
    for (QLabel* pPane : m_pPanes)
        pPane->clear();
}

QString CMainFrame::SampleValueText(int nPane) const
{
    // nPane counts from 1: pane 1 reads m_pPanes[0], and only 1 to kSamplePanes are valid.
    return m_pPanes[nPane - 1]->text();
}

void CMainFrame::SetLinkError(const QString& text)
{
    // The text is set from the link's thread and read in event(), hence the mutex. Only the latest
    // text is kept, so two errors posted before handling both show the last one.
    std::lock_guard lock(m_LinkErrorMutex);
    m_strLinkError = text;
}

bool CMainFrame::event(QEvent* pEvent)
{
    if (pEvent->type() == kLinkErrorEvent) {
        QString text;
        {
            std::lock_guard lock(m_LinkErrorMutex);
            text = m_strLinkError;
        }
        QMessageBox::warning(this, QStringLiteral("Ruvara"), text);
        return true;
    }
    return QMainWindow::event(pEvent);
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Saved before documents are asked to close, so settings and placement are stored even when
    // the close is refused.
    m_App.SaveSettings();
    SavePlacement();
    // Each curve window may ask to save its document; one that stays keeps the program open.
    m_pMdiArea->closeAllSubWindows();
    if (!m_pMdiArea->subWindowList().isEmpty()) {
        pEvent->ignore();
        return;
    }
    // Gone with the main window, without the close box's meaning (the stored choice stays 1).
    m_App.DestroyInstrumentWnd();
    QMainWindow::closeEvent(pEvent);
}

void CMainFrame::ArrangeMinimizedWindows()
{
    // Left to right along the bottom edge, a new row above when one is full.
    int x = 0;
    int nBottom = m_pMdiArea->viewport()->height();
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList()) {
        if (!pWindow->isMinimized())
            continue;
        const QSize size = pWindow->size();
        // Example: in an 800-wide viewport with 300-wide icons, the first two go to x=0 and x=300;
        // the third would end at 900, so it starts a row above at x=0.
        if (x > 0 && x + size.width() > m_pMdiArea->viewport()->width()) {
            x = 0;
            nBottom -= size.height();
        }
        pWindow->move(x, nBottom - size.height());
        x += size.width();
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // Drops are accepted only when an opener is installed and URLs are offered.
    if (m_OpenDocument && pEvent->mimeData()->hasUrls())
        pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    // Non-local URLs are skipped; each local file is opened in order.
    for (const QUrl& url : pEvent->mimeData()->urls())
        if (url.isLocalFile())
            OpenDocumentFile(url.toLocalFile());
    pEvent->acceptProposedAction();
}

void CMainFrame::SavePlacement()
{
    SWindowPlacement placement;
    if (isMinimized())
        placement.eShow = SWindowPlacement::Minimized;
    else if (isMaximized())
        placement.eShow = SWindowPlacement::Maximized;
    // True when the window is minimized from a maximized state, so a restore can maximize it
    // again.
    placement.bRestoreToMaximized = isMinimized() && (windowState() & Qt::WindowMaximized);
    // Falls back to the current geometry when there is no valid normal geometry.
    placement.normalGeometry = normalGeometry().isValid() ? normalGeometry() : geometry();
    m_App.Store().setValue(kPlacementKey, placement.ToBytes());
    m_App.Store().sync();
}

void CMainFrame::RestorePlacement()
{
    SWindowPlacement placement;
    // Missing or unreadable bytes give the default size and a normal show.
    if (!SWindowPlacement::FromBytes(m_App.Store().value(kPlacementKey).toByteArray(),
                                     placement)) {
        resize(kDefaultSize);
        show();
        return;
    }
    setGeometry(OnScreen(placement.normalGeometry));
    switch (placement.eShow) {
    case SWindowPlacement::Maximized:
        showMaximized();
        break;
    case SWindowPlacement::Minimized:
        // A minimized start does not take focus; the attribute is cleared after the show so later
        // shows activate normally.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowState(placement.bRestoreToMaximized ? Qt::WindowMinimized | Qt::WindowMaximized
                                                     : Qt::WindowMinimized);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    case SWindowPlacement::Normal:
        show();
        break;
    }
}
