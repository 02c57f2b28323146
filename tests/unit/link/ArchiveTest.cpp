// The little-endian archive under curve files: byte order, and reads that run out of bytes.
#include "archive/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

TEST(ArchiveTest, WritesLittleEndian)
{
    Bytes stored;
    CArchive ar(stored);
    ar.WriteUInt8(0xAB);
    ar.WriteUInt16(0x1234);
    ar.WriteUInt32(0x89ABCDEF);
    ar.WriteInt32(-2);
    ar.WriteBytes("xyz", 3);
    EXPECT_EQ(stored, (Bytes{0xAB, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0xFE, 0xFF, 0xFF, 0xFF,
                             'x', 'y', 'z'}));

    CArchive in(stored.data(), stored.size());
    EXPECT_EQ(in.ReadUInt8(), 0xAB);
    EXPECT_EQ(in.ReadUInt16(), 0x1234);
    EXPECT_EQ(in.ReadUInt32(), 0x89ABCDEFu);
    EXPECT_EQ(in.ReadInt32(), -2);
    char text[3];
    EXPECT_TRUE(in.ReadBytes(text, 3));
    EXPECT_EQ(std::string(text, 3), "xyz");
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArchiveTest, ShortReadFailsWithZerosAndTakesNothing)
{
    // Exactly three bytes on the heap, so a read past them would show under a sanitizer.
    const Bytes data{0x11, 0x22, 0x33};
    CArchive in(data.data(), data.size());
    EXPECT_EQ(in.ReadUInt32(), 0u);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.Position(), 0u);

    // Once failed, the archive stays failed even for reads that would fit.
    EXPECT_EQ(in.ReadUInt8(), 0);
    std::uint8_t buffer[2] = {0xEE, 0xEE};
    EXPECT_FALSE(in.ReadBytes(buffer, 2));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(in.Position(), 0u);
}

TEST(ArchiveTest, ReadEndingExactlyAtTheEndSucceeds)
{
    const Bytes data{0x01, 0x00, 0x00, 0x80};
    CArchive in(data.data(), data.size());
    EXPECT_EQ(in.ReadInt32(), INT32_MIN + 1);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.ReadUInt8(), 0);
    EXPECT_TRUE(in.Failed());
}
