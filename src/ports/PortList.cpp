/*
 * Keeps the last discovered devices as heap-allocated entries and answers lookups by friendly
 * name, port name or description. Rebuild replaces the whole list only when a new discovery
 * differs, so the entry objects survive rebuilds that find the same devices.
 */
#include "ports/PortList.h"

#include <algorithm>

bool CPortList::Rebuild()
{
    std::vector<CPortEntry> scratch = m_Source.Discover();
    // The four-iterator std::equal also compares lengths, so an added or removed device counts as
    // a change. The same devices in a different order count as a change too.
    const bool bSame = std::equal(scratch.begin(), scratch.end(), m_Current.begin(),
                                  m_Current.end(),
                                  [](const CPortEntry& a, const auto& pB) { return a == *pB; });
    if (bSame)
        return false;
    // The old entries are destroyed here, so references obtained from GetEntry do not outlive a
    // rebuild that returns true.
    m_Current.clear();
    for (CPortEntry& entry : scratch)
        m_Current.push_back(std::make_unique<CPortEntry>(std::move(entry)));
    return true;
}

QString CPortList::GetPortName(const QString& friendlyName) const
{
    for (const auto& pEntry : m_Current)
        if (pEntry->m_strFriendlyName == friendlyName)
            return pEntry->m_strPortName;
    return {};
}

QString CPortList::FindByPortName(const QString& portName) const
{
    for (const auto& pEntry : m_Current)
        if (pEntry->m_strPortName == portName)
            return pEntry->m_strFriendlyName;
    return {};
}

QString CPortList::FindDefaultDevice() const
{
    for (const auto& pEntry : m_Current)
        if (pEntry->m_strDescription.contains(QLatin1String("maveltor"), Qt::CaseInsensitive))
            return pEntry->m_strFriendlyName;
    return {};
}
