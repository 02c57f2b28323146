/*
 * Checks the binary curve file byte by byte. Save writes a 10-byte signature, a 32-bit version, a
 * sample count, and a class header before the first sample. Each later sample follows a 0x8001
 * class-reference tag, and a trailer of three 32-bit flags and three 8-byte axes closes the file.
 * CFileBuilder and OldFile write bytes by hand for versions 0x100 and 0x101 and for malformed
 * files, which Load passes to CCurveFile::Load. The tests cover exact layout, round trips,
 * upgrading older versions and refusals that must leave the target document unchanged.
 */
#include "archive/Archive.h"
#include "document/CurveFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every field depends on the index, so mixed-up or shifted samples show up. Only sample 1 carries
// an EGT marker and label offset, and only sample 2 an RPM marker.
CEcuPacket MakeSample(int nIndex)
{
    CEcuPacket s;
    s.m_nTime = 40 * nIndex;
    s.m_nEgt = 20 + 3 * nIndex;
    std::memcpy(s.m_szThrottle, nIndex % 2 ? " 75%" : "100%", 4);
    s.m_nRpm = 35000 + 100 * nIndex;
    s.m_bUbShown = nIndex % 3 == 0;
    s.m_nUb = 7400 + nIndex;
    s.m_bPumpFp = nIndex % 2;
    s.m_nPump = 1200 + nIndex;
    s.m_bEgtMarker = nIndex == 1;
    s.m_bRpmMarker = nIndex == 2;
    s.m_ptMarkerOffset = nIndex == 1 ? CEcuPacket::SPoint{2500, 7000} : CEcuPacket::SPoint{};
    return s;
}

// Besides SameValues, the marker flags and label offset are compared, so a round trip must keep
// these too.
bool SameSample(const CEcuPacket& a, const CEcuPacket& b)
{
    return a.SameValues(b) && a.m_bEgtMarker == b.m_bEgtMarker
           && a.m_bRpmMarker == b.m_bRpmMarker && a.m_ptMarkerOffset == b.m_ptMarkerOffset;
}

// Writes the bytes of a curve file by hand, the way each version laid them out.
class CFileBuilder
{
public:
    // Without the header the bytes begin with the count, as in a 0x100 file.
    explicit CFileBuilder(std::uint32_t nVersion, bool bHeader = true) : m_Archive(m_Bytes, nVersion)
    {
        if (bHeader) {
            m_Archive.WriteBytes("RUVARAFILE", 10);
            m_Archive.WriteUInt32(nVersion);
        }
    }
    // 0xFFFF is the escape value, so only counts up to 0xFFFE fit in 16 bits. For example, 0x10000
    // is written as FF FF followed by 00 00 01 00.
    CFileBuilder& Count(std::uint32_t n)
    {
        if (n < 0xFFFF) {
            m_Archive.WriteUInt16(static_cast<std::uint16_t>(n));
        } else {
            m_Archive.WriteUInt16(0xFFFF);
            m_Archive.WriteUInt32(n);
        }
        return *this;
    }
    // New-class record: the 0xFFFF tag, the schema, the name length, then the name bytes without a
    // terminator. A wrong schema or name builds the refusal cases.
    CFileBuilder& ClassHeader(std::uint16_t nSchema = 1, const std::string& strName = "CEcuPacket")
    {
        m_Archive.WriteUInt16(0xFFFF);
        m_Archive.WriteUInt16(nSchema);
        m_Archive.WriteUInt16(static_cast<std::uint16_t>(strName.size()));
        m_Archive.WriteBytes(strName.data(), strName.size());
        return *this;
    }
    // Writes a raw 16-bit record tag, such as the 0x8001 class reference or an invalid tag for
    // refusal cases.
    CFileBuilder& Tag(std::uint16_t n)
    {
        m_Archive.WriteUInt16(n);
        return *this;
    }
    CFileBuilder& Sample(CEcuPacket s)
    {
        s.Serialize(m_Archive); // honours the version: no pump flag before 0x101
        return *this;
    }
    CFileBuilder& Int32(std::int32_t n)
    {
        m_Archive.WriteInt32(n);
        return *this;
    }
    Bytes Build() const { return m_Bytes; }

private:
    // m_Bytes must be declared before m_Archive: the archive is constructed with a reference to
    // it, and members are built in declaration order.
    Bytes m_Bytes;
    CArchive m_Archive;
};

// The samples of an older file, written with the storing archive set to that version.
Bytes OldFile(std::uint32_t nVersion, bool bHeader, const std::vector<CEcuPacket>& samples)
{
    // The storing side of a sample always writes all fields; old files lack the pump flag.
    Bytes bytes;
    CArchive ar(bytes, nVersion);
    if (bHeader) {
        ar.WriteBytes("RUVARAFILE", 10);
        ar.WriteUInt32(nVersion);
    }
    // Only the short 16-bit count form is written, which is enough for the few samples these tests
    // pass.
    ar.WriteUInt16(static_cast<std::uint16_t>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The first sample is preceded by the new-class header, and every later one by the 0x8001
        // class reference.
        if (i == 0) {
            ar.WriteUInt16(0xFFFF);
            ar.WriteUInt16(1);
            ar.WriteUInt16(10);
            ar.WriteBytes("CEcuPacket", 10);
        } else {
            ar.WriteUInt16(0x8001);
        }
        const CEcuPacket& s = samples[i];
        ar.WriteInt32(s.m_bUbShown);
        // The pump flag exists only from version 0x101 on.
        if (nVersion >= 0x101)
            ar.WriteInt32(s.m_bPumpFp);
        ar.WriteInt32(s.m_bEgtMarker);
        ar.WriteInt32(s.m_bRpmMarker);
        ar.WriteInt32(s.m_ptMarkerOffset.x);
        ar.WriteInt32(s.m_ptMarkerOffset.y);
        ar.WriteInt32(s.m_nEgt);
        ar.WriteBytes(s.m_szThrottle, 4);
        ar.WriteInt32(s.m_nUb);
        ar.WriteInt32(s.m_nRpm);
        ar.WriteInt32(s.m_nTime);
        ar.WriteInt32(s.m_nPump);
    }
    return bytes;
}

// Passes the byte vector as a pointer and size.
bool Load(const Bytes& bytes, CCurveData& data, std::string& strError)
{
    return CCurveFile::Load(bytes.data(), bytes.size(), data, strError);
}

} // namespace

// 10 signature + 4 version + 2 count + 12 flag bytes + 24 axis bytes = 52. The version is
// little-endian.
TEST(CurveFile, EmptyDocumentIs52Bytes)
{
    const Bytes expected = {
        'R', 'U', 'V', 'A', 'R', 'A', 'F', 'I', 'L', 'E', // signature
        0x02, 0x01, 0, 0,                                 // version 0x102
        0, 0,                                             // no samples, no class header
        0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,               // automatic axes, both curves shown
        0, 0, 0, 0, 0, 0, 0, 0,                           // time axis
        0, 0, 0, 0, 0, 0, 0, 0,                           // EGT axis
        0, 0, 0, 0, 0, 0, 0, 0,                           // RPM axis
    };
    EXPECT_EQ(CCurveFile::Save(CCurveData()), expected);
}

TEST(CurveFile, SamplesCarryClassHeaderThenClassReferences)
{
    CCurveData data;
    data.m_Samples = {MakeSample(0), MakeSample(1), MakeSample(2)};
    const Bytes bytes = CCurveFile::Save(data);
    // 16 bytes of class header (2 tag + 2 schema + 2 length + 10 name) and 48 bytes per sample
    // (eleven 32-bit fields plus 4 throttle bytes). The second and third samples each add a 2-byte
    // tag.
    ASSERT_EQ(bytes.size(), 52u + 16 + 48 + 2 * (2 + 48));
    const Bytes classHeader = {0x03, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00,
                               'C',  'E',  'c',  'u',  'P',  'a',  'c',  'k', 'e', 't'};
    EXPECT_EQ(Bytes(bytes.begin() + 14, bytes.begin() + 14 + classHeader.size()), classHeader);
    // Signature and version (14) + count (2) + class header (16) + first sample (48) = 80. The
    // 0x8001 tag is stored as 01 80, and the next one follows 50 bytes later.
    const std::size_t nSecondTag = 14 + 2 + 16 + 48;
    EXPECT_EQ(bytes[nSecondTag], 0x01);
    EXPECT_EQ(bytes[nSecondTag + 1], 0x80);
    EXPECT_EQ(bytes[nSecondTag + 50], 0x01);
    EXPECT_EQ(bytes[nSecondTag + 51], 0x80);
}

// The axes are the last 24 bytes, time first, each stored as a 32-bit minimum and maximum. 700 is
// 0x2BC, stored as BC 02 00 00.
TEST(CurveFile, AxisIsEightBytesWithoutTag)
{
    CCurveData data;
    data.m_TimeAxis.m_nMin = 0;
    data.m_TimeAxis.m_nMax = 700;
    const Bytes bytes = CCurveFile::Save(data);
    const Bytes axis(bytes.end() - 24, bytes.end() - 16);
    EXPECT_EQ(axis, (Bytes{0x00, 0x00, 0x00, 0x00, 0xBC, 0x02, 0x00, 0x00}));
}

// 0xFFFE is the largest short count. 0xFFFF itself needs the long form because it is the escape
// value.
TEST(CurveFile, CountAbove0xFFFEUsesLongForm)
{
    for (std::uint32_t nCount : {0xFFFEu, 0xFFFFu, 0x10000u}) {
        CCurveData data;
        data.m_Samples.resize(nCount);
        const Bytes bytes = CCurveFile::Save(data);
        if (nCount < 0xFFFF) {
            EXPECT_EQ(bytes[14] | bytes[15] << 8, int(nCount));
        } else {
            EXPECT_EQ(bytes[14] | bytes[15] << 8, 0xFFFF);
            EXPECT_EQ(std::uint32_t(bytes[16] | bytes[17] << 8 | bytes[18] << 16 | bytes[19] << 24),
                      nCount);
        }
        CCurveData loaded;
        std::string strError;
        ASSERT_TRUE(Load(bytes, loaded, strError)) << strError;
        EXPECT_EQ(loaded.m_Samples.size(), nCount);
    }
}

TEST(CurveFile, RoundTripKeepsEveryStoredField)
{
    CCurveData data;
    for (int i = 0; i < 5; ++i)
        data.m_Samples.push_back(MakeSample(i));
    data.m_bManualAxes = 1;
    data.m_bShowThrottle = 0;
    data.m_bShowVoltage = 1;
    data.m_TimeAxis.m_nMin = 10;
    data.m_TimeAxis.m_nMax = 300;
    data.m_EgtAxis.m_nMin = -5;
    data.m_EgtAxis.m_nMax = 700;
    data.m_RpmAxis.m_nMin = 0;
    data.m_RpmAxis.m_nMax = 120000;

    const Bytes bytes = CCurveFile::Save(data);
    CCurveData loaded;
    std::string strError;
    ASSERT_TRUE(Load(bytes, loaded, strError)) << strError;
    ASSERT_EQ(loaded.m_Samples.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(SameSample(loaded.m_Samples[i], data.m_Samples[i])) << "sample " << i;
    EXPECT_EQ(loaded.m_bManualAxes, 1);
    EXPECT_EQ(loaded.m_bShowThrottle, 0);
    EXPECT_EQ(loaded.m_bShowVoltage, 1);
    EXPECT_EQ(loaded.m_TimeAxis.m_nMin, 10);
    EXPECT_EQ(loaded.m_TimeAxis.m_nMax, 300);
    EXPECT_EQ(loaded.m_EgtAxis.m_nMin, -5);
    EXPECT_EQ(loaded.m_EgtAxis.m_nMax, 700);
    EXPECT_EQ(loaded.m_RpmAxis.m_nMax, 120000);
    EXPECT_EQ(loaded.m_nFileVersion, 0x102u);
    // Extremes are computed on load.
    EXPECT_EQ(loaded.m_DataRange[CCurveData::kEgtMax], 300);
    EXPECT_EQ(loaded.m_DataRange[CCurveData::kRpmMax], 35400);
    // Saved again, the file is the same byte for byte.
    EXPECT_EQ(CCurveFile::Save(loaded), bytes);
}

TEST(CurveFile, Version0x101HasPumpFlagButNoTrailer)
{
    CEcuPacket a = MakeSample(1), b = MakeSample(2);
    a.m_bPumpFp = 0;
    a.m_ptMarkerOffset = {}; // no label: nothing to convert
    const Bytes bytes = OldFile(0x101, true, {a, b});
    CCurveData loaded;
    std::string strError;
    ASSERT_TRUE(Load(bytes, loaded, strError)) << strError;
    ASSERT_EQ(loaded.m_Samples.size(), 2u);
    EXPECT_TRUE(SameSample(loaded.m_Samples[0], a));
    EXPECT_EQ(loaded.m_Samples[0].m_bPumpFp, 0);
    // A file without the trailer loads with throttle and voltage shown, automatic axes and the
    // current version.
    EXPECT_EQ(loaded.m_bShowThrottle, 1);
    EXPECT_EQ(loaded.m_bShowVoltage, 1);
    EXPECT_EQ(loaded.m_bManualAxes, 0);
    EXPECT_EQ(loaded.m_nFileVersion, 0x102u);
}

TEST(CurveFile, Version0x100HasNoHeaderNoPumpFlagAndOldLabelUnits)
{
    CEcuPacket a = MakeSample(0), b = MakeSample(1), c = MakeSample(2);
    // OldFile writes no pump flag for 0x100, so these zeros never reach the file.
    a.m_bPumpFp = b.m_bPumpFp = c.m_bPumpFp = 0; // not in the file: loads as 1
    a.m_nTime = 0;
    b.m_nTime = 120000; // 120 s: the time maximum
    b.m_nEgt = 600;     // the EGT maximum
    b.m_ptMarkerOffset = {700, 100};
    c.m_bRpmMarker = 1;
    c.m_ptMarkerOffset = {-13, 1};
    const Bytes bytes = OldFile(0x100, false, {a, b, c});
    CCurveData loaded;
    std::string strError;
    ASSERT_TRUE(Load(bytes, loaded, strError)) << strError;
    ASSERT_EQ(loaded.m_Samples.size(), 3u);
    for (const CEcuPacket& s : loaded.m_Samples)
        EXPECT_EQ(s.m_bPumpFp, 1);
    EXPECT_EQ(loaded.m_Samples[0].m_nEgt, a.m_nEgt);
    EXPECT_EQ(loaded.m_Samples[1].m_nTime, 120000);
    EXPECT_EQ(loaded.m_Samples[2].m_nPump, c.m_nPump);
    // x * 10 / (T * 1.1), y * 10000 / (E * 1.05), toward zero: T = 120, E = 600.
    EXPECT_EQ(loaded.m_Samples[1].m_ptMarkerOffset, (CEcuPacket::SPoint{53, 1587}));
    EXPECT_EQ(loaded.m_Samples[2].m_ptMarkerOffset, (CEcuPacket::SPoint{0, 15}));
    EXPECT_EQ(loaded.m_Samples[0].m_ptMarkerOffset, (CEcuPacket::SPoint{0, 0}));
    EXPECT_EQ(loaded.m_bShowThrottle, 1);
    // Saving writes the current version.
    const Bytes saved = CCurveFile::Save(loaded);
    // Bytes 10 and 11 are the low bytes of the version field, 0x102 in little-endian order.
    EXPECT_EQ(saved[10], 0x02);
    EXPECT_EQ(saved[11], 0x01);
}

TEST(CurveFile, OldLabelConversionUsesDataFloors)
{
    CEcuPacket a = MakeSample(0), b = MakeSample(1);
    a.m_nTime = 0;
    // The converted offsets depend on floored extremes, 30 s and 300 °C, not on the data's own 1 s
    // and 100 °C.
    b.m_nTime = 1000; // below the 30 s floor
    b.m_nEgt = 100;   // below the 300 °C floor
    b.m_ptMarkerOffset = {33, 315};
    CCurveData loaded;
    std::string strError;
    ASSERT_TRUE(Load(OldFile(0x101, true, {a, b}), loaded, strError)) << strError;
    // 33 * 10 / 33 = 10 (truncated from 9.99...), 315 * 10000 / 315 = 10000 (or just below).
    const CEcuPacket::SPoint pt = loaded.m_Samples[1].m_ptMarkerOffset;
    // The exact result hinges on floating-point rounding, so either neighbouring value is
    // accepted.
    EXPECT_TRUE(pt.x == 9 || pt.x == 10) << pt.x;
    EXPECT_TRUE(pt.y == 9999 || pt.y == 10000) << pt.y;
}

// pName becomes the instance name, and pMessagePart must appear somewhere in the error text.
struct SRefusal {
    const char* pName;
    Bytes bytes;
    const char* pMessagePart;
};

class CurveFileRefusal : public ::testing::TestWithParam<SRefusal>
{
};

// The document already holds one sample. A refused load must neither clear it nor change it.
TEST_P(CurveFileRefusal, IsRefusedWithMessageAndLeavesDataAlone)
{
    CCurveData data;
    data.m_Samples.push_back(MakeSample(7));
    std::string strError;
    EXPECT_FALSE(Load(GetParam().bytes, data, strError));
    EXPECT_NE(strError.find(GetParam().pMessagePart), std::string::npos) << strError;
    ASSERT_EQ(data.m_Samples.size(), 1u);
    EXPECT_TRUE(SameSample(data.m_Samples[0], MakeSample(7)));
}

Bytes ValidTwoSampleFile()
{
    CCurveData data;
    data.m_Samples = {MakeSample(0), MakeSample(1)};
    return CCurveFile::Save(data);
}

Bytes Truncated(Bytes bytes, std::size_t nDrop)
{
    bytes.resize(bytes.size() - nDrop);
    return bytes;
}

// TruncatedSample drops the 36-byte trailer and 10 bytes of the last sample. The WrongSchema and
// WrongClass files end with nine 32-bit values: the three flags and the three axes.
// CountBeyondFile announces three samples but holds only two.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CurveFileRefusal,
    ::testing::Values(
        SRefusal{"NewerVersion", CFileBuilder(0x103).Count(0).Build(), "Wrong file version"},
        SRefusal{"EmptyFile", Bytes{}, "incomplete"},
        SRefusal{"HeaderOnly", Bytes{'R', 'U', 'V', 'A', 'R', 'A', 'F', 'I', 'L', 'E', 2, 1},
                 "incomplete"},
        SRefusal{"TruncatedTrailer", Truncated(ValidTwoSampleFile(), 1), "incomplete"},
        SRefusal{"TruncatedSample", Truncated(ValidTwoSampleFile(), 24 + 12 + 10), "incomplete"},
        SRefusal{"HugeCount", CFileBuilder(0x102).Count(0xFFFFFFFFu).ClassHeader().Build(),
                 "more than its size can hold"},
        SRefusal{"CountBeyondFile", CFileBuilder(0x102).Count(3).ClassHeader().Sample(MakeSample(0))
                                        .Tag(0x8001).Sample(MakeSample(1)).Build(),
                 "more than its size can hold"},
        SRefusal{"WrongSchema", CFileBuilder(0x102).Count(1).ClassHeader(2).Sample(MakeSample(0))
                                    .Int32(0).Int32(1).Int32(1).Int32(0).Int32(0).Int32(0)
                                    .Int32(0).Int32(0).Int32(0).Build(),
                 "unknown schema (2)"},
        SRefusal{"WrongClass", CFileBuilder(0x102).Count(1).ClassHeader(1, "CEcuPackeX")
                                   .Sample(MakeSample(0)).Int32(0).Int32(1).Int32(1).Int32(0)
                                   .Int32(0).Int32(0).Int32(0).Int32(0).Int32(0).Build(),
                 "class \"CEcuPackeX\""},
        SRefusal{"NullObjectTag", CFileBuilder(0x102).Count(1).Tag(0).Sample(MakeSample(0))
                                      .Sample(MakeSample(0)).Build(),
                 "unexpected record tag 0x0000"},
        SRefusal{"ObjectReferenceInsteadOfClassReference",
                 CFileBuilder(0x102).Count(2).ClassHeader().Sample(MakeSample(0)).Tag(0x0002)
                     .Sample(MakeSample(1)).Sample(MakeSample(1)).Build(),
                 "unexpected record tag 0x0002"}),
    [](const auto& info) { return std::string(info.param.pName); });
