#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Reduces a polyline with many points per device pixel column to one that looks the same: per
// column the first point, the lowest and the highest value (in the order they came) and the
// last. Works on sample indexes and raw values, so the caller positions only the points that
// are kept: O(samples) comparisons, O(columns) points. Position must grow (or fall) with the
// value, as it does on any axis.
class CColumnDecimator
{
public:
    explicit CColumnDecimator(std::vector<std::size_t>& output) : m_Output(output) {}
    ~CColumnDecimator() { Flush(); }

    void Add(std::int64_t nColumn, std::size_t nIndex, double dValue)
    {
        AddRun(nColumn, nIndex, nIndex, nIndex, dValue, nIndex, dValue);
    }

    // A run of consecutive samples nFirst..nLast of one column, with its extremes.
    void AddRun(std::int64_t nColumn, std::size_t nFirst, std::size_t nLast, std::size_t nMin,
                double dMin, std::size_t nMax, double dMax)
    {
        if (!m_bOpen || nColumn != m_nColumn) {
            Flush();
            m_bOpen = true;
            m_nColumn = nColumn;
            m_nFirst = nFirst;
            m_nMin = nMin;
            m_dMin = dMin;
            m_nMax = nMax;
            m_dMax = dMax;
        } else {
            if (dMin < m_dMin) {
                m_dMin = dMin;
                m_nMin = nMin;
            }
            if (dMax > m_dMax) {
                m_dMax = dMax;
                m_nMax = nMax;
            }
        }
        m_nLast = nLast;
    }

    void Flush()
    {
        if (!m_bOpen)
            return;
        m_bOpen = false;
        // In index order (first <= extremes <= last), each index once.
        const std::size_t nKept[] = {m_nFirst, std::min(m_nMin, m_nMax), std::max(m_nMin, m_nMax),
                                     m_nLast};
        for (int i = 0; i < 4; ++i)
            if (i == 0 || nKept[i] != nKept[i - 1])
                m_Output.push_back(nKept[i]);
    }

private:
    std::vector<std::size_t>& m_Output;
    bool m_bOpen = false;
    std::int64_t m_nColumn = 0;
    std::size_t m_nFirst = 0, m_nMin = 0, m_nMax = 0, m_nLast = 0;
    double m_dMin = 0.0, m_dMax = 0.0;
};
