#include "sim/SimulatedEcu.h"

#include "sim/SimBrand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kFlashReady = 'F';

// A command's next byte must come within this, or the command is dropped and the display
// stream resumes.
constexpr auto kCommandPatience = 1000ms;
// After refusing a command the unit stays quiet until the program has been silent this long,
// longer than any wait of the program for an answer (1000 ms for 'F', 500 ms for an ACK).
constexpr auto kRefusalSilence = 1500ms;
// After the ready pair the ECU listens for a moment before it goes on drawing, so that a
// command right after the pair gets its echoes back clean.
constexpr auto kListenAfterReady = 150ms;
// Flash mode: 'F' follows the start word after this pause (the program first discards what it
// has received), is repeated while nothing arrives, and is sent again to restart the image from
// block 0 once the program has been silent for the resynchronisation pause.
constexpr auto kFirstFlashReady = 200ms;
constexpr auto kFlashReadyRepeat = 400ms;
constexpr auto kResyncSilence = 1500ms;

constexpr int kSetupBlocks = 16;
constexpr int kChecksumBlock = kSetupBlocks; // the checksum travels as block 16 of 2 bytes

} // namespace

CSimulatedEcu::CSimulatedEcu(CSimOptions options)
    : m_Options(std::move(options)), m_Profile(m_Options.m_eProfile),
      m_SetupBlock(DefaultSimSetupBlock())
{
    m_bHasFirmware = m_Options.m_bFirmware;
    m_Status.m_bHasFirmware = m_bHasFirmware;
    m_Line.SetPacing(m_Options.m_bPacing);
}

CSimulatedEcu::~CSimulatedEcu()
{
    Stop();
}

bool CSimulatedEcu::Start(std::string& strError)
{
    if (m_Thread.joinable())
        return true;
    if (!m_Line.Open(strError))
        return false;
    if (::pipe2(m_WakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        strError = std::string("cannot create the wake-up pipe: ") + std::strerror(errno);
        m_Line.Close();
        return false;
    }
    m_tStart = Clock::now();
    ArmFaults(m_Options.m_Faults);
    m_bStop = false;
    m_bHangUpRequested = false;
    m_Thread = std::thread([this] { ThreadMain(); });
    return true;
}

void CSimulatedEcu::Stop()
{
    if (!m_Thread.joinable())
        return;
    m_bStop = true;
    Wake();
    m_Thread.join();
    m_Line.Close();
    ::close(m_WakePipe[0]);
    ::close(m_WakePipe[1]);
    m_WakePipe[0] = m_WakePipe[1] = -1;
}

void CSimulatedEcu::SetFaults(const std::vector<CSimFault>& faults)
{
    ArmFaults(faults);
}

void CSimulatedEcu::HangUp()
{
    m_bHangUpRequested = true;
    Wake();
}

void CSimulatedEcu::Wake()
{
    const char wake = 1;
    if (m_WakePipe[1] >= 0 && ::write(m_WakePipe[1], &wake, 1) < 0) {
        // Full: the thread has wake-ups pending already.
    }
}

CSimStatus CSimulatedEcu::Status() const
{
    std::lock_guard lock(m_StatusMutex);
    return m_Status;
}

bool CSimulatedEcu::WaitFor(const std::function<bool(const CSimStatus&)>& condition,
                            std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_StatusMutex);
    return m_StatusChanged.wait_for(lock, timeout, [&] { return condition(m_Status); });
}

std::vector<std::uint8_t> CSimulatedEcu::FlashedImage() const
{
    std::lock_guard lock(m_StatusMutex);
    return m_FlashedImage;
}

CSimSetupBlock CSimulatedEcu::SetupBlock() const
{
    std::lock_guard lock(m_StatusMutex);
    return m_SetupBlock;
}

template <typename Change>
void CSimulatedEcu::Publish(Change change)
{
    {
        std::lock_guard lock(m_StatusMutex);
        change(m_Status);
    }
    m_StatusChanged.notify_all();
}

// ---- faults ----------------------------------------------------------------------------------

void CSimulatedEcu::ArmFaults(const std::vector<CSimFault>& faults)
{
    std::lock_guard lock(m_FaultMutex);
    m_Faults.clear();
    m_bDroppedOut = false;
    m_tHangUpAt.reset();
    for (const CSimFault& fault : faults) {
        m_Faults.push_back({fault, 0});
        if (fault.m_eKind == CSimFault::EKind::DropOut && fault.m_nBlock <= 0)
            m_bDroppedOut = true;
        if (fault.m_eKind == CSimFault::EKind::HangUp)
            m_tHangUpAt = Clock::now() + std::chrono::milliseconds(fault.m_nAfterMs);
    }
    Wake();
}

bool CSimulatedEcu::FaultFires(CSimFault::EKind eKind, int nBlock, bool bFirstOfBlock)
{
    std::lock_guard lock(m_FaultMutex);
    for (CArmedFault& armed : m_Faults) {
        const CSimFault& fault = armed.fault;
        if (fault.m_eKind != eKind)
            continue;
        if (fault.m_nBlock >= 0 && !(fault.m_nBlock == nBlock && bFirstOfBlock))
            continue;
        if (fault.m_nCount != 0 && armed.nFired >= fault.m_nCount)
            continue;
        ++armed.nFired;
        return true;
    }
    return false;
}

bool CSimulatedEcu::IsSilent()
{
    std::lock_guard lock(m_FaultMutex);
    return m_bDroppedOut
        || std::any_of(m_Faults.begin(), m_Faults.end(), [](const CArmedFault& armed) {
               return armed.fault.m_eKind == CSimFault::EKind::Silence;
           });
}

void CSimulatedEcu::CheckDropOut(int nBlocksDone)
{
    std::lock_guard lock(m_FaultMutex);
    for (const CArmedFault& armed : m_Faults)
        if (armed.fault.m_eKind == CSimFault::EKind::DropOut
            && armed.fault.m_nBlock == nBlocksDone)
            m_bDroppedOut = true;
}

bool CSimulatedEcu::HangUpDue()
{
    if (m_bHangUpRequested)
        return true;
    std::lock_guard lock(m_FaultMutex);
    return m_tHangUpAt && Clock::now() >= *m_tHangUpAt;
}

// ---- the line --------------------------------------------------------------------------------

CSimulatedEcu::EInput CSimulatedEcu::NextByte(std::uint8_t& b, Clock::time_point deadline)
{
    for (;;) {
        if (m_nInputPos < m_nInputCount) {
            b = m_Input[m_nInputPos++];
            m_tLastInput = Clock::now();
            Publish([](CSimStatus& status) { ++status.m_nBytesReceived; });
            if (IsSilent())
                continue; // a unit that has dropped out takes nothing in either
            return EInput::Byte;
        }
        if (m_bStop)
            return EInput::Gone;
        if (HangUpDue()) {
            m_Line.Close();
            Publish([](CSimStatus& status) { status.m_bHungUp = true; });
            return EInput::Gone;
        }
        const Clock::time_point tNow = Clock::now();
        if (tNow >= deadline)
            return EInput::Timeout;

        Clock::time_point tWake = std::min(deadline, m_Line.Flush());
        {
            std::lock_guard lock(m_FaultMutex);
            if (m_tHangUpAt)
                tWake = std::min(tWake, *m_tHangUpAt);
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(tWake - tNow);
        const int nWaitMs = static_cast<int>(std::clamp<long long>(wait.count(), 0, 1000));
        switch (m_Line.Wait(nWaitMs, m_WakePipe[0])) {
        case CPtyLine::EWait::Input:
            m_nInputCount = m_Line.Read(m_Input, sizeof m_Input);
            m_nInputPos = 0;
            break;
        case CPtyLine::EWait::Broken: return EInput::Gone;
        case CPtyLine::EWait::Idle: break;
        }
    }
}

void CSimulatedEcu::Answer(const std::uint8_t* pData, std::size_t nCount)
{
    if (!IsSilent())
        m_Line.QueueAnswer(pData, nCount);
}

void CSimulatedEcu::Echo(std::uint8_t b, int nBlock, bool bFirstOfBlock)
{
    if (FaultFires(CSimFault::EKind::LostEcho, nBlock, bFirstOfBlock))
        return;
    if (FaultFires(CSimFault::EKind::WrongEcho, nBlock, bFirstOfBlock))
        b = static_cast<std::uint8_t>(~b);
    Answer(b);
}

bool CSimulatedEcu::Acknowledge(int nBlock)
{
    if (FaultFires(CSimFault::EKind::MissingAck, nBlock, true))
        return false;
    if (FaultFires(CSimFault::EKind::WrongAck, nBlock, true)) {
        Answer(kNak);
        return false;
    }
    Answer(kAck);
    return true;
}

void CSimulatedEcu::SendFrame()
{
    // The display streams as fast as the line carries it: a frame waits while the last one is
    // still going out (at 4800 baud a frame takes longer than the frame period).
    if (IsSilent() || m_Line.DisplayBacklog() > 0)
        return;
    const int nMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_tStart).count()
        % CRunProfile::kRunLengthMs);
    const CSimFrameValues values = m_Profile.ValuesAt(m_nFrame++, nMs);
    const CSimFrameBytes frame = FormatFrame(values);
    m_Line.QueueDisplay(frame.data(), frame.size());
    Publish([&](CSimStatus& status) {
        ++status.m_nFramesSent;
        status.m_LastFrame = values;
    });
    if (m_Options.m_OnFrame)
        m_Options.m_OnFrame(values);
}

void CSimulatedEcu::SendReadyPair()
{
    if (IsSilent())
        return;
    static constexpr std::uint8_t kReady[] = {kEsc, 'K'};
    m_Line.QueueDisplay(kReady, sizeof kReady);
    Publish([](CSimStatus& status) { ++status.m_nReadyPairsSent; });
}

// ---- behaviour -------------------------------------------------------------------------------

void CSimulatedEcu::ThreadMain()
{
    while (!m_bStop && m_Line.IsOpen()) {
        if (m_bHasFirmware)
            RunFirmware();
        else
            RunLoader(kFlashReadyRepeat);
    }
}

// Running firmware: draw the display, announce readiness, and take commands.
void CSimulatedEcu::RunFirmware()
{
    Clock::time_point tNextFrame = Clock::now();
    Clock::time_point tNextReady = tNextFrame + std::chrono::milliseconds(kReadyPeriodMs);
    while (m_bHasFirmware) {
        std::uint8_t b = 0;
        const EInput input = NextByte(b, std::min(tNextFrame, tNextReady));
        if (input == EInput::Gone)
            return;
        const Clock::time_point tNow = Clock::now();
        if (input == EInput::Timeout) {
            if (tNow >= tNextReady) {
                SendReadyPair();
                tNextReady = std::max(tNextReady + std::chrono::milliseconds(kReadyPeriodMs),
                                      tNow + std::chrono::milliseconds(kReadyPeriodMs) / 2);
                tNextFrame = std::max(tNextFrame, tNow + kListenAfterReady);
            } else {
                SendFrame();
                tNextFrame = std::max(tNextFrame + std::chrono::milliseconds(kFramePeriodMs),
                                      tNow + std::chrono::milliseconds(kFramePeriodMs) / 2);
            }
            continue;
        }
        Echo(b);
        if (b != kEsc)
            continue;
        // A command: the display holds still until it has been served.
        m_Line.DropDisplay();
        if (RunCommand() == ECommandEnd::Refused)
            AwaitSilence();
        tNextFrame = std::max(tNextFrame, Clock::now());
    }
}

CSimulatedEcu::ECommandEnd CSimulatedEcu::RunCommand()
{
    std::uint8_t command = 0;
    if (NextByteWithin(command, kCommandPatience) != EInput::Byte)
        return ECommandEnd::Done; // the program has gone quiet
    Echo(command);
    switch (command) {
    case 'I': {
        const auto answer = SimVersionAnswer(m_Options.m_nBrand);
        Answer(answer.data(), answer.size());
        Publish([](CSimStatus& status) { ++status.m_nVersionAnswers; });
        return ECommandEnd::Done;
    }
    case 'B': return EnterFlashMode();
    case 'R': return SendSetup();
    case 'W': return ReceiveSetup();
    default: return ECommandEnd::Done; // not a command of this unit: back to the display
    }
}

void CSimulatedEcu::AwaitSilence()
{
    std::uint8_t b = 0;
    while (NextByte(b, m_tLastInput + kRefusalSilence) == EInput::Byte)
        Echo(b);
}

std::optional<CSimulatedEcu::ECommandEnd> CSimulatedEcu::TakeWord(std::string_view word)
{
    for (const char expected : word) {
        std::uint8_t b = 0;
        if (NextByteWithin(b, kCommandPatience) != EInput::Byte)
            return ECommandEnd::Done; // the program has gone quiet
        Echo(b);
        if (b != static_cast<std::uint8_t>(expected))
            return ECommandEnd::Refused;
    }
    return std::nullopt;
}

CSimulatedEcu::ECommandEnd CSimulatedEcu::EnterFlashMode()
{
    if (const auto end = TakeWord(SimStartWord(m_Options.m_nBrand)))
        return *end;
    // The old firmware is gone from here on; only a complete image brings the unit back.
    m_bHasFirmware = false;
    Publish([](CSimStatus& status) { status.m_bHasFirmware = false; });
    RunLoader(kFirstFlashReady);
    return ECommandEnd::Done;
}

// Without firmware: announce 'F' and take an image of 992 blocks, each byte echoed and each
// block acknowledged. Silence in the middle of an image means the program lost step; the next
// 'F' restarts the image from block 0.
void CSimulatedEcu::RunLoader(Clock::duration firstReady)
{
    std::vector<std::uint8_t> image(kImageSize);
    int nBlock = 0;
    int nInBlock = 0;
    bool bPassBroken = false; // a block went unacknowledged: wait for the restart
    Clock::time_point tReady = Clock::now() + firstReady;
    while (!m_bHasFirmware) {
        std::uint8_t b = 0;
        const EInput input = NextByte(b, tReady);
        if (input == EInput::Gone)
            return;
        if (input == EInput::Timeout) {
            if (nBlock > 0 || nInBlock > 0 || bPassBroken) {
                nBlock = 0;
                nInBlock = 0;
                bPassBroken = false;
                Publish([](CSimStatus& status) {
                    ++status.m_nFlashResyncs;
                    status.m_nFlashBlocksInPass = 0;
                });
            }
            Answer(kFlashReady);
            if (!IsSilent())
                Publish([](CSimStatus& status) { ++status.m_nFlashReadySent; });
            tReady = Clock::now() + kFlashReadyRepeat;
            continue;
        }
        tReady = Clock::now() + kResyncSilence;
        if (bPassBroken) {
            Echo(b);
            continue;
        }
        Echo(b, nBlock, nInBlock == 0);
        image[static_cast<std::size_t>(nBlock * kBlockSize + nInBlock)] = b;
        if (++nInBlock < kBlockSize)
            continue;
        nInBlock = 0;
        if (!Acknowledge(nBlock)) {
            bPassBroken = true;
            continue;
        }
        ++nBlock;
        Publish([&](CSimStatus& status) {
            status.m_nFlashBlocksInPass = nBlock;
            ++status.m_nFlashBlocksTotal;
        });
        if (nBlock == kFlashBlocks) {
            m_bHasFirmware = true;
            {
                std::lock_guard lock(m_StatusMutex);
                m_FlashedImage = image;
            }
            Publish([](CSimStatus& status) {
                status.m_bHasFirmware = true;
                ++status.m_nFlashesCompleted;
            });
            return;
        }
        CheckDropOut(nBlock);
    }
}

// ESC 'R': the setup block in 16 blocks, each acknowledged by the program (and echoed), then the
// checksum. A missing or wrong acknowledgement ends the transfer.
CSimulatedEcu::ECommandEnd CSimulatedEcu::SendSetup()
{
    const CSimSetupBlock block = SetupBlock();
    for (int nBlock = 0; nBlock < kSetupBlocks; ++nBlock) {
        Answer(block.data() + nBlock * kBlockSize, kBlockSize);
        std::uint8_t b = 0;
        if (NextByteWithin(b, kCommandPatience) != EInput::Byte)
            return ECommandEnd::Done; // the program has gone quiet
        Echo(b, nBlock, true);
        if (b != kAck)
            return ECommandEnd::Refused;
    }
    std::uint16_t nChecksum = SimSetupChecksum(block);
    if (FaultFires(CSimFault::EKind::BadSetupChecksum, kChecksumBlock, true))
        ++nChecksum;
    const std::uint8_t checksum[2] = {static_cast<std::uint8_t>(nChecksum >> 8),
                                      static_cast<std::uint8_t>(nChecksum & 0xFF)};
    Answer(checksum, sizeof checksum);
    Publish([](CSimStatus& status) { ++status.m_nSetupReads; });
    return ECommandEnd::Done;
}

// ESC 'W' "set": 16 blocks and the checksum, every byte echoed, each block acknowledged. The
// block is stored only when the checksum matches; a wrong one is not acknowledged.
CSimulatedEcu::ECommandEnd CSimulatedEcu::ReceiveSetup()
{
    if (const auto end = TakeWord("set"))
        return *end;
    CSimSetupBlock block{};
    std::uint8_t checksum[2] = {};
    for (int nBlock = 0; nBlock <= kChecksumBlock; ++nBlock) {
        const bool bChecksum = nBlock == kChecksumBlock;
        std::uint8_t* pTarget = bChecksum ? checksum : block.data() + nBlock * kBlockSize;
        const int nSize = bChecksum ? 2 : kBlockSize;
        for (int i = 0; i < nSize; ++i) {
            if (NextByteWithin(pTarget[i], kCommandPatience) != EInput::Byte)
                return ECommandEnd::Done; // the program has gone quiet
            Echo(pTarget[i], nBlock, i == 0);
        }
        if (!bChecksum) {
            if (!Acknowledge(nBlock))
                return ECommandEnd::Refused; // the program starts over from the ready pair
            CheckDropOut(nBlock + 1);
        }
    }
    if (SimSetupChecksum(block) != (checksum[0] << 8 | checksum[1])) {
        Publish([](CSimStatus& status) { ++status.m_nSetupWritesRejected; });
        return ECommandEnd::Refused;
    }
    if (!Acknowledge(kChecksumBlock))
        return ECommandEnd::Refused;
    {
        std::lock_guard lock(m_StatusMutex);
        m_SetupBlock = block;
    }
    Publish([](CSimStatus& status) { ++status.m_nSetupWrites; });
    return ECommandEnd::Done;
}
