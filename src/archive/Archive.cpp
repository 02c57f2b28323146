/*
 * Serialises integers and raw bytes, lowest byte first: a write archive appends to the caller's
 * vector, a read archive walks a caller-owned buffer from its start. Reads never go past the
 * buffer; the first short read marks the archive failed, and it and every later read give zeros.
 */
#include "archive/Archive.h"

#include <cstring>

CArchive::CArchive(std::vector<std::uint8_t>& output, std::uint32_t nFileVersion)
    : m_pOutput(&output), m_nFileVersion(nFileVersion)
{
}

CArchive::CArchive(const std::uint8_t* pData, std::size_t nSize, std::uint32_t nFileVersion)
    : m_pInput(pData), m_nSize(nSize), m_nFileVersion(nFileVersion)
{
}

void CArchive::WriteUInt8(std::uint8_t n)
{
    m_pOutput->push_back(n);
}

void CArchive::WriteUInt16(std::uint16_t n)
{
    m_pOutput->push_back(static_cast<std::uint8_t>(n));
    // Lowest byte first: 0x1234 is written as 0x34, then 0x12.
    m_pOutput->push_back(static_cast<std::uint8_t>(n >> 8));
}

void CArchive::WriteUInt32(std::uint32_t n)
{
    for (int nShift = 0; nShift < 32; nShift += 8)
        m_pOutput->push_back(static_cast<std::uint8_t>(n >> nShift));
}

void CArchive::WriteBytes(const void* pData, std::size_t nCount)
{
    const auto* p = static_cast<const std::uint8_t*>(pData);
    m_pOutput->insert(m_pOutput->end(), p, p + nCount);
}

bool CArchive::ReadBytes(void* pData, std::size_t nCount)
{
    // Comparing with m_nSize - m_nPos avoids the overflow m_nPos + nCount could reach; m_nPos only
    // advances by counts that passed this check, so it never exceeds m_nSize.
    if (m_bFailed || nCount > m_nSize - m_nPos) {
        m_bFailed = true;
        std::memset(pData, 0, nCount);
        return false;
    }
    std::memcpy(pData, m_pInput + m_nPos, nCount);
    m_nPos += nCount;
    return true;
}

std::uint8_t CArchive::ReadUInt8()
{
    std::uint8_t b[1];
    ReadBytes(b, 1);
    return b[0];
}

std::uint16_t CArchive::ReadUInt16()
{
    std::uint8_t b[2];
    ReadBytes(b, 2);
    // Reassembles lowest byte first, the inverse of WriteUInt16.
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t CArchive::ReadUInt32()
{
    std::uint8_t b[4];
    ReadBytes(b, 4);
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16)
           | (std::uint32_t(b[3]) << 24);
}
