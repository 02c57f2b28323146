/*
 * Exercises the ECU link against a pseudo-terminal that acts as the device. The test writes
 * display frames and checks the decoded live values, the mirrored display text, the line speed,
 * the samples given to a recording sink, and the errors reported to the host. Release and lend are
 * driven through CLiveData events: a request is set, the link answers with m_PortReleased, and
 * m_PortReturned ends the hand-over. The link acts asynchronously, so results are awaited with
 * WaitUntil instead of being checked at once.
 */
#include "LinkTestHost.h"
#include "PtyDevice.h"
#include "link/EcuLink.h"
#include "platform/SerialPort.h"

#include <gtest/gtest.h>

namespace {

const auto kFrame650 = DisplayFrame("EGT650\xDF" "C TH: 75%", "112.5r\xF0m Ub12.1V");
const auto kFrame700 = DisplayFrame("EGT700\xDF" "C TH:100%", "120.0r\xF0m FP2.34V");

// Collects every sample the link appends. The mutex keeps the link's appends and the test's reads
// apart.
class CSampleList : public IRecordingSink
{
public:
    void AppendSample(const CEcuPacket& sample) override
    {
        std::lock_guard lock(m_Mutex);
        m_Samples.push_back(sample);
    }
    std::size_t Count()
    {
        std::lock_guard lock(m_Mutex);
        return m_Samples.size();
    }
    CEcuPacket At(std::size_t i)
    {
        std::lock_guard lock(m_Mutex);
        // at() throws for an index past the end, so reading too early fails loudly.
        return m_Samples.at(i);
    }

private:
    std::mutex m_Mutex;
    std::vector<CEcuPacket> m_Samples;
};

class EcuLinkTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Host.SetPortName(m_Device.Path()); }

    // Starts the link and waits until it has the port open.
    void StartLink()
    {
        // The link is created here rather than in SetUp, so a test can first change the connection
        // type or the sink.
        m_pLink = std::make_unique<CEcuLink>(m_Live, m_Host);
        ASSERT_TRUE(WaitUntil([&] { return m_pLink->IsPortOpen(); })) << Errors();
    }

    int LiveEgt() { return m_Live.CopyLivePacket().m_nEgt; }

    std::string Errors()
    {
        std::string all;
        for (const auto& error : m_Host.Errors())
            all += error + "\n";
        return all;
    }

    CPtyDevice m_Device;
    CLinkTestHost m_Host;
    CLiveData m_Live;
    // Declared last so it is destroyed first, before the live data, host and device it refers to.
    std::unique_ptr<CEcuLink> m_pLink;
};

TEST_F(EcuLinkTest, DecodesFramesIntoLiveDataAndMirrorsTheDisplay)
{
    StartLink();
    m_Device.Send(kFrame650);
    ASSERT_TRUE(m_Live.m_DataEvent.Wait(10000));
    // Waiting for the value as well as the event makes the check independent of when the event was
    // set.
    ASSERT_TRUE(WaitUntil([&] { return LiveEgt() == 650; }));

    const CEcuPacket live = m_Live.CopyLivePacket();
    EXPECT_EQ(live.GetThrottleText(), " 75%");
    EXPECT_EQ(live.m_nRpm, 112500);
    EXPECT_EQ(live.m_nUb, 12100);
    const auto text = m_Live.CopyDisplayText();
    // As the expected strings show, the mirrored text differs from the received rows in the two
    // non-ASCII bytes.
    EXPECT_EQ(std::string(text[0].data()), "EGT650\xB0" "C TH: 75%");
    EXPECT_EQ(std::string(text[1].data()), "112.5rpm Ub12.1V");
    // The default connection type opens the line at 9600 baud.
    EXPECT_EQ(m_Device.Baud(), 9600);
    EXPECT_TRUE(m_Host.Errors().empty());
}

TEST_F(EcuLinkTest, RadioLinkOpensAt4800Baud)
{
    // ConnectionType 1 selects the radio line rate.
    m_Live.ConnectionType = 1;
    StartLink();
    EXPECT_EQ(m_Device.Baud(), 4800);
}

TEST_F(EcuLinkTest, HandsEverySampleToTheRecordingSink)
{
    CSampleList samples;
    m_Host.SetSink(&samples);
    StartLink();
    // Equal values still make samples: a recording keeps every frame.
    m_Device.Send(kFrame650);
    m_Device.Send(kFrame650);
    m_Device.Send(kFrame700);
    ASSERT_TRUE(WaitUntil([&] { return samples.Count() == 3; })) << samples.Count();
    EXPECT_EQ(samples.At(0).m_nEgt, 650);
    EXPECT_EQ(samples.At(2).m_nEgt, 700);
    // The FP voltage of kFrame700 arrives as m_nPump in millivolts, so 2.34 V gives 2340.
    EXPECT_EQ(samples.At(2).m_nPump, 2340);
}

TEST_F(EcuLinkTest, ReleaseClosesThePortAndReopensWithTheNewSettings)
{
    StartLink();
    m_Device.Send(kFrame650);
    ASSERT_TRUE(WaitUntil([&] { return LiveEgt() == 650; }));

    // A release closes the port, resets live data and reports the hand-over through
    // m_PortReleased.
    m_Live.m_ReleaseRequest.Set();
    ASSERT_TRUE(m_Live.m_PortReleased.Wait(10000));
    EXPECT_FALSE(m_pLink->IsPortOpen());
    EXPECT_TRUE(m_pLink->IsPortLent());
    EXPECT_EQ(LiveEgt(), 0) << "live data is reset while the port is away";
    CSerialPort probe; // the device is free for others now
    EXPECT_EQ(probe.Open(m_Device.Path(), 9600), CSerialPort::OpenOk);
    probe.Close();

    CPtyDevice other;
    // The new port name and connection type are set before m_PortReturned, so the reopen uses
    // them: 4800 baud on the other device.
    m_Host.SetPortName(other.Path());
    m_Live.ConnectionType = 1;
    m_Live.m_PortReturned.Set();
    ASSERT_TRUE(WaitUntil([&] { return m_pLink->IsPortOpen() && !m_pLink->IsPortLent(); }));
    EXPECT_EQ(other.Baud(), 4800);
    other.Send(kFrame700);
    EXPECT_TRUE(WaitUntil([&] { return LiveEgt() == 700; }));
}

TEST_F(EcuLinkTest, LendHandsOverTheOpenPortAndTakesItBack)
{
    StartLink();
    // A lend keeps the port open but stops the link from reading, so the requester receives the
    // device's bytes.
    m_Live.m_LendRequest.Set();
    ASSERT_TRUE(m_Live.m_PortReleased.Wait(10000));
    ASSERT_TRUE(m_pLink->IsPortLent());
    ASSERT_TRUE(m_pLink->IsPortOpen());

    // The requester talks on the lent port; the link reads nothing meanwhile.
    CSerialPort& port = m_pLink->GetPort();
    const std::uint8_t command[] = {27, 'I'};
    EXPECT_EQ(port.Write(command, 2), 2u);
    EXPECT_EQ(m_Device.Receive(2), std::vector<std::uint8_t>({27, 'I'}));
    m_Device.Send(kFrame650);
    std::vector<std::uint8_t> answer;
    ASSERT_TRUE(WaitUntil([&] {
        std::uint8_t buffer[64];
        std::size_t nRead = 0;
        port.Read(buffer, sizeof buffer, nRead);
        answer.insert(answer.end(), buffer, buffer + nRead);
        return answer.size() >= kFrame650.size();
    }));
    EXPECT_EQ(answer, kFrame650);
    // The frame went to the requester, so the live data saw nothing.
    EXPECT_EQ(LiveEgt(), 0);

    m_Live.m_PortReturned.Set();
    ASSERT_TRUE(WaitUntil([&] { return !m_pLink->IsPortLent(); }));
    m_Device.Send(kFrame700);
    EXPECT_TRUE(WaitUntil([&] { return LiveEgt() == 700; }));
}

TEST_F(EcuLinkTest, VanishedDeviceIsReportedOnceAndReadingStops)
{
    StartLink();
    m_Device.Send(kFrame650);
    ASSERT_TRUE(WaitUntil([&] { return LiveEgt() == 650; }));
    // Closing the master side makes every further read of the link's port fail.
    m_Device.HangUp();
    ASSERT_TRUE(WaitUntil([&] { return !m_Host.Errors().empty(); }));

    // The thread still serves the handshake; a release then reopens nothing (no device).
    m_Host.SetPortName("");
    m_Live.m_ReleaseRequest.Set();
    ASSERT_TRUE(m_Live.m_PortReleased.Wait(10000));
    m_Live.m_PortReturned.Set();
    ASSERT_TRUE(WaitUntil([&] { return !m_pLink->IsPortLent(); }));
    // Exactly one error is expected, despite the repeated failed reads and the release cycle.
    EXPECT_EQ(m_Host.Errors(), std::vector<std::string>{
                                   "Unable to communicate with the MAVELTOR.\nCheck connection settings."});
}

struct SOpenFailure {
    const char* pName;
    const char* pPath;
    const char* pMessage; // nullptr: nothing is reported
};

class EcuLinkOpenFailureTest : public ::testing::TestWithParam<SOpenFailure>
{
};

TEST_P(EcuLinkOpenFailureTest, ReportsTheFailedStep)
{
    CLinkTestHost host;
    host.SetPortName(GetParam().pPath);
    CLiveData live;
    {
        // The link is destroyed inside this scope, so whatever it reported before or while
        // stopping is present when the errors are compared.
        CEcuLink link(live, host);
        if (GetParam().pMessage)
            ASSERT_TRUE(WaitUntil([&] { return !host.Errors().empty(); }));
        EXPECT_FALSE(link.IsPortOpen());
    }
    std::vector<std::string> expected;
    if (GetParam().pMessage)
        expected.push_back(GetParam().pMessage);
    EXPECT_EQ(host.Errors(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EcuLinkOpenFailureTest,
    ::testing::Values(
        SOpenFailure{"NoPortChosen", "", nullptr},
        SOpenFailure{"MissingDevice", "/dev/ruvara-no-such-device",
                     "The selected port /dev/ruvara-no-such-device is not available."},
        // Opens, but is no serial line: reading the line settings fails.
        SOpenFailure{"NotASerialLine", "/dev/null", "Unable to initialize port /dev/null. (Code 1)"}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(EcuLinkTest, DeviceInUseElsewhereIsNotAvailable)
{
    // The test expects a port already held open by CSerialPort to be unavailable to the link.
    CSerialPort other;
    ASSERT_EQ(other.Open(m_Device.Path(), 9600), CSerialPort::OpenOk);
    CEcuLink link(m_Live, m_Host);
    ASSERT_TRUE(WaitUntil([&] { return !m_Host.Errors().empty(); }));
    EXPECT_EQ(m_Host.Errors().front(), "The selected port " + m_Device.Path() + " is not available.");
}

} // namespace
