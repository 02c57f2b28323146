#pragma once
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class CColorComboBox;
class CThicknessComboBox;

// "Curve layout (for all curve files)": colour and line thickness of the EGT, RPM, throttle and
// voltage curves. It edits a copy of the four colours (0x00BBGGRR) and thicknesses (points)
// and hands them back after OK.
class CCurveLayoutDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kCurveCount = 4; // EGT, RPM, throttle, voltage
    using SColors = std::array<std::uint32_t, kCurveCount>;
    using SThicknesses = std::array<float, kCurveCount>;

    CCurveLayoutDlg(const SColors& colors, const SThicknesses& thicknesses,
                    QWidget* pParent = nullptr);

    // The values chosen, after OK.
    const SColors& CurveColors() const { return m_CurveColor; }
    const SThicknesses& CurvePenThicknesses() const { return m_CurvePenThickness; }

    CColorComboBox* ColorList(int nCurve) const { return m_pColorLists[nCurve]; }
    CThicknessComboBox* ThicknessList(int nCurve) const { return m_pThicknessLists[nCurve]; }

    void accept() override;

private:
    SColors m_CurveColor;
    SThicknesses m_CurvePenThickness;
    std::array<CColorComboBox*, kCurveCount> m_pColorLists{};
    std::array<CThicknessComboBox*, kCurveCount> m_pThicknessLists{};
};

// The "Curve layout..." command: shows the dialog on `colors` and `thicknesses`; on OK writes the
// chosen values back and calls `onChanged` (which stores the settings and redraws every open
// diagram). Cancel changes nothing. True on OK.
bool RunCurveLayoutDlg(CCurveLayoutDlg::SColors& colors, CCurveLayoutDlg::SThicknesses& thicknesses,
                       QWidget* pParent, const std::function<void()>& onChanged);
