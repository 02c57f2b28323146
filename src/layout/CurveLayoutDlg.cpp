/*
 * Builds one group per curve, each pairing a colour list with a thickness list, and fills them
 * from copies of the colours and thicknesses passed in. accept reads the lists back into those
 * copies. RunCurveLayoutDlg hands the copies to the caller only after OK.
 */
#include "layout/CurveLayoutDlg.h"

#include "layout/ColorComboBox.h"
#include "layout/ThicknessComboBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Group titles in curve order; the ampersand marks each group's keyboard accelerator.
const char* const kGroupTitles[CCurveLayoutDlg::kCurveCount] = {
    "&EGT curve", "&RPM curve", "&Throttle curve", "&Voltage curve"};

} // namespace

CCurveLayoutDlg::CCurveLayoutDlg(const SColors& colors, const SThicknesses& thicknesses,
                                 QWidget* pParent)
    : QDialog(pParent)
    , m_CurveColor(colors)
    , m_CurvePenThickness(thicknesses)
{
    setWindowTitle(QStringLiteral("Curve layout (for all curve files)"));
    auto* pGroups = new QGridLayout;
    for (int i = 0; i < kCurveCount; ++i) {
        auto* pGroup = new QGroupBox(QString::fromLatin1(kGroupTitles[i]));
        auto* pColumn = new QVBoxLayout(pGroup);
        m_pColorLists[i] = new CColorComboBox;
        m_pThicknessLists[i] = new CThicknessComboBox;
        pColumn->addWidget(m_pColorLists[i]);
        pColumn->addWidget(m_pThicknessLists[i]);
        // Two groups per row: i / 2 picks the row and i % 2 the column, so EGT and RPM sit above
        // throttle and voltage.
        pGroups->addWidget(pGroup, i / 2, i % 2);

        // Each list learns its partner before any selection is made. Selecting a colour then
        // repaints the thickness samples, and those samples find a colour to draw in.
        m_pColorLists[i]->Init(m_pThicknessLists[i]);
        m_pThicknessLists[i]->Init(m_pColorLists[i]);
        m_pColorLists[i]->SelectColor(m_CurveColor[i]);
        m_pThicknessLists[i]->SelectThickness(m_CurvePenThickness[i]);
    }
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CCurveLayoutDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CCurveLayoutDlg::reject);

    auto* pMain = new QVBoxLayout(this);
    pMain->addLayout(pGroups);
    pMain->addWidget(pButtons);
    // The dialog keeps the size its contents need and cannot be resized.
    pMain->setSizeConstraint(QLayout::SetFixedSize);
}

void CCurveLayoutDlg::accept()
{
    for (int i = 0; i < kCurveCount; ++i) {
        // The values are read back before QDialog::accept closes the dialog, so CurveColors()
        // holds the choices once exec returns.
        m_CurveColor[i] = m_pColorLists[i]->GetColor();
        m_CurvePenThickness[i] = m_pThicknessLists[i]->GetThickness();
    }
    QDialog::accept();
}

bool RunCurveLayoutDlg(CCurveLayoutDlg::SColors& colors, CCurveLayoutDlg::SThicknesses& thicknesses,
                       QWidget* pParent, const std::function<void()>& onChanged)
{
    // The dialog edits its own copies, so on Cancel the caller's arrays are left untouched.
    CCurveLayoutDlg dlg(colors, thicknesses, pParent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    colors = dlg.CurveColors();
    thicknesses = dlg.CurvePenThicknesses();
    if (onChanged)
        onChanged();
    return true;
}
