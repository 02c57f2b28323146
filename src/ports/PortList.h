#pragma once
#include "ports/PortEntry.h"
#include "ports/PortSource.h"

#include <memory>
#include <vector>

// The serial devices of the computer as last discovered. A rebuild publishes a new list only
// when it differs, so entries (and the connection dialog's table) stay put while nothing changes.
// Used on the user-interface thread, and by the link thread only while that thread waits for it.
class CPortList
{
public:
    explicit CPortList(IPortSource& source) : m_Source(source) {}
    virtual ~CPortList() = default;
    CPortList(const CPortList&) = delete;
    CPortList& operator=(const CPortList&) = delete;

    // Runs one discovery; true when the current list changed.
    bool Rebuild();

    int GetCount() const { return static_cast<int>(m_Current.size()); }
    const CPortEntry& GetEntry(int nIndex) const { return *m_Current[nIndex]; }

    // Port name of the first entry whose friendly name is exactly `friendlyName`; empty if none.
    QString GetPortName(const QString& friendlyName) const;
    // Friendly name of the first entry with exactly this port name; empty if none.
    QString FindByPortName(const QString& portName) const;
    // Friendly name of the first entry whose description names the ECU; empty if none.
    QString FindDefaultDevice() const;

private:
    IPortSource& m_Source;
    std::vector<std::unique_ptr<CPortEntry>> m_Current;
};
