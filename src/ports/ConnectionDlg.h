#pragma once
#include <QDialog>

class CPortList;
class QButtonGroup;
class QTableWidget;
class QTimer;

// Lets the user choose the device the ECU is attached to (or "Offline") and the connection type.
// The device list refreshes twice a second and keeps the user's current choice.
class CConnectionDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 500;

    CConnectionDlg(CPortList& portList, QWidget* pParent = nullptr);

    // 0 = PC cable, 1 = radio link; any other value leaves both buttons off.
    void SetConnectionType(int nType);
    int GetConnectionType() const;
    // Friendly name of the chosen device; empty means "Offline".
    void SetChosenDevice(const QString& friendlyName) { m_strChosenDevice = friendlyName; }
    const QString& GetChosenDevice() const { return m_strChosenDevice; }

    void accept() override; // also a double-click on a row
    void done(int nResult) override;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void FillTable();
    bool ReadSelection();
    void OnRefresh();

    CPortList& m_PortList;
    QString m_strChosenDevice;
    QTableWidget* m_pTable = nullptr;
    QButtonGroup* m_pTypeGroup = nullptr;
    QTimer* m_pRefreshTimer = nullptr;
};
