#pragma once
#include "app/AppSettings.h"
#include "app/SimulatedDevice.h"
#include "app/StartOptions.h"
#include "link/LinkHost.h"
#include "link/LiveData.h"
#include "ports/DeviceSource.h"
#include "ports/PortList.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class CInstrumentWnd;
class CMainFrame;
class QSettings;

// The application: the shared live data and port handshake (CLiveData), the settings, the port
// list, the main frame and the instrument window, and the application-wide commands.
// The link calls its ILinkHost side from the link thread.
class CRuvaraApp : public QObject, public CLiveData, public ILinkHost
{
    Q_OBJECT
public:
    // `pStore` is the settings store (the user's, or a test's); `pHardware` discovers the
    // serial devices of the computer.
    CRuvaraApp(std::unique_ptr<QSettings> pStore, std::unique_ptr<IPortSource> pHardware);
    ~CRuvaraApp() override;

    static CRuvaraApp* Instance() { return s_pInstance; }

    // Start-up after the command line was read: settings, main frame, desktop registration,
    // the files to open, placement, instrument window, About box, settings saved.
    // False when the start cannot go on (the program ends).
    bool InitInstance(const SStartOptions& options);

    // Reads the settings, rebuilds the port list and settles the device, asking the user when
    // no port results (not on a start by the file association).
    void LoadSettings(bool bShellStart);
    void SaveSettings();

    // ILinkHost, on the link thread.
    std::string GetSelectedPortName() override;
    IRecordingSink* FindRecordingView() override;
    void ReportLinkError(const std::string& text) override;

    // Where the recording view is found while a recording runs (set by the curve documents).
    void SetRecordingViewFinder(std::function<IRecordingSink*()> finder);

    // Commands.
    void OnAppAbout();
    void OnConnectionSettings();
    void OnInstruments();
    void OnCurveLayout();

    CAppSettings& Settings() { return m_Settings; }
    CPortList& PortList() { return m_PortList; }
    QSettings& Store() { return *m_pStore; }
    CMainFrame* MainFrame() const { return m_pMainFrame; }
    CInstrumentWnd* InstrumentWnd() const { return m_pInstrumentWnd; }
    bool IsRecording() const { return m_bRecording; }
    void SetRecording(bool bRecording) { m_bRecording = bRecording; }

    // The main frame registers itself while it exists.
    void AttachMainFrame(CMainFrame* pFrame) { m_pMainFrame = pFrame; }
    void CreateInstrumentWnd();
    void DestroyInstrumentWnd();

    // Files handed over by a later start of the program: opened, and the window brought up.
    void OnFilesHandedOver(const QStringList& files);

signals:
    // The curve colours or thicknesses changed: every open diagram redraws.
    void CurveLayoutChanged();

private:
    void SelectSessionDevice(const SStartOptions& options);
    void ApplyConnectionType();
    // On OK the dialog's device and connection type become the settings.
    void RunConnectionDialog();
    void OnInstrumentWndClosedByUser();

    static CRuvaraApp* s_pInstance;

    std::unique_ptr<QSettings> m_pStore;
    std::unique_ptr<IPortSource> m_pHardware;
    CDeviceSource m_Devices;
    // Rebuilt only on the user-interface thread, and only while the link leaves it alone (before
    // the link exists, or while the link waits with the port released).
    CPortList m_PortList;
    CAppSettings m_Settings;
    CSimulatedDevice m_Simulator;
    SStartOptions m_StartOptions;

    // A device chosen on the command line is used for this run only: the stored choice stays
    // until the user confirms the connection settings.
    bool m_bSessionDevice = false;
    QString m_strStoredDevice;

    std::atomic<bool> m_bRecording{false};
    std::function<IRecordingSink*()> m_FindRecordingView;
    CMainFrame* m_pMainFrame = nullptr;
    CInstrumentWnd* m_pInstrumentWnd = nullptr;
};
