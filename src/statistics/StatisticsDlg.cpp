/*
 * Lays out a grid of labels: row titles in column 0, a bold header in row 0, and one column of
 * figures each for the whole recording and the shown range. AddColumn fills a column from its
 * statistics, and CellText reads a label back by row and column.
 */
#include "statistics/StatisticsDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString RunTime(std::int64_t nMs)
{
    return QString::fromStdString(FormatRunTime(nMs));
}

} // namespace

CStatisticsDlg::CStatisticsDlg(const SCurveStatistics& whole, const SCurveStatistics& shown,
                               std::int64_t nShownFromMs, std::int64_t nShownToMs,
                               QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Statistics"));
    m_pGrid = new QGridLayout;
    m_pGrid->setHorizontalSpacing(24);
    // Indexed by row minus kRangeRow, so the order of these titles must follow ERow.
    const QString rowTitles[] = {
        QStringLiteral("Time range:"),     QStringLiteral("Run time:"),
        QStringLiteral("Maximum EGT:"),    QStringLiteral("Maximum RPM:"),
        QStringLiteral("Time above %1 °C:").arg(SCurveStatistics::kHotEgt),
        QStringLiteral("Samples:")};
    for (int nRow = kRangeRow; nRow <= kSamplesRow; ++nRow)
        m_pGrid->addWidget(new QLabel(rowTitles[nRow - kRangeRow]), nRow, 0);
    AddColumn(kWholeColumn, QStringLiteral("Whole recording"), QStringLiteral("all"), whole);
    AddColumn(kShownColumn, QStringLiteral("Shown range"),
              RunTime(nShownFromMs) + QStringLiteral(" – ") + RunTime(nShownToMs), shown);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close is the only button and has the reject role, so it and Escape both end the dialog as
    // rejected.
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(m_pGrid);
    pLayout->addWidget(pButtons);
    setSizeGripEnabled(false);
}

void CStatisticsDlg::AddColumn(int nColumn, const QString& strTitle, const QString& strRange,
                               const SCurveStatistics& stats)
{
    auto* pTitle = new QLabel(QStringLiteral("<b>%1</b>").arg(strTitle));
    m_pGrid->addWidget(pTitle, 0, nColumn);
    auto cell = [&](int nRow, const QString& strText) {
        m_pGrid->addWidget(new QLabel(strText), nRow, nColumn);
    };
    cell(kRangeRow, strRange);
    cell(kSamplesRow, QString::number(stats.nSamples));
    // Without samples, every figure other than the range and the count is shown as a dash instead
    // of 0:00:00.0 or 0 °C.
    if (stats.nSamples == 0) {
        for (int nRow : {kRunTimeRow, kMaxEgtRow, kMaxRpmRow, kHotTimeRow})
            cell(nRow, QStringLiteral("–"));
        return;
    }
    cell(kRunTimeRow, RunTime(stats.nRunTimeMs));
    // Example: 920 °C reached at 65300 ms shows as "920 °C at 0:01:05.3".
    cell(kMaxEgtRow,
         QStringLiteral("%1 °C at %2").arg(stats.nMaxEgt).arg(RunTime(stats.nMaxEgtTimeMs)));
    cell(kMaxRpmRow, QStringLiteral("%1 rpm").arg(stats.nMaxRpm));
    cell(kHotTimeRow, RunTime(stats.nHotTimeMs));
}

QString CStatisticsDlg::CellText(int nRow, int nColumn) const
{
    QLayoutItem* pItem = m_pGrid->itemAtPosition(nRow, nColumn);
    // An empty cell, or one that holds no label, gives an empty string.
    auto* pLabel = pItem ? qobject_cast<QLabel*>(pItem->widget()) : nullptr;
    return pLabel ? pLabel->text() : QString();
}
