#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The samples of one curve that matter in one device pixel column: where the curve enters and
// leaves the column, and its lowest and highest value there. Drawing the path through every
// column's first and last sample plus a stroke from its lowest to its highest sample covers the
// same pixels as joining every sample, at a cost that depends on the width, not the samples.
struct SColumnSamples {
    std::int64_t nColumn = 0;
    std::size_t nFirst = 0;
    std::size_t nMin = 0;
    std::size_t nMax = 0;
    std::size_t nLast = 0;
};

// Collects SColumnSamples from samples given in order with their column and raw value (the
// position must grow or fall with the value, as on any axis).
class CColumnDecimator
{
public:
    explicit CColumnDecimator(std::vector<SColumnSamples>& output) : m_Output(output) {}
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
            m_Column = {nColumn, nFirst, nMin, nMax, nLast};
            m_dMin = dMin;
            m_dMax = dMax;
            return;
        }
        if (dMin < m_dMin) {
            m_dMin = dMin;
            m_Column.nMin = nMin;
        }
        if (dMax > m_dMax) {
            m_dMax = dMax;
            m_Column.nMax = nMax;
        }
        m_Column.nLast = nLast;
    }

    void Flush()
    {
        if (m_bOpen)
            m_Output.push_back(m_Column);
        m_bOpen = false;
    }

private:
    std::vector<SColumnSamples>& m_Output;
    bool m_bOpen = false;
    std::int64_t m_nColumn = 0;
    SColumnSamples m_Column;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
};
