#pragma once
#include <cstdint>

class CArchive;

// One diagram axis: the range the document keeps (m_nMin, m_nMax, in raw units) and the scale
// the view computes from it for the plot rectangle of the moment. Only the range is stored.
class CAxis
{
public:
    static constexpr int kSerializedSize = 8;

    double GetSpan() const { return double(m_nMax) - double(m_nMin); }
    // 8 bytes: minimum, then maximum, each a little-endian signed 32-bit integer.
    void Serialize(CArchive& ar);

    std::int32_t m_nMin = 0;
    std::int32_t m_nMax = 0;
    double m_dRange = 0.0;      // displayed span in raw units
    double m_dScale = 0.0;      // logical units per raw unit
    std::int32_t m_nOffset = 0; // position = (int)(value * m_dScale + m_nOffset)
    double m_dDisplayMin = 0.0;
    double m_dDisplayMax = 0.0;
};
