/*
 * Tests the connection dialog's device table, which is fed by a CPortList built from a
 * CTestPortSource whose device list the tests rewrite. Open builds and rebuilds the list, then
 * creates the dialog with connection type 1 and a chosen friendly name and shows it; the table
 * lists "Offline" followed by one row per device. The tests check the initial selection by
 * friendly name, the fallback to Offline, that the user's pick follows its device when rows move
 * or falls back when the device goes, the message when OK is pressed with nothing selected,
 * accepting Offline by double click, and how connection types read back.
 */
#include "ports/ConnectionDlg.h"
#include "tests/support/TestPortSource.h"
#include "ports/PortList.h"

#include <QApplication>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

const CPortEntry kAdapter{"USB-Serial (ttyUSB0)", "USB-Serial", "/dev/ttyUSB0"};
const CPortEntry kCable{"MAVELTOR cable (ttyUSB1)", "MAVELTOR cable", "/dev/ttyUSB1"};
const CPortEntry kPlugged{"Bluetooth serial (rfcomm0)", "Bluetooth serial", "/dev/rfcomm0"};

// Closes the next message box that appears, and remembers its text.
QString CloseNextMessageBox()
{
    QString text;
    QTimer timer;
    QEventLoop loop;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = pBox->text();
            pBox->accept();
            loop.quit();
        }
    });
    timer.start(10);
    // Tied to the loop as context, so the pending timeout is dropped along with the loop.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return text;
}

} // namespace

class ConnectionDlgTest : public QObject
{
    Q_OBJECT

    CTestPortSource m_Source;
    std::unique_ptr<CPortList> m_pList;
    std::unique_ptr<CConnectionDlg> m_pDialog;

    QTableWidget* Table() { return m_pDialog->findChild<QTableWidget*>(); }
    // Row of the first selected item, or -1 if nothing is selected.
    int SelectedRow()
    {
        const auto items = Table()->selectedItems();
        return items.isEmpty() ? -1 : items.first()->row();
    }

    void Open(const QString& chosen)
    {
        // A new list is built on each Open from the shared source and rebuilt once before the
        // dialog reads it.
        m_pList = std::make_unique<CPortList>(m_Source);
        m_pList->Rebuild();
        m_pDialog = std::make_unique<CConnectionDlg>(*m_pList);
        m_pDialog->SetConnectionType(1);
        m_pDialog->SetChosenDevice(chosen);
        m_pDialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pDialog.get()));
    }

private slots:
    // Every test starts with the adapter and the cable only.
    void init() { m_Source.m_Devices = {kAdapter, kCable}; }
    void cleanup() { m_pDialog.reset(); }

    void listsOfflineAndTheDevices()
    {
        Open(kCable.m_strFriendlyName);
        QTableWidget* pTable = Table();
        // Offline plus two devices; column 0 shows the description and column 1 the port name.
        QCOMPARE(pTable->rowCount(), 3);
        QCOMPARE(pTable->item(0, 0)->text(), QString("Offline"));
        QCOMPARE(pTable->item(1, 0)->text(), kAdapter.m_strDescription);
        QCOMPARE(pTable->item(2, 1)->text(), kCable.m_strPortName);
        // The cable is third, after Offline and the adapter.
        QCOMPARE(SelectedRow(), 2);
        QCOMPARE(m_pDialog->GetConnectionType(), 1);
    }

    void unknownDeviceSelectsOffline()
    {
        Open("Gone (ttyUSB9)");
        QCOMPARE(SelectedRow(), 0);
    }

    void refreshKeepsTheUsersChoice()
    {
        Open(kCable.m_strFriendlyName);
        Table()->selectRow(1); // the user picks the adapter
        // The new device comes first, which pushes the adapter from row 1 to row 2; the table must
        // pick this up within 3 s.
        m_Source.m_Devices = {kPlugged, kAdapter, kCable}; // a device is plugged in
        QTRY_COMPARE_WITH_TIMEOUT(Table()->rowCount(), 4, 3000);
        // The selection follows the adapter to its new row.
        QCOMPARE(SelectedRow(), 2);
        QCOMPARE(Table()->item(2, 0)->text(), kAdapter.m_strDescription);

        m_Source.m_Devices = {kPlugged, kCable}; // the chosen one is unplugged
        QTRY_COMPARE_WITH_TIMEOUT(Table()->rowCount(), 3, 3000);
        // With its device gone, the selection falls back to Offline.
        QCOMPARE(SelectedRow(), 0);
    }

    void okWithoutSelectionAsks()
    {
        Open(kCable.m_strFriendlyName);
        Table()->clearSelection();
        // Queued so that it runs inside CloseNextMessageBox's event loop.
        QTimer::singleShot(0, m_pDialog.get(), &CConnectionDlg::accept);
        QCOMPARE(CloseNextMessageBox(), QString("Please select one of the listed devices."));
        QVERIFY(m_pDialog->isVisible());
        // The dialog stays open and its result is still 0.
        QCOMPARE(m_pDialog->result(), 0);
    }

    void doubleClickOnOfflineAccepts()
    {
        Open(kCable.m_strFriendlyName);
        QTableWidget* pTable = Table();
        const QRect cell = pTable->visualItemRect(pTable->item(0, 0));
        // A click first selects the row, then the double click accepts it.
        QTest::mouseClick(pTable->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(pTable->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(m_pDialog->result(), int(QDialog::Accepted));
        // Offline is reported as an empty device.
        QCOMPARE(m_pDialog->GetChosenDevice(), QString());
    }

    void unknownConnectionTypeChecksNoButton()
    {
        Open({});
        m_pDialog->SetConnectionType(0);
        QCOMPARE(m_pDialog->GetConnectionType(), 0);
        m_pDialog->SetConnectionType(5);
        // Type 5 checks no button and reads back as -1, while type 0 reads back as 0.
        QCOMPARE(m_pDialog->GetConnectionType(), -1);
    }
};

QTEST_MAIN(ConnectionDlgTest)
#include "ConnectionDlgTest.moc"
