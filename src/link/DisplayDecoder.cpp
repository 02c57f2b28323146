/*
 * Turns the ECU's serial bytes into two results. Each read lands in the frame buffer and is copied
 * into the text buffer. ScanDisplayText replays the text as cursor moves and characters into a
 * two-row mirror. ParseRecord cuts 38-byte frames from the frame buffer and decodes their fields
 * into the live packet. The two buffers are consumed independently, so a caller commits a read and
 * then runs both.
 */
#include "link/DisplayDecoder.h"

#include "link/NumberField.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kCursor = 'C';
constexpr std::uint8_t kRow0 = 0x80;      // cursor position byte: row 0, column 0
constexpr std::uint8_t kRow1 = 0xC0;      // row 1, column 0
constexpr std::uint8_t kDegreeSign = 223; // the display's degree sign
constexpr std::uint8_t kDescenderP = 240; // the display's p with descender
constexpr char kLatin1Degree = static_cast<char>(0xB0);
// Frame layout: ESC 'C' 0x80 at 0, row 0's 16 characters at 3, ESC 'C' 0xC0 at 19, row 1's 16
// characters at 22, ending at 38.
constexpr std::size_t kRow0Start = 3;
constexpr std::size_t kRow1Cursor = 19;
constexpr std::size_t kRow1Start = 22;
constexpr double kMaxVolts = 19.0;
constexpr double kNoMaximum = std::numeric_limits<double>::infinity();

bool Is(const char* p, const char* pText)
{
    return std::memcmp(p, pText, std::strlen(pText)) == 0;
}

// Real field in units, to the integer thousandths the sample stores (truncated toward zero).
std::int32_t Thousandths(const char* pField, std::size_t nWidth, std::int32_t nLast,
                         double dMaximum)
{
    // The previous thousandths are passed to the parser in units; a parsed 12.5 becomes 12500.
    return static_cast<std::int32_t>(ParseRealField(pField, nWidth, nLast * 0.001, dMaximum)
                                     * 1000);
}

void RemoveFront(std::uint8_t* pBuffer, std::size_t& nCount, std::size_t nBytes)
{
    std::memmove(pBuffer, pBuffer + nBytes, nCount - nBytes);
    nCount -= nBytes;
}

} // namespace

void CDisplayDecoder::CommitRead(std::size_t nCount)
{
    const std::uint8_t* pNew = m_FrameBuffer + m_nFrameCount;
    m_nFrameCount += nCount;
    // Bytes that do not fit in the text buffer are dropped from the mirror only; the frame buffer
    // still holds them.
    const std::size_t nText = std::min(nCount, kBufferSize - m_nTextCount);
    std::memcpy(m_TextBuffer + m_nTextCount, pNew, nText);
    m_nTextCount += nText;
}

std::size_t CDisplayDecoder::Feed(const std::uint8_t* pData, std::size_t nCount)
{
    const std::size_t nTaken = std::min(nCount, FrameFreeCount());
    std::memcpy(FrameFreeSpace(), pData, nTaken);
    CommitRead(nTaken);
    return nTaken;
}

bool CDisplayDecoder::ScanDisplayText(CLiveData::DisplayText& text)
{
    bool bChanged = false;
    std::size_t i = 0;
    while (i < m_nTextCount) {
        const std::uint8_t b = m_TextBuffer[i];
        if (b == kEsc) {
            if (i + 1 >= m_nTextCount)
                break; // incomplete: kept for the next pass
            // Any escape not followed by 'C' is skipped as two bytes.
            if (m_TextBuffer[i + 1] != kCursor) {
                i += 2;
                continue;
            }
            if (i + 2 >= m_nTextCount)
                break;
            // The low four bits give the column and bit 6 the row: 0xC0 gives row 1, column 0, and
            // 0x80 gives row 0, column 0.
            const std::uint8_t nPosition = m_TextBuffer[i + 2];
            m_nColumn = nPosition & 15;
            m_nRow = (nPosition >> 6) & 1;
            i += 3;
            continue;
        }
        if (m_nColumn >= 0 && m_nColumn < CLiveData::kDisplayColumns && m_nRow >= 0
            && m_nRow < CLiveData::kDisplayRows) {
            char c = static_cast<char>(b);
            if (b == kDegreeSign)
                c = kLatin1Degree;
            else if (b == kDescenderP)
                c = 'p';
            char& stored = text[m_nRow][m_nColumn];
            if (stored != c) {
                stored = c;
                bChanged = true;
            }
        }
        if (m_nColumn < CLiveData::kDisplayColumns) // past the edge it stays past the edge
            ++m_nColumn;
        ++i;
    }
    // Only the scanned bytes are removed; an incomplete escape at the end stays for the next call.
    RemoveFront(m_TextBuffer, m_nTextCount, i);
    return bChanged;
}

bool CDisplayDecoder::ParseRecord(CLiveData& live, CEcuPacket& decoded, bool& bChanged)
{
    static constexpr std::uint8_t kMarker[] = {kEsc, kCursor, kRow0};
    const std::uint8_t* pFound =
        std::search(m_FrameBuffer, m_FrameBuffer + m_nFrameCount, kMarker, kMarker + 3);
    // Without the row-0 marker, a buffer already a frame long or more is discarded whole.
    if (pFound == m_FrameBuffer + m_nFrameCount) {
        if (m_nFrameCount >= kFrameSize)
            m_nFrameCount = 0;
        return false;
    }
    RemoveFront(m_FrameBuffer, m_nFrameCount, static_cast<std::size_t>(pFound - m_FrameBuffer));
    if (m_nFrameCount < kFrameSize)
        return false;
    // A frame lacking the row-1 cursor at offset 19 is treated as garbage, and the whole buffer is
    // cleared.
    if (m_FrameBuffer[kRow1Cursor] != kEsc || m_FrameBuffer[kRow1Cursor + 1] != kCursor
        || m_FrameBuffer[kRow1Cursor + 2] != kRow1) {
        m_nFrameCount = 0;
        return false;
    }

    char r0[16];
    char r1[16];
    for (int i = 0; i < 16; ++i) {
        // The top bit is masked off, so the degree sign 223 reads as '_' here, and the "_C" tests
        // below see the degree mark followed by C.
        r0[i] = static_cast<char>(m_FrameBuffer[kRow0Start + i] & 0x7F);
        r1[i] = static_cast<char>(m_FrameBuffer[kRow1Start + i] & 0x7F);
    }
    const bool bEgtFrame = Is(r0, "EGT");
    // A frame starting with neither text is dropped and reported as not consumed, which ends the
    // caller's loop for this pass.
    if (!bEgtFrame && !Is(r0, "EAT")) {
        RemoveFront(m_FrameBuffer, m_nFrameCount, kFrameSize);
        return false;
    }

    {
        std::lock_guard lock(live.m_LiveMutex);
        CEcuPacket& packet = live.m_LivePacket;
        const CEcuPacket& last = live.m_LastPacket;
        // Starting from the last values keeps every field this frame does not show.
        packet.CopyValues(last);

        if (bEgtFrame) {
            // A '-' as the first digit reads as 0. "_C" at 6 means a three-digit value at 3, and
            // '_' at 7 means a four-digit one.
            if (r0[3] == '-')
                packet.m_nEgt = 0;
            else if (Is(r0 + 6, "_C"))
                packet.m_nEgt = ParseIntField(r0 + 3, 3, last.m_nEgt, INT_MAX);
            else if (r0[7] == '_')
                packet.m_nEgt = ParseIntField(r0 + 3, 4, last.m_nEgt, INT_MAX);
        }
        if (Is(r0 + 9, "GAS") || Is(r0 + 9, "TH:"))
            std::memcpy(packet.m_szThrottle, r0 + 12, 4);
        if (Is(r1 + 5, "rpm"))
            packet.m_nRpm = Thousandths(r1, 5, last.m_nRpm, kNoMaximum);

        if (Is(r1 + 9, "NC") || Is(r1 + 9, "Ub")) {
            packet.m_nUb = Thousandths(r1 + 11, 4, last.m_nUb, kMaxVolts);
            packet.m_bUbShown = 1;
            packet.m_bPumpFp = 0;
        } else if (Is(r1 + 9, "FP") || Is(r1 + 9, "F1") || Is(r1 + 9, "EX")) {
            packet.m_bUbShown = 0;
            // "EX" clears the pump flag. "F1" reads the field from column 10, so the '1' is
            // included; the others read from column 11.
            packet.m_bPumpFp = r1[10] != 'X';
            packet.m_nPump = r1[10] == '1' ? Thousandths(r1 + 10, 5, last.m_nPump, kMaxVolts)
                                           : Thousandths(r1 + 11, 4, last.m_nPump, kMaxVolts);
        }

        RemoveFront(m_FrameBuffer, m_nFrameCount, kFrameSize);
        // The comparison is made against last before last is overwritten.
        bChanged = !packet.SameValues(last);
        live.m_LastPacket.CopyValues(packet);
        decoded = packet;
    }
    return true;
}
