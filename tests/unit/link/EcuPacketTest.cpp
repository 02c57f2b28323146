// The telemetry sample: defaults, throttle percentage, value copies and its 48 bytes in files.
#include "CaseName.h"

#include "archive/Archive.h"
#include "link/EcuPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the four bytes least significant first. For example, 0x01020304 becomes 04 03 02 01.
void AppendLE(Bytes& bytes, std::uint32_t n)
{
    for (int nShift = 0; nShift < 32; nShift += 8)
        bytes.push_back(static_cast<std::uint8_t>(n >> nShift));
}

// A sample with a different value in every field, so any swap of two fields shows.
CEcuPacket DistinctSample()
{
    // Every field also differs from a fresh packet's default, so a field that is neither written
    // nor read shows up as a default value.
    CEcuPacket p;
    p.m_bUbShown = 0;
    p.m_bPumpFp = 2;
    p.m_bEgtMarker = 1;
    p.m_bRpmMarker = 3;
    p.m_ptMarkerOffset = {4500, -7};
    p.m_nEgt = 650;
    // Only the four characters are copied; no terminator is written into m_szThrottle.
    std::memcpy(p.m_szThrottle, " 75%", 4);
    p.m_nUb = 12100;
    p.m_nRpm = 112500;
    p.m_nTime = 0x01020304;
    p.m_nPump = 2340;
    return p;
}

// Its file form, written out by hand in file order; without the pump flag for files before 0x101.
Bytes DistinctSampleBytes(bool bWithPumpFlag)
{
    // The record is ten 32-bit values plus the four throttle characters, 44 bytes, and the pump
    // flag adds four more to make 48.
    Bytes bytes;
    AppendLE(bytes, 0);          // m_bUbShown
    if (bWithPumpFlag)
        AppendLE(bytes, 2);      // m_bPumpFp
    AppendLE(bytes, 1);          // m_bEgtMarker
    AppendLE(bytes, 3);          // m_bRpmMarker
    AppendLE(bytes, 4500);       // m_ptMarkerOffset.x
    // The cast stores -7 as its 32-bit two's complement form, 0xFFFFFFF9.
    AppendLE(bytes, static_cast<std::uint32_t>(-7)); // m_ptMarkerOffset.y
    AppendLE(bytes, 650);        // m_nEgt
    bytes.insert(bytes.end(), {' ', '7', '5', '%'});
    AppendLE(bytes, 12100);      // m_nUb
    AppendLE(bytes, 112500);     // m_nRpm
    AppendLE(bytes, 0x01020304); // m_nTime
    AppendLE(bytes, 2340);       // m_nPump
    return bytes;
}

// SameValues leaves out the markers and the label offset, as FieldTest shows, so those three are
// compared one by one.
void ExpectSameFields(const CEcuPacket& actual, const CEcuPacket& expected)
{
    EXPECT_TRUE(actual.SameValues(expected));
    EXPECT_EQ(actual.m_bEgtMarker, expected.m_bEgtMarker);
    EXPECT_EQ(actual.m_bRpmMarker, expected.m_bRpmMarker);
    EXPECT_EQ(actual.m_ptMarkerOffset, expected.m_ptMarkerOffset);
}

struct SThrottleCase {
    const char* pText;
    int nPercent;
};

// The percent comes from the first three characters, which may have leading blanks and leading
// zeros. The fourth character is not checked, so " 60!" gives 60. Any other character among the
// first three, as in "75% ", "-75%" or " x5%", gives 0, and so does an all-blank number such as "
// %".
const SThrottleCase kThrottleCases[] = {
    {"100%", 100}, {" 75%", 75}, {"  5%", 5}, {" 60!", 60}, {"075%", 75},
    {"75% ", 0},   {" 7 %", 0},  {"----", 0}, {" 75 ", 0},  {"x75%", 0},
    {" x5%", 0},   {"   %", 0},  {"-75%", 0},
};

class ThrottleTest : public ::testing::TestWithParam<SThrottleCase>
{
};

// change moves one field of a default packet away from its default. For example, the throttle
// "----" becomes "---%" and the battery-shown flag goes from 1 to 0.
struct SFieldCase {
    const char* pName;
    std::function<void(CEcuPacket&)> change;
    bool bMeasured; // one of the values that SameValues compares and CopyValues copies
};

const SFieldCase kFieldCases[] = {
    {"time", [](CEcuPacket& p) { p.m_nTime = 1; }, true},
    {"EGT", [](CEcuPacket& p) { p.m_nEgt = 1; }, true},
    {"throttle", [](CEcuPacket& p) { p.m_szThrottle[3] = '%'; }, true},
    {"speed", [](CEcuPacket& p) { p.m_nRpm = 1; }, true},
    {"battery shown", [](CEcuPacket& p) { p.m_bUbShown = 0; }, true},
    {"battery", [](CEcuPacket& p) { p.m_nUb = 1; }, true},
    {"pump label", [](CEcuPacket& p) { p.m_bPumpFp = 0; }, true},
    {"pump", [](CEcuPacket& p) { p.m_nPump = 1; }, true},
    {"EGT marker", [](CEcuPacket& p) { p.m_bEgtMarker = 1; }, false},
    {"speed marker", [](CEcuPacket& p) { p.m_bRpmMarker = 1; }, false},
    {"label offset", [](CEcuPacket& p) { p.m_ptMarkerOffset = {1, 1}; }, false},
};

class FieldTest : public ::testing::TestWithParam<SFieldCase>
{
};

} // namespace

// A used packet after Reset must match a freshly built one field for field, including the flags
// that default to 1.
TEST(EcuPacketTest, StartsAndResetsToTheDefaults)
{
    CEcuPacket fresh;
    EXPECT_EQ(fresh.GetThrottleText(), "----");
    EXPECT_EQ(fresh.GetThrottlePercent(), 0);

    CEcuPacket used = DistinctSample();
    used.Reset();
    for (const CEcuPacket& p : {fresh, used}) {
        EXPECT_EQ(p.m_nTime, 0);
        EXPECT_EQ(p.m_nEgt, 0);
        EXPECT_EQ(p.GetThrottleText(), "----");
        EXPECT_EQ(p.m_nRpm, 0);
        EXPECT_EQ(p.m_bUbShown, 1);
        EXPECT_EQ(p.m_nUb, 0);
        EXPECT_EQ(p.m_bPumpFp, 1);
        EXPECT_EQ(p.m_nPump, 0);
        EXPECT_EQ(p.m_bEgtMarker, 0);
        EXPECT_EQ(p.m_bRpmMarker, 0);
        EXPECT_EQ(p.m_ptMarkerOffset, CEcuPacket::SPoint{});
    }
}

TEST_P(ThrottleTest, PercentFromTheFourCharacters)
{
    CEcuPacket p;
    // A fresh packet's throttle is replaced with exactly four characters, with no terminator.
    std::memcpy(p.m_szThrottle, GetParam().pText, 4);
    EXPECT_EQ(p.GetThrottlePercent(), GetParam().nPercent) << "[" << GetParam().pText << "]";
}

INSTANTIATE_TEST_SUITE_P(Texts, ThrottleTest, ::testing::ValuesIn(kThrottleCases));

// GetVoltage picks m_nUb while m_bUbShown is nonzero and m_nPump otherwise.
TEST(EcuPacketTest, VoltageIsTheOneShownLast)
{
    CEcuPacket p;
    p.m_nUb = 12100;
    p.m_nPump = 2340;
    EXPECT_EQ(p.GetVoltage(), 12100);
    p.m_bUbShown = 0;
    EXPECT_EQ(p.GetVoltage(), 2340);
}

TEST_P(FieldTest, SameValuesComparesOnlyTheMeasuredValues)
{
    CEcuPacket a;
    CEcuPacket b;
    GetParam().change(b);
    // The two packets differ in exactly one field, so SameValues must fail for measured fields and
    // still hold for the markers and the offset.
    EXPECT_EQ(a.SameValues(b), !GetParam().bMeasured);
}

TEST_P(FieldTest, CopyValuesCopiesOnlyTheMeasuredValues)
{
    CEcuPacket source;
    GetParam().change(source);
    // Starting from DistinctSample makes every target field differ from the source. After the copy
    // the measured values equal the source, while the markers and offset still hold the target's
    // own values.
    CEcuPacket target = DistinctSample();
    const CEcuPacket before = target;
    target.CopyValues(source);
    EXPECT_TRUE(target.SameValues(source));
    EXPECT_EQ(target.m_bEgtMarker, before.m_bEgtMarker);
    EXPECT_EQ(target.m_bRpmMarker, before.m_bRpmMarker);
    EXPECT_EQ(target.m_ptMarkerOffset, before.m_ptMarkerOffset);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldTest, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return CaseName(info.param.pName); });

TEST(EcuPacketTest, StoresFortyEightBytesInFileOrder)
{
    // Each of the three versions writes the full 48-byte record with the pump flag, even version
    // 0x100, whose records are read as 44 bytes.
    for (std::uint32_t nVersion : {0x100u, 0x101u, 0x102u}) {
        Bytes stored;
        CArchive ar(stored, nVersion);
        CEcuPacket sample = DistinctSample();
        sample.Serialize(ar);
        EXPECT_EQ(stored.size(), static_cast<std::size_t>(CEcuPacket::kSerializedSize));
        EXPECT_EQ(stored, DistinctSampleBytes(true)) << "version " << nVersion;
    }
}

TEST(EcuPacketTest, LoadsBackEveryFieldFromCurrentFiles)
{
    for (std::uint32_t nVersion : {0x101u, 0x102u}) {
        Bytes stored;
        CArchive out(stored, nVersion);
        CEcuPacket original = DistinctSample();
        original.Serialize(out);

        CArchive in(stored.data(), stored.size(), nVersion);
        CEcuPacket loaded;
        loaded.Serialize(in);
        EXPECT_FALSE(in.Failed());
        // No bytes may remain, so reading takes exactly what writing produced.
        EXPECT_EQ(in.Remaining(), 0u);
        ExpectSameFields(loaded, original);
    }
}

TEST(EcuPacketTest, OldFilesHaveNoPumpFlagAndLoadItAsFp)
{
    // Two 44-byte records back to back: each must take exactly its own bytes.
    const Bytes record = DistinctSampleBytes(false);
    ASSERT_EQ(record.size(), 44u);
    Bytes file = record;
    file.insert(file.end(), record.begin(), record.end());

    CArchive in(file.data(), file.size(), 0x100);
    CEcuPacket expected = DistinctSample();
    expected.m_bPumpFp = 1;
    for (int nRecord = 0; nRecord < 2; ++nRecord) {
        CEcuPacket loaded;
        // Clearing the flag first shows that reading an old record sets it to 1 rather than
        // leaving it as it was.
        loaded.m_bPumpFp = 0;
        loaded.Serialize(in);
        // After each record the position must be 44, then 88, so the first record never takes
        // bytes of the second.
        EXPECT_EQ(in.Position(), 44u * static_cast<std::size_t>(nRecord + 1));
        ExpectSameFields(loaded, expected);
    }
    EXPECT_FALSE(in.Failed());
}

TEST(EcuPacketTest, TruncatedRecordFailsTheArchive)
{
    const Bytes stored = DistinctSampleBytes(true);
    // A record one byte short must mark the archive as failed.
    CArchive in(stored.data(), stored.size() - 1, 0x102);
    CEcuPacket loaded;
    loaded.Serialize(in);
    EXPECT_TRUE(in.Failed());
}
