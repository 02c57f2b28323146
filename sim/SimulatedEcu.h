#pragma once
#include "sim/PtyLine.h"
#include "sim/RunProfile.h"
#include "sim/SimFrame.h"
#include "sim/SimOptions.h"
#include "sim/SimSetup.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// What the simulated ECU has done so far; a snapshot for observers.
struct CSimStatus
{
    bool m_bHasFirmware = true;
    bool m_bHungUp = false;
    std::uint64_t m_nBytesReceived = 0;
    int m_nFramesSent = 0;
    int m_nReadyPairsSent = 0;
    int m_nVersionAnswers = 0;
    int m_nFlashReadySent = 0;      // 'F' bytes
    int m_nFlashBlocksInPass = 0;   // blocks acknowledged since the last start from block 0
    int m_nFlashBlocksTotal = 0;
    int m_nFlashResyncs = 0;        // passes abandoned and restarted from block 0
    int m_nFlashesCompleted = 0;
    int m_nSetupReads = 0;          // setup blocks sent with their checksum
    int m_nSetupWrites = 0;         // setup blocks received and stored
    int m_nSetupWritesRejected = 0; // setup blocks received with a wrong checksum
    std::optional<CSimFrameValues> m_LastFrame;
};

// The ECU on the far side of a pseudo-terminal: streams its display, sends the ready pair, echoes
// what it receives and serves the version query, flashing and the setup transfer, with faults
// injected on request. It runs on its own thread between Start and Stop; the program opens
// DevicePath() as its serial port.
class CSimulatedEcu
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kFlashBlocks = 992;
    static constexpr int kBlockSize = 64;
    static constexpr int kImageSize = kFlashBlocks * kBlockSize;
    static constexpr int kFramePeriodMs = 40; // 25 frames a second, what the line carries at 9600 baud
    static constexpr int kReadyPeriodMs = 500;

    explicit CSimulatedEcu(CSimOptions options = {});
    ~CSimulatedEcu();
    CSimulatedEcu(const CSimulatedEcu&) = delete;
    CSimulatedEcu& operator=(const CSimulatedEcu&) = delete;

    // Creates the pseudo-terminal and starts the thread. False with a message when the system
    // has no pseudo-terminal to give.
    bool Start(std::string& strError);
    void Stop();
    // The device the program opens, e.g. "/dev/pts/3"; empty before Start.
    const std::string& DevicePath() const { return m_Line.DevicePath(); }

    // Replaces the injected faults; a drop-out that has happened is forgotten.
    void SetFaults(const std::vector<CSimFault>& faults);
    // Closes the line at once: the program sees the device vanish.
    void HangUp();

    CSimStatus Status() const;
    // Waits until `condition` holds for the status, at most `timeout`. True when it held.
    bool WaitFor(const std::function<bool(const CSimStatus&)>& condition,
                 std::chrono::milliseconds timeout) const;
    // The image of the last complete flash; empty when none.
    std::vector<std::uint8_t> FlashedImage() const;
    CSimSetupBlock SetupBlock() const;

private:
    enum class EInput { Byte, Timeout, Gone };
    struct CArmedFault
    {
        CSimFault fault;
        int nFired = 0;
    };

    void ThreadMain();
    void RunFirmware();
    void RunLoader(Clock::duration firstReady);
    // A command after ESC, and its parts. Refused: the unit turned down what the program sent
    // (a wrong word, a bad checksum, a withheld acknowledgement) while the program may still be
    // waiting for an answer. A command that the program stopped sending just ends.
    enum class ECommandEnd { Done, Refused };
    ECommandEnd RunCommand();
    ECommandEnd EnterFlashMode();
    ECommandEnd SendSetup();
    ECommandEnd ReceiveSetup();
    // Takes `word` byte by byte, echoing each; nothing when it came whole, else how the command
    // ends (the program went quiet, or sent another byte).
    std::optional<ECommandEnd> TakeWord(std::string_view word);
    // After a refused command the display stays still until the program has been quiet for a
    // while, so that the program's wait for an answer ends in a clean time-out.
    void AwaitSilence();

    EInput NextByte(std::uint8_t& b, Clock::time_point deadline);
    EInput NextByteWithin(std::uint8_t& b, std::chrono::milliseconds wait)
    {
        return NextByte(b, Clock::now() + wait);
    }
    bool HangUpDue();
    // Interrupts the thread's wait so that it sees a stop, hang-up or fault change at once.
    void Wake();
    void SendFrame();
    void SendReadyPair();
    void Answer(const std::uint8_t* pData, std::size_t nCount);
    void Answer(std::uint8_t b) { Answer(&b, 1); }
    // Echoes a received byte. `nBlock` is the block of a transfer it belongs to (-1: none).
    void Echo(std::uint8_t b, int nBlock = -1, bool bFirstOfBlock = false);
    // Acknowledges a received block; false when a fault withheld or spoiled the ACK, so that the
    // block does not count as taken.
    bool Acknowledge(int nBlock);
    void CheckDropOut(int nBlocksDone);

    bool FaultFires(CSimFault::EKind eKind, int nBlock, bool bFirstOfBlock);
    bool IsSilent();
    void ArmFaults(const std::vector<CSimFault>& faults);
    template <typename Change> void Publish(Change change);

    CSimOptions m_Options;
    CRunProfile m_Profile;
    CPtyLine m_Line;
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bHangUpRequested{false};
    int m_WakePipe[2] = {-1, -1};
    Clock::time_point m_tStart{};

    // Read buffer of the thread.
    std::uint8_t m_Input[256] = {};
    std::size_t m_nInputPos = 0;
    std::size_t m_nInputCount = 0;
    Clock::time_point m_tLastInput{};
    int m_nFrame = 0;
    bool m_bHasFirmware = true;

    std::mutex m_FaultMutex;
    std::vector<CArmedFault> m_Faults;
    bool m_bDroppedOut = false;
    std::optional<Clock::time_point> m_tHangUpAt;

    mutable std::mutex m_StatusMutex;
    mutable std::condition_variable m_StatusChanged;
    CSimStatus m_Status;
    std::vector<std::uint8_t> m_FlashedImage;
    CSimSetupBlock m_SetupBlock;
};
