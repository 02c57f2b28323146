#pragma once
#include "tests/support/DisplayStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// The measured values of a sample on one line, so a failed comparison shows every field.
inline std::string Describe(const CEcuPacket& p)
{
    std::ostringstream out;
    out << "egt=" << p.m_nEgt << " throttle='" << p.GetThrottleText() << "' rpm=" << p.m_nRpm
        << " ubShown=" << p.m_bUbShown << " ub=" << p.m_nUb << " pumpFp=" << p.m_bPumpFp
        << " pump=" << p.m_nPump;
    return out.str();
}

// A decoder and the live data it writes, fed one read per reading pass as the link feeds them.
class DecoderTest : public ::testing::Test
{
protected:
    SReadingPass Pass(const Bytes& read)
    {
        return RunReadingPass(m_Decoder, m_Live, read.data(), read.size());
    }
    std::string LiveValues() { return Describe(m_Live.CopyLivePacket()); }
    // All 16 cells of a display row, unwritten ones as '\0'.
    std::string Row(int nRow) { return std::string(m_Live.CopyDisplayText()[nRow].data(), 16); }

    CDisplayDecoder m_Decoder;
    CLiveData m_Live;
};
