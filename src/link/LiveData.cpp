/*
 * Resets the shared samples and the display mirror, and takes copies of them while the matching
 * mutex is held.
 */
#include "link/LiveData.h"

void CLiveData::ResetLiveData()
{
    {
        // Each mutex is taken on its own, never both together, which keeps m_TextMutex alone as
        // the lock order requires.
        std::lock_guard lock(m_TextMutex);
        m_DisplayText = {};
    }
    std::lock_guard lock(m_LiveMutex);
    m_LivePacket.Reset();
}

CEcuPacket CLiveData::CopyLivePacket()
{
    std::lock_guard lock(m_LiveMutex);
    return m_LivePacket;
}

CLiveData::DisplayText CLiveData::CopyDisplayText()
{
    std::lock_guard lock(m_TextMutex);
    return m_DisplayText;
}
