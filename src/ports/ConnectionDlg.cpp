/*
 * Shows the serial devices from CPortList under an "Offline" row, together with a cable or radio
 * choice. While the dialog is shown, a timer calls OnRefresh. OnRefresh saves the selected row's
 * friendly name in m_strChosenDevice and rebuilds the list. When Rebuild returns true, it refills
 * the table, which reselects that name. accept refuses to close without a selection, and done
 * stops the timer so the next show refills the table at once.
 */
#include "ports/ConnectionDlg.h"

#include "ports/PortList.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// The table starts empty and is filled only when the dialog is shown.
CConnectionDlg::CConnectionDlg(CPortList& portList, QWidget* pParent)
    : QDialog(pParent), m_PortList(portList)
{
    setWindowTitle(tr("Connection settings"));

    auto* pGroup = new QGroupBox(tr("Connection settings"));
    auto* pIntro = new QLabel(tr("Please make sure the MAVELTOR is connected to your computer and "
                                 "all necessary drivers have been installed."));
    pIntro->setWordWrap(true);

    m_pTable = new QTableWidget(0, 2);
    m_pTable->setHorizontalHeaderLabels({tr("Communications device description"), tr("Port name")});
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSortingEnabled(false);
    m_pTable->setShowGrid(false);
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setSectionsClickable(false);
    m_pTable->horizontalHeader()->setHighlightSections(false);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->setWordWrap(false);
    // Device paths are longer than the short port names of other systems.
    m_pTable->setColumnWidth(0, 260);
    m_pTable->setColumnWidth(1, 140);
    m_pTable->setMinimumWidth(420);
    // A double click goes through accept, so it gets the same selection check as the OK button.
    connect(m_pTable, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });

    auto* pTypeLabel = new QLabel(tr("Connection &type:"));
    auto* pCable = new QRadioButton(tr("PC &Cable"));
    auto* pRadio = new QRadioButton(tr("&Radio Link"));
    pTypeLabel->setBuddy(pCable);
    m_pTypeGroup = new QButtonGroup(this);
    // Button ids 0 and 1 are the connection type values that SetConnectionType and
    // GetConnectionType exchange.
    m_pTypeGroup->addButton(pCable, 0);
    m_pTypeGroup->addButton(pRadio, 1);

    auto* pTypeRow = new QHBoxLayout;
    pTypeRow->addWidget(pTypeLabel);
    pTypeRow->addWidget(pCable);
    pTypeRow->addWidget(pRadio);
    pTypeRow->addStretch();

    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->addWidget(pIntro);
    pGroupLayout->addWidget(m_pTable);
    pGroupLayout->addLayout(pTypeRow);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CConnectionDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CConnectionDlg::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pGroup);
    pLayout->addWidget(pButtons);

    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setInterval(kRefreshMs);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &CConnectionDlg::OnRefresh);
}

void CConnectionDlg::SetConnectionType(int nType)
{
    // An id with no button, such as -1, clears both buttons, so GetConnectionType then returns -1.
    QAbstractButton* pButton = m_pTypeGroup->button(nType);
    if (pButton) {
        pButton->setChecked(true);
        return;
    }
    // Unchecking one button of an exclusive group needs the group's exclusivity off.
    m_pTypeGroup->setExclusive(false);
    for (QAbstractButton* pEach : m_pTypeGroup->buttons())
        pEach->setChecked(false);
    m_pTypeGroup->setExclusive(true);
}

int CConnectionDlg::GetConnectionType() const
{
    return m_pTypeGroup->checkedId();
}

void CConnectionDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // An active timer means the dialog was shown and has not yet been closed through done. In that
    // case the table is kept as it is rather than refilled.
    if (!m_pRefreshTimer->isActive()) {
        FillTable();
        m_pRefreshTimer->start();
    }
}

void CConnectionDlg::FillTable()
{
    // The last entry with the chosen name wins; no match selects "Offline".
    int nChosenRow = 0;
    for (int i = 0; i < m_PortList.GetCount(); ++i)
        if (m_PortList.GetEntry(i).m_strFriendlyName == m_strChosenDevice)
            nChosenRow = i + 1;

    // Setting the count to zero first drops the old items. Port entry i goes into row i+1, because
    // row 0 is "Offline".
    m_pTable->setRowCount(0);
    m_pTable->setRowCount(m_PortList.GetCount() + 1);
    m_pTable->setItem(0, 0, new QTableWidgetItem(tr("Offline")));
    m_pTable->setItem(0, 1, new QTableWidgetItem);
    for (int i = 0; i < m_PortList.GetCount(); ++i) {
        const CPortEntry& entry = m_PortList.GetEntry(i);
        m_pTable->setItem(i + 1, 0, new QTableWidgetItem(entry.m_strDescription));
        m_pTable->setItem(i + 1, 1, new QTableWidgetItem(entry.m_strPortName));
    }
    // Selecting the row and making it current keeps the chosen device highlighted after a refill.
    // For example, when the chosen name is on entry 2, row 3 is selected.
    m_pTable->selectRow(nChosenRow);
    m_pTable->setCurrentCell(nChosenRow, 0);
}

bool CConnectionDlg::ReadSelection()
{
    const QList<QTableWidgetItem*> selected = m_pTable->selectedItems();
    if (selected.isEmpty())
        return false;
    // Row 0 maps to an empty name, meaning Offline. Any other row r takes the friendly name of
    // entry r-1.
    const int nRow = selected.first()->row();
    m_strChosenDevice =
        nRow == 0 ? QString() : m_PortList.GetEntry(nRow - 1).m_strFriendlyName;
    return true;
}

void CConnectionDlg::OnRefresh()
{
    // The selection is saved before Rebuild, because a refill recreates the rows and FillTable
    // reselects by this name.
    ReadSelection();
    if (m_PortList.Rebuild())
        FillTable();
}

void CConnectionDlg::accept()
{
    if (!ReadSelection()) {
        // Without a selection, the dialog stays open after this message.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Ruvara"),
                        tr("Please select one of the listed devices."), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    QDialog::accept();
}

void CConnectionDlg::done(int nResult)
{
    // Stopping the timer here covers OK, Cancel and closing alike, so the next showEvent refills
    // the table and restarts the timer.
    m_pRefreshTimer->stop();
    QDialog::done(nResult);
}
