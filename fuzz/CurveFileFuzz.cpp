// Feeds arbitrary bytes to the curve-file loader. Whatever it accepts must save and load back to
// the same file image, and nothing may read out of bounds or allocate beyond the input's size.
#include "document/CurveFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    CCurveData data;
    std::string strError;
    if (!CCurveFile::Load(pData, nSize, data, strError))
        return 0;
    data.m_bHasCurve = true;
    data.RefreshAxes(false);
    const std::vector<std::uint8_t> saved = CCurveFile::Save(data);
    CCurveData reloaded;
    if (!CCurveFile::Load(saved.data(), saved.size(), reloaded, strError))
        std::abort();
    if (CCurveFile::Save(reloaded) != saved)
        std::abort();
    return 0;
}
