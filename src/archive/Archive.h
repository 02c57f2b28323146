#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Little-endian reader/writer for curve files. Storing appends to a byte vector; loading reads
// from a byte span and never reads past its end: a short read sets the failure flag, returns
// zeros, and every later read fails too, so loaders can check once at the end of a record.
class CArchive
{
public:
    // Storing archive.
    explicit CArchive(std::vector<std::uint8_t>& output, std::uint32_t nFileVersion = 0);
    // Loading archive over `nSize` bytes at `pData` (not copied; must outlive the archive).
    CArchive(const std::uint8_t* pData, std::size_t nSize, std::uint32_t nFileVersion = 0);

    bool IsStoring() const { return m_pOutput != nullptr; }

    // The version of the curve file being stored or loaded (records read it to pick a layout).
    std::uint32_t GetFileVersion() const { return m_nFileVersion; }
    void SetFileVersion(std::uint32_t nVersion) { m_nFileVersion = nVersion; }

    void WriteUInt8(std::uint8_t n);
    void WriteUInt16(std::uint16_t n);
    void WriteUInt32(std::uint32_t n);
    void WriteInt32(std::int32_t n) { WriteUInt32(static_cast<std::uint32_t>(n)); }
    void WriteBytes(const void* pData, std::size_t nCount);

    std::uint8_t ReadUInt8();
    std::uint16_t ReadUInt16();
    std::uint32_t ReadUInt32();
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    // Reads exactly `nCount` bytes into `pData` (zero-filled on failure).
    bool ReadBytes(void* pData, std::size_t nCount);

    bool Failed() const { return m_bFailed; }
    std::size_t Position() const { return m_nPos; }
    std::size_t Remaining() const { return m_nSize - m_nPos; }

private:
    std::vector<std::uint8_t>* m_pOutput = nullptr;
    const std::uint8_t* m_pInput = nullptr;
    std::size_t m_nSize = 0;
    std::size_t m_nPos = 0;
    bool m_bFailed = false;
    std::uint32_t m_nFileVersion = 0;
};
