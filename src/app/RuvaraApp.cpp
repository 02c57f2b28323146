/*
 * Runs the application's start-up and its application-wide commands around the shared settings,
 * port list and main frame. InitInstance settles the device, builds the frame, gives it the
 * command handlers and opens the start files. The link thread reaches the port choice and errors
 * through GetSelectedPortName and ReportLinkError. OnConnectionSettings borrows the port list and
 * settings from the link through a release, wait and return handshake. A device from the command
 * line stays a choice for this run only: SaveSettings writes the stored device in its place.
 */
#include "app/RuvaraApp.h"

#include "app/AboutDlg.h"
#include "app/Artwork.h"
#include "app/CommandTable.h"
#include "app/CurveDocuments.h"
#include "app/DesktopIntegration.h"
#include "app/MainFrame.h"
#include "instruments/InstrumentWnd.h"
#include "layout/CurveLayoutDlg.h"
#include "link/EcuLink.h"
#include "ports/ConnectionDlg.h"

#include <QCoreApplication>
#include <QSettings>

// Instance() gives nullptr before the constructor and after the destructor have run.
CRuvaraApp* CRuvaraApp::s_pInstance = nullptr;

// The initialiser list relies on declaration order: m_pHardware is moved in before m_Devices
// dereferences it, and m_Devices exists before m_PortList takes it.
CRuvaraApp::CRuvaraApp(std::unique_ptr<QSettings> pStore, std::unique_ptr<IPortSource> pHardware)
    : m_pStore(std::move(pStore)), m_pHardware(std::move(pHardware)), m_Devices(*m_pHardware),
      m_PortList(m_Devices)
{
    // The simulated device is always listed, even on a computer with no serial hardware.
    m_Devices.AddExtraDevice(MakeSimulatedDevice());
    s_pInstance = this;
}

CRuvaraApp::~CRuvaraApp()
{
    // The instrument window goes first, while the link its port-lent query reads still exists.
    DestroyInstrumentWnd();
    delete m_pMainFrame; // ends the link before the live data goes
    s_pInstance = nullptr;
}

bool CRuvaraApp::InitInstance(const SStartOptions& options)
{
    m_StartOptions = options;
    // Added before LoadSettings, so the port list rebuilt there includes it and
    // SelectSessionDevice can find it.
    if (!options.strPort.isEmpty())
        m_Devices.AddExtraDevice(MakeCommandLineDevice(options.strPort));
    LoadSettings(options.bShellStart);

    auto* pFrame = new CMainFrame(*this);
    pFrame->SetCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    // Connection settings are disabled while a recording runs.
    pFrame->SetCommandHandler(
        ID_CONNECTION_SETTINGS, [this] { OnConnectionSettings(); },
        [this] { return !IsRecording(); });
    // Instruments is always enabled and checked while the setting is nonzero.
    pFrame->SetCommandHandler(
        ID_INSTRUMENTS, [this] { OnInstruments(); }, {},
        [this] { return m_Settings.Instruments != 0; });
    pFrame->SetCommandHandler(ID_CURVE_LAYOUT, [this] { OnCurveLayout(); });
    InstallCurveDocuments(*this, *pFrame);

    CDesktopIntegration::RegisterForUser(QCoreApplication::applicationFilePath(),
                                         AppIconImage(64));

    // The first start file that cannot be opened ends the start with false.
    for (const QString& file : options.files)
        if (!pFrame->OpenDocumentFile(file))
            return false;

    pFrame->RestorePlacement();
    // On a start by the file association no instrument window is created and the setting is
    // cleared, so the SaveSettings below stores it as off.
    if (!options.bShellStart) {
        if (m_Settings.Instruments)
            CreateInstrumentWnd();
        pFrame->raise();
        pFrame->activateWindow();
        OnAppAbout();
    } else {
        m_Settings.Instruments = 0;
    }
    SaveSettings();
    return true;
}

void CRuvaraApp::LoadSettings(bool bShellStart)
{
    m_Settings.Load(*m_pStore);
    m_PortList.Rebuild();
    // The session device is put into the settings before ResolveDeviceChoice judges them, so a
    // port given on the command line counts as chosen.
    SelectSessionDevice(m_StartOptions);
    if (ResolveDeviceChoice(m_Settings, m_PortList, bShellStart))
        RunConnectionDialog();
    ApplyConnectionType();
}

void CRuvaraApp::SelectSessionDevice(const SStartOptions& options)
{
    QString session;
    // --simulate is checked first. Example: stored device "A", --port naming a listed device "B"
    // gives settings "B", m_strStoredDevice "A".
    if (options.bSimulate)
        session = m_PortList.FindByPortName(kSimulatedPortName);
    else if (!options.strPort.isEmpty())
        session = m_PortList.FindByPortName(options.strPort);
    // A port name the list does not know leaves the settings untouched and m_bSessionDevice false.
    if (session.isEmpty())
        return;
    m_bSessionDevice = true;
    m_strStoredDevice = m_Settings.SelectedCommDevFriendlyName;
    m_Settings.SelectedCommDevFriendlyName = session;
}

void CRuvaraApp::ApplyConnectionType()
{
    // Copies the connection type into the ConnectionType field inherited from CLiveData.
    ConnectionType = m_Settings.ConnectionType;
}

void CRuvaraApp::RunConnectionDialog()
{
    // Called from LoadSettings during InitInstance, before the frame exists, the dialog has no
    // parent.
    CConnectionDlg dialog(m_PortList, m_pMainFrame);
    dialog.SetConnectionType(m_Settings.ConnectionType);
    dialog.SetChosenDevice(m_Settings.SelectedCommDevFriendlyName);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Any type other than 1 is stored as 0, so the setting only holds 0 or 1.
    m_Settings.ConnectionType = dialog.GetConnectionType() == 1 ? 1 : 0;
    m_Settings.SelectedCommDevFriendlyName = dialog.GetChosenDevice();
    m_bSessionDevice = false; // the user's own choice from now on
}

void CRuvaraApp::SaveSettings()
{
    // A copy is saved so a session device is never written while m_Settings keeps using it for
    // this run.
    CAppSettings stored = m_Settings;
    if (m_bSessionDevice)
        stored.SelectedCommDevFriendlyName = m_strStoredDevice;
    stored.Save(*m_pStore);
}

// Runs on the link thread. A real port gives its name; the simulated one starts the simulator on
// first use and gives its path, or an empty string after reporting why it failed.
std::string CRuvaraApp::GetSelectedPortName()
{
    const QString portName = m_PortList.GetPortName(m_Settings.SelectedCommDevFriendlyName);
    if (portName != kSimulatedPortName)
        return portName.toStdString();
    std::string strError;
    const std::string path = m_Simulator.DevicePath(strError);
    if (path.empty())
        ReportLinkError("The simulated ECU cannot be started: " + strError);
    return path;
}

IRecordingSink* CRuvaraApp::FindRecordingView()
{
    // Without a finder there is no recording view.
    return m_FindRecordingView ? m_FindRecordingView() : nullptr;
}

void CRuvaraApp::SetRecordingViewFinder(std::function<IRecordingSink*()> finder)
{
    m_FindRecordingView = std::move(finder);
}

void CRuvaraApp::ReportLinkError(const std::string& text)
{
    // Without a frame the error is dropped.
    if (!m_pMainFrame)
        return;
    // The text is stored before the event is posted, so the frame finds it when the event arrives
    // on its own thread.
    m_pMainFrame->SetLinkError(QString::fromStdString(text));
    QCoreApplication::postEvent(m_pMainFrame, new QEvent(CMainFrame::kLinkErrorEvent));
}

void CRuvaraApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainFrame);
    dialog.exec();
}

void CRuvaraApp::OnConnectionSettings()
{
    // The link closes the port and waits; the list and the settings are ours until we return it.
    m_ReleaseRequest.Set();
    // Blocks the user-interface thread until the link has closed the port.
    m_PortReleased.Wait();
    if (m_pInstrumentWnd)
        m_pInstrumentWnd->hide();
    // Rebuilt so devices plugged in since the last rebuild appear in the dialog.
    m_PortList.Rebuild();
    RunConnectionDialog();
    ApplyConnectionType();
    SaveSettings();
    if (m_pInstrumentWnd)
        m_pInstrumentWnd->show();
    // Reached on OK and on Cancel alike, so the link always gets the port back and reopens it with
    // the current settings.
    m_PortReturned.Set();
}

void CRuvaraApp::OnInstruments()
{
    // Toggles between 0 and 1 and saves before the window is created or destroyed.
    m_Settings.Instruments = m_Settings.Instruments ? 0 : 1;
    SaveSettings();
    if (m_Settings.Instruments)
        CreateInstrumentWnd();
    else
        DestroyInstrumentWnd();
}

void CRuvaraApp::OnCurveLayout()
{
    // The callback saves the settings and emits CurveLayoutChanged each time the dialog calls it.
    RunCurveLayoutDlg(m_Settings.CurveColor, m_Settings.CurvePenThickness, m_pMainFrame, [this] {
        SaveSettings();
        emit CurveLayoutChanged();
    });
}

void CRuvaraApp::CreateInstrumentWnd()
{
    // At most one instrument window, and only while the frame, which owns the link, exists.
    if (m_pInstrumentWnd || !m_pMainFrame)
        return;
    CEcuLink* pLink = &m_pMainFrame->Link();
    // The query captures the link, not the frame; the destructor removes this window before the
    // frame ends the link.
    m_pInstrumentWnd = new CInstrumentWnd(
        *this, [pLink] { return pLink->IsPortLent(); }, m_pMainFrame);
    connect(m_pInstrumentWnd, &CInstrumentWnd::ClosedByUser, this,
            &CRuvaraApp::OnInstrumentWndClosedByUser);
    m_pInstrumentWnd->show();
}

void CRuvaraApp::DestroyInstrumentWnd()
{
    delete m_pInstrumentWnd;
    m_pInstrumentWnd = nullptr;
}

void CRuvaraApp::OnInstrumentWndClosedByUser()
{
    // Stored at once: the window stays closed at the next start even if this run ends abruptly.
    m_pStore->setValue(QStringLiteral("Options/Instruments"), 0);
    m_pStore->sync();
    m_Settings.Instruments = 0;
    if (m_pInstrumentWnd)
        m_pInstrumentWnd->deleteLater();
    m_pInstrumentWnd = nullptr;
    // Refreshed so the Instruments command loses its check mark.
    if (m_pMainFrame)
        m_pMainFrame->UpdateCommandUI();
}

void CRuvaraApp::OnFilesHandedOver(const QStringList& files)
{
    if (!m_pMainFrame)
        return;
    // A file that fails is skipped; the opener has already told the user.
    for (const QString& file : files)
        m_pMainFrame->OpenDocumentFile(file);
    // A minimised window is restored first, or raising it would not show it.
    if (m_pMainFrame->isMinimized())
        m_pMainFrame->showNormal();
    m_pMainFrame->raise();
    m_pMainFrame->activateWindow();
}
