#pragma once
// Display streams as the ECU sends them, and the reading pass that the link runs over each read,
// for the decoder's tests and benchmark.
#include "link/DisplayDecoder.h"
#include "link/LiveData.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kEscByte = 27;

// One full display frame: cursor to row 0, its 16 characters, cursor to row 1, its 16 characters.
inline Bytes DisplayFrame(std::string_view row0, std::string_view row1)
{
    if (row0.size() != 16 || row1.size() != 16)
        throw std::invalid_argument("a display row has 16 characters");
    Bytes frame{kEscByte, 'C', 0x80};
    frame.insert(frame.end(), row0.begin(), row0.end());
    frame.insert(frame.end(), {kEscByte, 'C', 0xC0});
    frame.insert(frame.end(), row1.begin(), row1.end());
    return frame;
}

// The ready pair ESC 'K' that the running ECU sends between frames.
inline Bytes ReadyPair()
{
    return {kEscByte, 'K'};
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct SReadingPass {
    std::size_t nTaken = 0; // bytes the frame buffer took from the read
    int nFrames = 0;        // frames decoded
    bool bChanged = false;  // display text or sample changed
};

// One reading pass as the link runs it: the read, the display mirror under the text mutex, then
// frames until one call consumes none.
inline SReadingPass RunReadingPass(CDisplayDecoder& decoder, CLiveData& live,
                                   const std::uint8_t* pData, std::size_t nCount)
{
    static const std::uint8_t kNoBytes[1] = {};
    SReadingPass pass;
    pass.nTaken = decoder.Feed(nCount ? pData : kNoBytes, nCount); // memcpy wants a real pointer
    {
        std::lock_guard lock(live.m_TextMutex);
        pass.bChanged = decoder.ScanDisplayText(live.m_DisplayText);
    }
    CEcuPacket sample;
    bool bSampleChanged = false;
    while (decoder.ParseRecord(live, sample, bSampleChanged)) {
        ++pass.nFrames;
        pass.bChanged = pass.bChanged || bSampleChanged;
    }
    return pass;
}
