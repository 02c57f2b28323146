// The mirror of the ECU's two-line display: cursor commands, character translations, and
// sequences cut by a read boundary.
#include "CaseName.h"
#include "DecoderFixture.h"

#include <cstdint>
#include <string>

namespace {

// A row nothing was written to is sixteen NUL characters, not spaces, so every expected row below
// starts from this and unwritten cells must still compare as '\0'.
const std::string kEmptyRow(16, '\0');

// Builds an expected row by overwriting the empty row from nColumn on. For example, RowWith(14,
// "AB") gives NULs in columns 0 to 13, 'A' in 14 and 'B' in 15. Callers keep nColumn plus the text
// length within 16, because std::string::replace lengthens the row past the end and throws if
// nColumn is beyond 16.
std::string RowWith(std::size_t nColumn, const std::string& text)
{
    std::string row = kEmptyRow;
    row.replace(nColumn, text.size(), text);
    return row;
}

// One position byte sent after ESC 'C', with the row and column it must select.
struct SCursorCase {
    const char* pName;
    std::uint8_t nPosition;
    int nRow;
    int nColumn;
};

// The cases show the row coming from bit 6 and the column from the low four bits. 0xC3 gives row
// 1, column 3. 0x4A still gives row 1 with bit 7 clear. 0xBF ignores bits 4 and 5, giving row 0,
// column 15.
const SCursorCase kCursorCases[] = {
    {"home", 0x80, 0, 0},
    {"row 0 column 5", 0x85, 0, 5},
    {"row 1 column 3", 0xC3, 1, 3},
    {"row from bit 6 alone", 0x4A, 1, 10},
    {"bits 4 and 5 ignored", 0xBF, 0, 15},
    {"all bits set", 0xFF, 1, 15},
};

class CursorTest : public DecoderTest, public ::testing::WithParamInterface<SCursorCase>
{
};

// A byte stream cut into two reads, with the display expected after both.
struct SSplitCase {
    const char* pName;
    Bytes first;
    Bytes second;
    std::size_t nKept; // bytes left in the text buffer after the first read
    std::string row0;
    std::string row1;
};

// The first read ends inside an escape sequence. In the first case 'A' lands at home and ESC is
// held. The next read completes ESC 'C' 0xC2, so 'Z' goes to row 1, column 2. In the last case ESC
// 'K' is skipped as a whole, so 'Z' follows 'A'.
const SSplitCase kSplitCases[] = {
    {"escape alone at the end", {'A', kEscByte}, {'C', 0xC2, 'Z'}, 1, RowWith(0, "A"),
     RowWith(2, "Z")},
    {"escape and C at the end", {'A', kEscByte, 'C'}, {0xC2, 'Z'}, 2, RowWith(0, "A"),
     RowWith(2, "Z")},
    {"escape at the end before another command", {'A', kEscByte}, {'K', 'Z'}, 1,
     RowWith(0, "AZ"), kEmptyRow},
};

class SplitSequenceTest : public DecoderTest, public ::testing::WithParamInterface<SSplitCase>
{
};

} // namespace

// Byte 223 must be mirrored as 0xB0 and 240 as 'p'. The speed "112.5" is in thousands, giving
// 112500.
TEST_F(DecoderTest, MirrorsBothRowsWithTheDisplaysCharacters)
{
    // 223 is the display's degree sign, 240 its p with descender; any other byte is kept as is.
    Pass(DisplayFrame("EGT650\xDF" "C TH: 75%", "112.5r\xF0m Ub12.\xE4V"));
    EXPECT_EQ(Row(0), "EGT650\xB0" "C TH: 75%");
    EXPECT_EQ(Row(1), "112.5rpm Ub12.\xE4V");
    EXPECT_EQ(m_Live.CopyLivePacket().m_nRpm, 112500); // the descender p also decodes as 'p'
}

// The other row must stay empty, which shows that exactly one cell was written.
TEST_P(CursorTest, PositionByteSetsRowAndColumn)
{
    Pass({kEscByte, 'C', GetParam().nPosition, 'Z'});
    EXPECT_EQ(Row(GetParam().nRow), RowWith(static_cast<std::size_t>(GetParam().nColumn), "Z"));
    EXPECT_EQ(Row(1 - GetParam().nRow), kEmptyRow);
}

INSTANTIATE_TEST_SUITE_P(Positions, CursorTest, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return CaseName(info.param.pName); });

TEST_F(DecoderTest, OtherEscapeSequencesAreSkippedWithTheirByte)
{
    // ESC 'K' is skipped together with its 'K'. ESC ESC takes the second ESC as its command byte,
    // so only A, B and D are written.
    Pass({kEscByte, 'C', 0x80, 'A', kEscByte, 'K', 'B', kEscByte, kEscByte, 'D'});
    EXPECT_EQ(Row(0), RowWith(0, "ABD"));
}

// TextCount after the first read must equal the bytes held back, and after the second read it must
// be zero, so nothing is left over once the sequence is complete.
TEST_P(SplitSequenceTest, IncompleteSequenceWaitsForTheNextRead)
{
    Pass(GetParam().first);
    EXPECT_EQ(m_Decoder.TextCount(), GetParam().nKept);
    Pass(GetParam().second);
    EXPECT_EQ(m_Decoder.TextCount(), 0u);
    EXPECT_EQ(Row(0), GetParam().row0);
    EXPECT_EQ(Row(1), GetParam().row1);
}

INSTANTIATE_TEST_SUITE_P(Splits, SplitSequenceTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return CaseName(info.param.pName); });

TEST_F(DecoderTest, CharactersPastTheLastColumnAreDropped)
{
    // 0x8E puts the cursor at row 0, column 14. 'A' and 'B' fill the last two columns and 'C', 'D'
    // and 'E' are dropped without wrapping to row 1.
    Pass({kEscByte, 'C', 0x8E, 'A', 'B', 'C', 'D', 'E'});
    EXPECT_EQ(Row(0), RowWith(14, "AB"));
    // Index 16 is read past the sixteen cells and must still be '\0', so dropped characters write
    // nothing beyond the row.
    EXPECT_EQ(m_Live.CopyDisplayText()[0][16], '\0');
    EXPECT_EQ(Row(1), kEmptyRow);

    // 'F' is still dropped because the cursor stays past the end until a cursor sequence moves it.
    Pass({'F', kEscByte, 'C', 0xC0, 'G'});
    EXPECT_EQ(Row(0), RowWith(14, "AB"));
    EXPECT_EQ(Row(1), RowWith(0, "G"));
}

TEST_F(DecoderTest, ReportsAChangeOnlyWhenACharacterChanged)
{
    // Writing the same characters again reports no change; only a differing cell counts.
    EXPECT_TRUE(Pass({kEscByte, 'C', 0x80, 'A', 'B'}).bChanged);
    EXPECT_FALSE(Pass({kEscByte, 'C', 0x80, 'A', 'B'}).bChanged);
    // An unchanged character still moves the cursor on.
    EXPECT_TRUE(Pass({kEscByte, 'C', 0x80, 'A', 'X'}).bChanged);
    EXPECT_EQ(Row(0), RowWith(0, "AX"));
}
