/*
 * Reads or writes an axis's stored range, minimum then maximum, through the archive.
 */
#include "document/Axis.h"

#include "archive/Archive.h"

void CAxis::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nMin);
        ar.WriteInt32(m_nMax);
    } else {
        m_nMin = ar.ReadInt32();
        m_nMax = ar.ReadInt32();
    }
}
