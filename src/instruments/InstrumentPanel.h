#pragma once
#include "link/EcuPacket.h"
#include "link/LiveData.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>

class QPainter;

// The instrument panel: an EGT dial, a speed dial, their readouts, a voltage bar and a copy of
// the ECU's display, 450 x 450 pixels. The static parts are drawn once into a background; every
// frame starts from a copy of it. The FP and EX bars range automatically; their ranges only grow
// while the panel lives.
class CInstrumentPanel
{
public:
    static constexpr int kSize = 450;
    static constexpr int kInitialRange = 6000; // mV, full scale of the FP and EX bars

    CInstrumentPanel();

    const QImage& Background() const { return m_Background; }
    // Draws the frame for `sample` and `text` into `frame`, reusing its pixels when it is a
    // 450 x 450 image that nobody else holds. While the port is lent only the background and an
    // empty bar are shown.
    void RenderFrame(QImage& frame, const CEcuPacket& sample, const CLiveData::DisplayText& text,
                     bool bPortLent);

    int ExRange() const { return m_nExRange; }
    int FpRange() const { return m_nFpRange; }

    // Geometry and texts, in client pixels; angles in degrees clockwise from 12 o'clock.
    static double EgtAngle(int nEgt) { return 210 + 0.3 * nEgt; }
    static double RpmAngle(int nRpm) { return 210 + 0.002 * nRpm; }
    static QPoint DialPoint(QPoint centre, double dAngle, double dRadius);
    static std::array<QPoint, 5> NeedlePolygon(QPoint centre, double dAngle);
    static QString EgtReadout(int nEgt);
    static QString RpmReadout(int nRpm);
    // Top of the bar's level for `nMilliVolts` on a full scale of `nRange` mV.
    static int BarTop(int nMilliVolts, int nRange);
    // The range after showing `nMilliVolts`: 12 V or 16 V once exceeded, never smaller.
    static int GrowRange(int nMilliVolts, int nRange);

    static constexpr QPoint kEgtCentre{113, 113};
    static constexpr QPoint kRpmCentre{338, 113};

private:
    void DrawBackground();
    void DrawNeedle(QPainter& painter, QPoint centre, double dAngle) const;
    void DrawVoltageBar(QPainter& painter, const CEcuPacket& sample);
    void DrawBarScale(QPainter& painter, int nVolts, int nStep) const;
    void DrawText(QPainter& painter, const QFont& font, int x, int y, const QString& text) const;

    QFont m_DigitFont;
    QFont m_LabelFont;
    QFont m_ScaleFont;
    QImage m_Background;
    int m_nExRange = kInitialRange;
    int m_nFpRange = kInitialRange;
};
