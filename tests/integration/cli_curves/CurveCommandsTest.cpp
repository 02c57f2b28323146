/*
 * Drives the CLI's curve-file commands end to end. A simulator recording goes through info, export
 * and render, and an older seed file is inspected. A file with one changed byte and a missing file
 * must both fail with status 1 and their reason. Each test works in a fresh directory from
 * mkdtemp, which TearDown removes, and kSeeds names the directory of the seed files.
 */
#include "../cli/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

const std::string kCli = RUVARA_CLI_PATH;
const std::string kSeeds = RUVARA_SEED_DIR;

class CurveCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/ruvara-curves-XXXXXX";
        // mkdtemp replaces the XXXXXX in place and creates the directory.
        m_Dir = ::mkdtemp(szTemplate);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }
    std::string Path(const std::string& strName) const { return m_Dir + "/" + strName; }

    std::string m_Dir;
};

// Counts newline characters, so a last line without a newline is not counted.
int CountLines(const std::string& strText)
{
    int n = 0;
    for (char c : strText)
        n += c == '\n';
    return n;
}

} // namespace

TEST_F(CurveCommands, RecordedCurveFileGoesThroughInfoExportAndRender)
{
    const SProgramResult record =
        RunProgram(kCli, {"record", "--simulate", "--seconds", "2", "--out", Path("run.ecu")});
    ASSERT_EQ(record.nStatus, 0) << record.err;

    const SProgramResult info = RunProgram(kCli, {"info", Path("run.ecu")});
    ASSERT_EQ(info.nStatus, 0) << info.err;
    EXPECT_NE(info.out.find("Version:  0x102"), std::string::npos) << info.out;
    int nSamples = 0;
    const auto nAt = info.out.find("Samples:  ");
    ASSERT_NE(nAt, std::string::npos);
    // 10 is the length of "Samples:  ", so the number directly after the label is read.
    std::istringstream(info.out.substr(nAt + 10)) >> nSamples;
    EXPECT_GT(nSamples, 2);
    // The stopped recording's automatic axes are stored with it.
    EXPECT_EQ(info.out.find("time 0..0 s"), std::string::npos) << info.out;

    const SProgramResult csv = RunProgram(kCli, {"export", Path("run.ecu"), "--csv", Path("run.csv")});
    ASSERT_EQ(csv.nStatus, 0) << csv.err;
    const std::string strCsv = ReadWholeFile(Path("run.csv"));
    // rfind starting at position 0 can only match at 0. This therefore checks that the file begins
    // with the header and a first row at time 0.
    EXPECT_EQ(strCsv.rfind("time_ms,egt_c,throttle,rpm,ub_shown,ub_mv,pump_fp,pump_mv,egt_marker,"
                           "rpm_marker,label_x,label_y\n0,",
                           0),
              0u)
        << strCsv.substr(0, 200);
    // One header line plus one line per sample reported by info.
    EXPECT_EQ(CountLines(strCsv), nSamples + 1);

    const SProgramResult render = RunProgram(
        kCli, {"render", Path("run.ecu"), "--png", Path("run.png"), "--width", "800", "--height",
               "500", "--pdf", Path("run.pdf")});
    ASSERT_EQ(render.nStatus, 0) << render.err;
    // PNG files carry "PNG" at bytes 1 to 3, and PDF files start with "%PDF-".
    EXPECT_EQ(ReadWholeFile(Path("run.png")).substr(1, 3), "PNG");
    EXPECT_EQ(ReadWholeFile(Path("run.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(CurveCommands, OldFileShowsItsVersionAndMarkers)
{
    const SProgramResult info = RunProgram(kCli, {"info", kSeeds + "/three-0x100.ecu"});
    ASSERT_EQ(info.nStatus, 0) << info.err;
    EXPECT_NE(info.out.find("Version:  0x100"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Samples:  3"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Markers:  2"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("#1 at 0.2 s: EGT, 120 °C"), std::string::npos) << info.out;
}

TEST_F(CurveCommands, RefusedFilesFailWithTheirReason)
{
    const std::string strNewer = ReadWholeFile(kSeeds + "/empty-0x102.ecu");
    std::string strBytes = strNewer;
    // Only this byte differs from an accepted seed. Every command must then refuse the file with
    // the version message.
    strBytes[10] = 0x03;
    {
        std::FILE* pFile = std::fopen(Path("newer.ecu").c_str(), "wb");
        std::fwrite(strBytes.data(), 1, strBytes.size(), pFile);
        std::fclose(pFile);
    }
    for (const char* pCommand : {"info", "export", "render"}) {
        std::vector<std::string> args{pCommand, Path("newer.ecu")};
        // export and render get their required output option, so only the input file itself can
        // make them fail.
        if (std::string(pCommand) == "export")
            args.insert(args.end(), {"--csv", Path("out.csv")});
        if (std::string(pCommand) == "render")
            args.insert(args.end(), {"--png", Path("out.png")});
        const SProgramResult result = RunProgram(kCli, args);
        EXPECT_EQ(result.nStatus, 1) << pCommand;
        EXPECT_NE(result.err.find("Wrong file version."), std::string::npos)
            << pCommand << ": " << result.err;
    }
    // A missing input also exits with 1, and the message names the file.
    const SProgramResult missing = RunProgram(kCli, {"info", Path("missing.ecu")});
    EXPECT_EQ(missing.nStatus, 1);
    EXPECT_NE(missing.err.find("missing.ecu"), std::string::npos);
}
