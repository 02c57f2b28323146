#pragma once
#include "link/EcuPacket.h"
#include "link/LiveData.h"

#include <cstddef>
#include <cstdint>

// Decodes the ECU's display stream: cursor commands ESC 'C' P and display characters, repeated
// as 38-byte frames of the whole two-line display. Fed with the bytes of each read; keeps two
// fixed 256-byte buffers (one for frames, one for the display mirror) and never reads outside
// them. Garbage is dropped without a report.
class CDisplayDecoder
{
public:
    static constexpr std::size_t kBufferSize = 256;
    static constexpr std::size_t kFrameSize = 38;

    // Where the next read goes: the free end of the frame buffer.
    std::uint8_t* FrameFreeSpace() { return m_FrameBuffer + m_nFrameCount; }
    std::size_t FrameFreeCount() const { return kBufferSize - m_nFrameCount; }
    // Accounts for `nCount` bytes just read into FrameFreeSpace() and appends them to the text
    // buffer, as many as fit there.
    void CommitRead(std::size_t nCount);
    // Copies bytes in and commits them (as much as the frame buffer takes); for callers that do
    // not read straight into the buffer. Returns the number of bytes taken.
    std::size_t Feed(const std::uint8_t* pData, std::size_t nCount);

    // Walks the text buffer and mirrors the characters into `text` (the caller holds the text
    // mutex). Returns true when a stored character changed.
    bool ScanDisplayText(CLiveData::DisplayText& text);

    // Decodes at most one frame into live.m_LivePacket (from live.m_LastPacket as base), taking
    // live.m_LiveMutex for the update. Returns true when a frame was consumed; then `decoded`
    // holds the new values and `bChanged` is set if they differ from the previous ones.
    bool ParseRecord(CLiveData& live, CEcuPacket& decoded, bool& bChanged);

    std::size_t FrameCount() const { return m_nFrameCount; }
    std::size_t TextCount() const { return m_nTextCount; }

private:
    std::uint8_t m_FrameBuffer[kBufferSize] = {};
    std::size_t m_nFrameCount = 0;
    std::uint8_t m_TextBuffer[kBufferSize] = {};
    std::size_t m_nTextCount = 0;
    int m_nRow = 0;
    int m_nColumn = 0;
};
