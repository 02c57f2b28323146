#pragma once
#include <QPointF>

#include <cmath>
#include <vector>

// Turns a polyline with many points per device pixel column into one that looks the same:
// per column the first point, the lowest and the highest (in the order they came) and the
// last. Cost and output are O(columns), whatever the number of points.
class CColumnDecimator
{
public:
    explicit CColumnDecimator(std::vector<QPointF>& output) : m_Output(output) {}
    ~CColumnDecimator() { Flush(); }

    void Add(QPointF pt)
    {
        const double dColumn = std::floor(pt.x());
        if (m_nCount == 0 || dColumn != m_dColumn) {
            Flush();
            m_dColumn = dColumn;
            m_First = m_Min = m_Max = m_Last = pt;
            m_nMinIndex = m_nMaxIndex = 0;
            m_nCount = 1;
            return;
        }
        if (pt.y() < m_Min.y()) {
            m_Min = pt;
            m_nMinIndex = m_nCount;
        }
        if (pt.y() > m_Max.y()) {
            m_Max = pt;
            m_nMaxIndex = m_nCount;
        }
        m_Last = pt;
        ++m_nCount;
    }

    void Flush()
    {
        if (m_nCount == 0)
            return;
        const int nLast = m_nCount - 1;
        m_Output.push_back(m_First);
        // The extremes in the order they came; points already emitted are not repeated.
        const bool bMinFirst = m_nMinIndex <= m_nMaxIndex;
        const int nA = bMinFirst ? m_nMinIndex : m_nMaxIndex;
        const int nB = bMinFirst ? m_nMaxIndex : m_nMinIndex;
        if (nA != 0 && nA != nLast)
            m_Output.push_back(bMinFirst ? m_Min : m_Max);
        if (nB != 0 && nB != nLast && nB != nA)
            m_Output.push_back(bMinFirst ? m_Max : m_Min);
        if (nLast != 0)
            m_Output.push_back(m_Last);
        m_nCount = 0;
    }

private:
    std::vector<QPointF>& m_Output;
    double m_dColumn = 0.0;
    QPointF m_First, m_Min, m_Max, m_Last;
    int m_nMinIndex = 0;
    int m_nMaxIndex = 0;
    int m_nCount = 0;
};
