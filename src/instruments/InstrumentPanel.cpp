#include "instruments/InstrumentPanel.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr QColor kYellow{255, 255, 0};
constexpr QColor kRed{255, 0, 0};
// The bar area: x 53 to 76, zero at y 405, full scale at y 232.
constexpr int kBarLeft = 53;
constexpr int kBarRight = 76;
constexpr int kBarZero = 405;
constexpr int kBarFull = 232;
constexpr int kBarSpan = kBarZero - kBarFull; // 173 pixels
constexpr int kUbRange = 16000;

double Radians(double dAngle)
{
    return dAngle * static_cast<double>(0.0055555557f) * M_PI;
}

int Trunc(double d)
{
    return static_cast<int>(d); // toward zero, as everywhere on the panel
}

// A font whose character cell (ascent + descent) is `nCellHeight` pixels. Courier New and its
// metric-compatible stand-ins have a cell of 1.1328 em, which gives the label font its 18-pixel
// pitch, one display cell per character.
QFont CourierFont(int nCellHeight, int nWeight)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(qRound(nCellHeight / 1.1328));
    font.setWeight(static_cast<QFont::Weight>(nWeight));
    return font;
}

// Left, top, right, bottom, right and bottom excluded.
QRect Ltrb(int l, int t, int r, int b)
{
    return QRect(l, t, r - l, b - t);
}

QColor GradientColor(float u)
{
    if (u < 5)
        return kRed;
    if (u < 6)
        return QColor(255, Trunc((u - 5) * 255), 0);
    if (u < 8)
        return QColor(Trunc(255 - (u - 6) * 128) & 0xFF, 255, 0);
    return QColor(0, 255, 0);
}

} // namespace

CInstrumentPanel::CInstrumentPanel()
    : m_DigitFont(CourierFont(45, 600)), m_LabelFont(CourierFont(34, 700)),
      m_ScaleFont(CourierFont(15, 500)),
      m_Background(kSize, kSize, QImage::Format_RGB32)
{
    DrawBackground();
}

QPoint CInstrumentPanel::DialPoint(QPoint centre, double dAngle, double dRadius)
{
    const double dTheta = Radians(dAngle);
    return {centre.x() - Trunc(-dRadius * std::sin(dTheta)),
            centre.y() - Trunc(dRadius * std::cos(dTheta))};
}

std::array<QPoint, 5> CInstrumentPanel::NeedlePolygon(QPoint centre, double dAngle)
{
    // (across, along) in hundreds of pixels: a 3-pixel tail, shoulders at 80, the tip at 100.
    static constexpr double kShape[5][2] = {
        {-0.03, -0.03}, {-0.03, 0.8}, {0, 1.0}, {0.03, 0.8}, {0.03, -0.03}};
    const double dTheta = Radians(dAngle);
    const double dSin = std::sin(dTheta);
    const double dCos = std::cos(dTheta);
    std::array<QPoint, 5> points;
    for (int i = 0; i < 5; ++i) {
        const double a = kShape[i][0];
        const double b = kShape[i][1];
        points[i] = {centre.x() - Trunc(-100 * (b * dSin - a * dCos)),
                     centre.y() - Trunc(100 * (a * dSin + b * dCos))};
    }
    return points;
}

QString CInstrumentPanel::EgtReadout(int nEgt)
{
    // Five characters wide either way.
    return nEgt < 1000 ? QString::asprintf("%3i\u00B0C", nEgt)
                       : QString::asprintf("%4i\u00B0", nEgt);
}

QString CInstrumentPanel::RpmReadout(int nRpm)
{
    return QString::asprintf("%3i.%i", nRpm / 1000, nRpm % 1000 / 100);
}

int CInstrumentPanel::BarTop(int nMilliVolts, int nRange)
{
    const int v = std::clamp(nMilliVolts, 0, nRange);
    return kBarFull + (nRange - v) * kBarSpan / nRange;
}

int CInstrumentPanel::GrowRange(int nMilliVolts, int nRange)
{
    if (nMilliVolts <= nRange)
        return nRange;
    if (nMilliVolts > 12000)
        return 16000;
    if (nMilliVolts > 6000)
        return 12000;
    return nRange;
}

void CInstrumentPanel::DrawText(QPainter& painter, const QFont& font, int x, int y,
                                const QString& text) const
{
    // Positions are the top-left corner of the text cell.
    painter.setFont(font);
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

void CInstrumentPanel::DrawBackground()
{
    QPainter painter(&m_Background);
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    painter.fillRect(Ltrb(0, 0, kSize, kSize), face);

    const QPen whitePen(Qt::white, 2);
    painter.setPen(whitePen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(Ltrb(10, 10, 214, 214));
    painter.drawEllipse(Ltrb(235, 10, 439, 214));
    painter.drawRect(Ltrb(120, 260, 254, 309));
    painter.drawRect(Ltrb(275, 260, 419, 309));
    painter.drawRect(Ltrb(50, 228, 79, 409));
    painter.setBrush(Qt::gray);
    painter.drawRect(Ltrb(124, 350, 417, 409));

    // Temperature scale: a tick every 10 °C, long ticks and labels every 100 °C.
    for (int v = 0; v <= 1000; v += 10) {
        const double dAngle = EgtAngle(v);
        const bool bMajor = v % 100 == 0;
        painter.drawLine(DialPoint(kEgtCentre, dAngle, 101),
                         DialPoint(kEgtCentre, dAngle, bMajor ? 90 : 98));
        if (bMajor) {
            const QPoint label = DialPoint({102, 106}, dAngle, 76);
            DrawText(painter, m_ScaleFont, label.x(), label.y(), QString::number(v));
        }
    }
    painter.setPen(kYellow);
    DrawText(painter, m_ScaleFont, 95, 130, QStringLiteral("EGT \u00B0C"));

    // Colour zones, each from its upper value counter-clockwise to its lower one.
    struct SZone { int nLow, nHigh; QColor color; };
    static constexpr SZone kZones[] = {
        {300, 650, QColor(0, 224, 0)}, {650, 800, QColor(224, 224, 0)}, {800, 1000, QColor(224, 0, 0)}};
    for (const SZone& zone : kZones) {
        painter.setPen(QPen(zone.color, 3));
        const double dHigh = EgtAngle(zone.nHigh);
        const double dLow = EgtAngle(zone.nLow);
        painter.drawArc(Ltrb(10, 10, 214, 214), qRound((90 - dHigh) * 16),
                        qRound((dHigh - dLow) * 16));
    }

    // Speed scale: a tick every 5000 rpm, long ticks and labels every 20000.
    painter.setPen(whitePen);
    for (int k = 0; k <= 150; k += 5) {
        const double dAngle = 210 + 2 * k;
        const bool bMajor = k % 20 == 0;
        painter.drawLine(DialPoint(kRpmCentre, dAngle, 101),
                         DialPoint(kRpmCentre, dAngle, bMajor ? 90 : 98));
        if (bMajor) {
            const QPoint label = DialPoint({327, 106}, dAngle, 76);
            DrawText(painter, m_ScaleFont, label.x(), label.y(), QString::number(k));
        }
    }
    painter.setPen(kYellow);
    DrawText(painter, m_ScaleFont, 300, 130, QStringLiteral("RPM x 1000"));

    // The voltage gradient behind the bar: red below 5 V, through yellow to green from 8 V.
    painter.setClipRect(Ltrb(kBarLeft, kBarFull, kBarRight, kBarZero));
    for (float u = 0.0f; u <= 16.0f; u += 0.2f) {
        const int nTop = Trunc(kBarZero - u * 10.8125);
        const int nBottom = Trunc(kBarZero - (u - 0.21) * 10.8125);
        painter.fillRect(Ltrb(kBarLeft, nTop, kBarRight, nBottom), GradientColor(u));
    }
    painter.setClipping(false);

    // The display panel's character cells.
    for (int nRowTop : {353, 380})
        for (int i = 0; i < CLiveData::kDisplayColumns; ++i)
            painter.fillRect(QRect(127 + 18 * i, nRowTop, 17, 26), Qt::lightGray);

    painter.setPen(Qt::black);
    DrawText(painter, m_LabelFont, 160, 227, QStringLiteral("EGT"));
    DrawText(painter, m_LabelFont, 320, 227, QStringLiteral("rpm"));
}

void CInstrumentPanel::DrawNeedle(QPainter& painter, QPoint centre, double dAngle) const
{
    const std::array<QPoint, 5> points = NeedlePolygon(centre, dAngle);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void CInstrumentPanel::DrawBarScale(QPainter& painter, int nVolts, int nStep) const
{
    painter.setPen(QPen(Qt::white, 1));
    for (int i = 0; i <= nVolts; i += nStep) {
        const int y = kBarZero - i * kBarSpan / nVolts;
        painter.drawLine(82, y, 86, y);
    }
    painter.setPen(Qt::black);
    painter.setFont(m_ScaleFont);
    for (int i = 0; i <= nVolts; i += nStep) {
        const int y = kBarZero - i * kBarSpan / nVolts;
        DrawText(painter, m_ScaleFont, 88, y - 7, QString::asprintf("%2iV", i));
    }
}

void CInstrumentPanel::DrawVoltageBar(QPainter& painter, const CEcuPacket& sample)
{
    painter.setPen(Qt::black);
    if (sample.m_bUbShown) {
        DrawText(painter, m_LabelFont, 10, 300, QStringLiteral("Ub"));
        DrawBarScale(painter, kUbRange / 1000, 2);
        // Above the level black; below it the gradient of the background stays visible.
        const int nTop = BarTop(sample.m_nUb, kUbRange);
        painter.fillRect(Ltrb(kBarLeft, 231, kBarRight, nTop), Qt::black);
        return;
    }
    int& nRange = sample.m_bPumpFp ? m_nFpRange : m_nExRange;
    DrawText(painter, m_LabelFont, 10, 300,
             sample.m_bPumpFp ? QStringLiteral("FP") : QStringLiteral("EX"));
    nRange = GrowRange(sample.m_nPump, nRange);
    DrawBarScale(painter, nRange / 1000, nRange <= 6000 ? 1 : 2);
    const int nTop = BarTop(sample.m_nPump, nRange);
    painter.fillRect(Ltrb(kBarLeft, 231, kBarRight, nTop), Qt::black);
    painter.fillRect(Ltrb(kBarLeft, nTop, kBarRight, kBarZero), kRed);
}

void CInstrumentPanel::RenderFrame(QImage& frame, const CEcuPacket& sample,
                                   const CLiveData::DisplayText& text, bool bPortLent)
{
    if (frame.size() != m_Background.size() || frame.format() != m_Background.format())
        frame = QImage(m_Background.size(), m_Background.format());
    // Every frame starts from the background, in one block copy.
    std::memcpy(frame.bits(), m_Background.constBits(),
                static_cast<std::size_t>(m_Background.sizeInBytes()));
    QPainter painter(&frame);
    if (bPortLent) {
        painter.fillRect(Ltrb(kBarLeft, 231, kBarRight, kBarZero), Qt::black);
        return;
    }

    DrawNeedle(painter, kEgtCentre, EgtAngle(sample.m_nEgt));
    painter.setPen(kYellow);
    DrawText(painter, m_DigitFont, 123, 265, EgtReadout(sample.m_nEgt));
    DrawNeedle(painter, kRpmCentre, RpmAngle(sample.m_nRpm));
    painter.setPen(kYellow);
    DrawText(painter, m_DigitFont, 283, 265, RpmReadout(sample.m_nRpm));

    // Each row right-aligned in 16 characters, one character per display cell. The display's
    // characters are single bytes; its degree sign is already Latin-1.
    painter.setPen(Qt::black);
    for (int nRow = 0; nRow < CLiveData::kDisplayRows; ++nRow) {
        const char* pRow = text[nRow].data();
        const QString row = QString::fromLatin1(pRow, qstrnlen(pRow, CLiveData::kDisplayColumns));
        DrawText(painter, m_LabelFont, 126, nRow == 0 ? 350 : 377,
                 row.rightJustified(CLiveData::kDisplayColumns, QLatin1Char(' ')));
    }
    DrawVoltageBar(painter, sample);
}
