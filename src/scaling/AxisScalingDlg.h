#pragma once
#include "diagram/LogicalRect.h"
#include "scaling/AxisScaling.h"

#include <QDialog>

class CCurveData;
class CRuvaraDoc;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Scaling of the diagram-axes": automatic or manual adjustment of the time, EGT and RPM axes,
// with their ranges typed by hand in manual mode. It starts from the ranges the diagram shows;
// only OK hands anything back, after the checks of ConfirmAxisScaling.
class CAxisScalingDlg : public QDialog
{
    Q_OBJECT
public:
    // `data` gives the axes as last drawn and the rules of the automatic ranges; `plot` is the
    // screen plot rectangle that the default values are scaled for.
    CAxisScalingDlg(const CCurveData& data, const SLogicalRect& plot, QWidget* pParent = nullptr);

    // The confirmed values after OK.
    const SAxisScalingValues& Values() const { return m_Values; }
    QLineEdit* Field(EScalingField nField) const { return m_pFields[nField]; }

    void accept() override;

private:
    void CreateControls();
    void ShowValues();
    void SetAxisMode(int nMode);
    void EnableManualFields();
    void OnDefaultValues();

    const CCurveData& m_Data;
    SLogicalRect m_PlotRect;
    SAxisScalingValues m_Values;
    QLineEdit* m_pFields[kScalingFieldCount] = {};
    QRadioButton* m_pAutomatic = nullptr;
    QRadioButton* m_pManual = nullptr;
    QPushButton* m_pDefaultValues = nullptr;
};

// Opens the dialog for the document's diagram and, on OK, applies the result to the document
// and marks it modified. True on OK: the caller redraws the diagram. Runs on the window thread,
// which alone changes the axes and the data range.
bool RunAxisScalingDlg(CRuvaraDoc& doc, const SLogicalRect& plot, QWidget* pParent);
