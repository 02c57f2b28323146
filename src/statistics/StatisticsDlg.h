#pragma once
#include "statistics/CurveStatistics.h"

#include <QDialog>

class QGridLayout;

// "Statistics": the figures of the whole recording beside those of the time range the diagram
// shows (the zoomed range, or the whole time axis).
class CStatisticsDlg : public QDialog
{
    Q_OBJECT
public:
    enum EColumn { kWholeColumn = 1, kShownColumn = 2 };
    enum ERow { kRangeRow = 1, kRunTimeRow, kMaxEgtRow, kMaxRpmRow, kHotTimeRow, kSamplesRow };

    // `nShownFromMs`..`nShownToMs`: the time range the diagram shows.
    CStatisticsDlg(const SCurveStatistics& whole, const SCurveStatistics& shown,
                   std::int64_t nShownFromMs, std::int64_t nShownToMs, QWidget* pParent = nullptr);

    // The text shown in a cell (for a row and a column above).
    QString CellText(int nRow, int nColumn) const;

private:
    void AddColumn(int nColumn, const QString& strTitle, const QString& strRange,
                   const SCurveStatistics& stats);

    QGridLayout* m_pGrid = nullptr;
};
