#pragma once
#include <QString>

// One serial device as discovery found it.
struct CPortEntry
{
    QString m_strFriendlyName; // identifies the device across rebuilds; stored as the user's choice
    QString m_strDescription;  // what the connection list shows
    QString m_strPortName;     // the device path to open

    bool operator==(const CPortEntry&) const = default;
};
