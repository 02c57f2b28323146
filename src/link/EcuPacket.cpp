/*
 * Gives a sample its defaults, copies and compares only the eight measured fields, and turns the
 * throttle text into a percentage. CopyValues and SameValues leave the two marker flags and the
 * label offset alone. Serialize writes or reads all eleven fields in one fixed order, and the load
 * branch must stay in step with the store branch.
 */
#include "link/EcuPacket.h"

#include "archive/Archive.h"

#include <cstring>

void CEcuPacket::Reset()
{
    m_nTime = 0;
    m_nEgt = 0;
    // Four dashes make GetThrottlePercent return 0, because the last character is neither '%' nor
    // '!'.
    std::memcpy(m_szThrottle, "----", 4);
    m_nRpm = 0;
    m_bUbShown = 1;
    m_nUb = 0;
    m_bPumpFp = 1;
    m_nPump = 0;
    m_bEgtMarker = 0;
    m_bRpmMarker = 0;
    m_ptMarkerOffset = SPoint{};
}

void CEcuPacket::CopyValues(const CEcuPacket& source)
{
    m_nTime = source.m_nTime;
    m_nEgt = source.m_nEgt;
    std::memcpy(m_szThrottle, source.m_szThrottle, 4);
    m_nRpm = source.m_nRpm;
    m_bUbShown = source.m_bUbShown;
    m_nUb = source.m_nUb;
    m_bPumpFp = source.m_bPumpFp;
    m_nPump = source.m_nPump;
}

bool CEcuPacket::SameValues(const CEcuPacket& other) const
{
    return m_nTime == other.m_nTime && m_nEgt == other.m_nEgt
           && std::memcmp(m_szThrottle, other.m_szThrottle, 4) == 0 && m_nRpm == other.m_nRpm
           && m_bUbShown == other.m_bUbShown && m_nUb == other.m_nUb
           && m_bPumpFp == other.m_bPumpFp && m_nPump == other.m_nPump;
}

int CEcuPacket::GetThrottlePercent() const
{
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* c = m_szThrottle;
    // Only two digit-or-space characters, then a digit, then '%' or '!' are accepted. For example,
    // " 75%" gives 75, "1 5%" gives 1, and "----" gives 0.
    if ((c[3] != '%' && c[3] != '!') || !(isDigit(c[0]) || c[0] == ' ')
        || !(isDigit(c[1]) || c[1] == ' ') || !isDigit(c[2]))
        return 0;
    // Leading spaces are skipped; a space after a digit ends the number, as decimal
    // conversion does.
    int nValue = 0;
    int i = 0;
    while (i < 3 && c[i] == ' ')
        ++i;
    for (; i < 3 && isDigit(c[i]); ++i)
        nValue = nValue * 10 + (c[i] - '0');
    return nValue;
}

void CEcuPacket::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order of these writes is the file layout, and the load branch below must read the
        // fields in exactly this order.
        ar.WriteInt32(m_bUbShown);
        ar.WriteInt32(m_bPumpFp);
        ar.WriteInt32(m_bEgtMarker);
        ar.WriteInt32(m_bRpmMarker);
        ar.WriteInt32(m_ptMarkerOffset.x);
        ar.WriteInt32(m_ptMarkerOffset.y);
        ar.WriteInt32(m_nEgt);
        ar.WriteBytes(m_szThrottle, 4);
        ar.WriteInt32(m_nUb);
        ar.WriteInt32(m_nRpm);
        ar.WriteInt32(m_nTime);
        ar.WriteInt32(m_nPump);
        return;
    }
    m_bUbShown = ar.ReadInt32();
    // Files older than kFirstVersionWithPumpFlag lack this field, so nothing is read for it and
    // the label defaults to FP.
    m_bPumpFp = ar.GetFileVersion() >= kFirstVersionWithPumpFlag ? ar.ReadInt32() : 1;
    m_bEgtMarker = ar.ReadInt32();
    m_bRpmMarker = ar.ReadInt32();
    m_ptMarkerOffset.x = ar.ReadInt32();
    m_ptMarkerOffset.y = ar.ReadInt32();
    m_nEgt = ar.ReadInt32();
    ar.ReadBytes(m_szThrottle, 4);
    m_nUb = ar.ReadInt32();
    m_nRpm = ar.ReadInt32();
    m_nTime = ar.ReadInt32();
    m_nPump = ar.ReadInt32();
}
