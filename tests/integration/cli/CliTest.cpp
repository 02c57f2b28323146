/*
 * Runs the command-line program as a child process and checks its exit status, standard output and
 * standard error. Decode cases write hand-built display frames into a per-test directory and
 * compare the CSV rows. Failure cases compare the status and part of the error text. The record
 * case starts a simulated ECU, records from its device for three seconds and matches the rows
 * against the frames the ECU reported through its callback. SetUp creates each test's directory
 * and TearDown removes it.
 */
#include "RunProgram.h"
#include "sim/SimulatedEcu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace {

namespace fs = std::filesystem;

// Builds one display frame as an escape, 'C' and a position byte before each row. With two
// 16-character rows it is 3 + 16 + 3 + 16 = 38 bytes, the length the decode timings assume.
std::string Frame(const std::string& row0, const std::string& row1)
{
    return std::string("\x1b" "C\x80") + row0 + "\x1b" "C\xC0" + row1;
}

const std::string kFrameA = Frame("EGT650\xDF" "C TH: 75%", "112.5r\xF0m Ub12.1V");
// Differs from kFrameA by a quote inside the throttle text and by its voltage tag. The CLI reports
// that voltage as pump_mv with ub_shown 0, while ub_mv keeps the earlier 12100.
const std::string kFrameB = Frame("EGT700\xDF" "C TH:\"99%", "120.0r\xF0m EX2.34V");

class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep the directories of concurrent runs and of
        // different tests apart.
        m_Dir = fs::temp_directory_path()
                / ("ruvara-cli-test-" + std::to_string(::getpid()) + "-"
                   + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    std::string WriteInput(const std::string& bytes)
    {
        const std::string path = (m_Dir / "input.bin").string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the child opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    SProgramResult Cli(const std::vector<std::string>& args, const std::string& input = "/dev/null")
    {
        return RunProgram(RUVARA_CLI_PATH, args, input);
    }

    fs::path m_Dir;
};

struct SDecodeCase {
    const char* pName;
    std::string input;
    std::vector<std::string> extraArgs;
    std::string expected;
};

class CliDecodeTest : public CliTest, public ::testing::WithParamInterface<SDecodeCase>
{
};

TEST_P(CliDecodeTest, WritesOneRowPerDecodedFrame)
{
    std::vector<std::string> args{"decode", WriteInput(GetParam().input)};
    args.insert(args.end(), GetParam().extraArgs.begin(), GetParam().extraArgs.end());
    const SProgramResult result = Cli(args);
    EXPECT_EQ(result.nStatus, 0) << result.err;
    // The expected times fit 10 bits per byte, rounded down. In the garbage case, 4 + 38 = 42
    // bytes give 43 ms and 82 bytes give 85 ms. At 4800 baud, 38 bytes give 79 ms. A truncated
    // trailing frame yields no row, and a quote in the throttle is doubled inside the quoted
    // field.
    EXPECT_EQ(result.out,
              "time_ms,egt_c,throttle,rpm,ub_shown,ub_mv,pump_fp,pump_mv\n" + GetParam().expected);
}

// Times are when the frame's last byte arrived at the line rate: 38 bytes at 9600 baud = 39 ms.
INSTANTIATE_TEST_SUITE_P(
    Streams, CliDecodeTest,
    ::testing::Values(
        SDecodeCase{"Empty", "", {}, ""},
        SDecodeCase{"OneFrame", kFrameA, {}, "39,650,\" 75%\",112500,1,12100,0,0\n"},
        SDecodeCase{"QuoteInThrottleIsDoubled", kFrameA + kFrameB, {},
                    "39,650,\" 75%\",112500,1,12100,0,0\n"
                    "79,700,\"\"\"99%\",120000,0,12100,0,2340\n"},
        SDecodeCase{"GarbageAndReadyPairsBetweenFrames",
                    std::string("\x01\xff\x1bK") + kFrameA + "\x1bK" + kFrameA, {},
                    "43,650,\" 75%\",112500,1,12100,0,0\n"
                    "85,650,\" 75%\",112500,1,12100,0,0\n"},
        SDecodeCase{"TruncatedLastFrame", kFrameA + kFrameA.substr(0, 37), {},
                    "39,650,\" 75%\",112500,1,12100,0,0\n"},
        SDecodeCase{"RadioLineRate", kFrameA, {"--radio"}, "79,650,\" 75%\",112500,1,12100,0,0\n"}),
    [](const auto& info) { return info.param.pName; });

// The argument '-' makes decode read standard input, which RunProgram connects to the written
// file.
TEST_F(CliTest, DecodeReadsStandardInput)
{
    const SProgramResult result = Cli({"decode", "-"}, WriteInput(kFrameA));
    EXPECT_EQ(result.nStatus, 0);
    EXPECT_NE(result.out.find("650,\" 75%\""), std::string::npos);
}

struct SFailureCase {
    const char* pName;
    std::vector<std::string> args;
    int nStatus;
    const char* pMessagePart;
};

class CliFailureTest : public CliTest, public ::testing::WithParamInterface<SFailureCase>
{
};

TEST_P(CliFailureTest, ExitsWithAClearMessage)
{
    // Usage errors exit with 2 and an unreadable input with 1. Only a fragment of standard error
    // has to appear, so the wording around it may change.
    const SProgramResult result = Cli(GetParam().args);
    EXPECT_EQ(result.nStatus, GetParam().nStatus);
    EXPECT_NE(result.err.find(GetParam().pMessagePart), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailureTest,
    ::testing::Values(
        SFailureCase{"NoCommand", {}, 2, "Usage"},
        SFailureCase{"UnknownCommand", {"fly"}, 2, "unknown command"},
        SFailureCase{"UnreadableFile", {"decode", "/nonexistent/stream.bin"}, 1, "cannot read"},
        SFailureCase{"UnknownOption", {"decode", "--fast"}, 2, "unknown option --fast"},
        SFailureCase{"NoDevice", {"monitor"}, 2, "--port PATH or --simulate"},
        SFailureCase{"BadSeconds", {"monitor", "--simulate", "--seconds", "x"}, 2, "--seconds"},
        SFailureCase{"RecordWithoutOut", {"record", "--simulate"}, 2, "missing --out"},
        SFailureCase{"MissingDevice",
                     {"monitor", "--port", "/dev/ruvara-missing", "--seconds", "30"}, 2,
                     "The selected port /dev/ruvara-missing is not available."}),
    [](const auto& info) { return info.param.pName; });

// What a recorded row says, compared with what the simulated ECU displayed.
std::string RowValues(const CSimFrameValues& frame)
{
    using EVoltage = CSimFrameValues::EVoltage;
    // A frame carries either Ub or a pump voltage. The column it lacks is '*' because the recorder
    // repeats that value from an earlier frame. pump_fp is 1 only for an Fp frame.
    const bool bUb = frame.m_eVoltage == EVoltage::Ub;
    return std::to_string(frame.m_nEgt) + ",\"" + frame.ThrottleText() + "\","
           + std::to_string(frame.m_nRpm) + "," + (bUb ? "1," : "0,")
           + (bUb ? std::to_string(frame.m_nMillivolts) : std::string("*")) + ","
           + (bUb ? "0," : frame.m_eVoltage == EVoltage::Fp ? "1," : "0,")
           + (bUb ? std::string("*") : std::to_string(frame.m_nMillivolts));
}

// Compares the fields split at commas. The row must have exactly as many fields as the pattern: a
// shorter row fails inside the loop, and a longer one fails at the final read.
bool RowMatches(const std::string& row, const std::string& pattern)
{
    // "*" stands for the voltage the frame does not carry (kept from an earlier frame).
    std::stringstream rowFields(row), patternFields(pattern);
    std::string a, b;
    while (std::getline(patternFields, b, ',')) {
        if (!std::getline(rowFields, a, ','))
            return false;
        if (b != "*" && a != b)
            return false;
    }
    return !std::getline(rowFields, a, ',');
}

TEST_F(CliTest, RecordsWhatTheSimulatedEcuDisplayed)
{
    // The callback fills shown while the CLI records, and the test reads it afterwards, so both
    // sides take this mutex.
    std::mutex mutex;
    std::vector<CSimFrameValues> shown;
    CSimOptions options;
    options.m_eProfile = ESimProfile::Script;
    options.m_OnFrame = [&](const CSimFrameValues& values) {
        std::lock_guard lock(mutex);
        shown.push_back(values);
    };
    CSimulatedEcu ecu(options);
    std::string error;
    ASSERT_TRUE(ecu.Start(error)) << error;

    const std::string out = (m_Dir / "run.csv").string();
    const SProgramResult result =
        Cli({"record", "--port", ecu.DevicePath(), "--out", out, "--seconds", "3"});
    ASSERT_EQ(result.nStatus, 0) << result.err;

    std::stringstream csv(ReadWholeFile(out));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "time_ms,egt_c,throttle,rpm,ub_shown,ub_mv,pump_fp,pump_mv");
    std::vector<std::string> values;
    long lastTime = -1;
    while (std::getline(csv, line)) {
        const auto comma = line.find(',');
        // Only the time column is parsed; the rest of the line is kept as the value text compared
        // below.
        const long time = std::stol(line.substr(0, comma));
        if (lastTime < 0)
            EXPECT_EQ(time, 0) << "the first sample is at time 0";
        EXPECT_GE(time, lastTime);
        lastTime = time;
        values.push_back(line.substr(comma + 1));
    }
    // At least five rows are required so that the ordered match below means something.
    ASSERT_GE(values.size(), 5u);

    // The rows are consecutive frames that the ECU sent, in order.
    std::lock_guard lock(mutex);
    bool bFound = false;
    // Slides a window of values.size() frames over shown and succeeds if one run of consecutive
    // frames matches every row in turn. For example, 5 rows against 20 frames try starts 0 to 15.
    // The lock keeps the callback from appending during the search.
    for (std::size_t start = 0; start + values.size() <= shown.size() && !bFound; ++start) {
        bFound = true;
        for (std::size_t i = 0; i < values.size() && bFound; ++i)
            bFound = RowMatches(values[i], RowValues(shown[start + i]));
    }
    EXPECT_TRUE(bFound) << "first recorded row: " << values.front();
}

} // namespace
