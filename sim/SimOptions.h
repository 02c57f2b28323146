#pragma once
#include <functional>
#include <string>
#include <vector>

struct CSimFrameValues;

// One injected fault. Echo and acknowledgement faults hit a block transfer (flash blocks, setup
// blocks; the setup checksum is block 16) at block m_nBlock, or the first matching byte of any
// kind when m_nBlock is negative. Each fault fires m_nCount times (0: every time).
struct CSimFault
{
    enum class EKind {
        LostEcho,         // an echo is not sent
        WrongEcho,        // an echo comes back altered
        WrongAck,         // a block is acknowledged with NAK instead of ACK
        MissingAck,       // a block is not acknowledged
        Silence,          // nothing is sent or answered while the fault is set
        BadSetupChecksum, // a setup read ends with a wrong checksum
        DropOut,          // the ECU stops answering after m_nBlock blocks of a transfer (or at once)
        HangUp            // the device vanishes m_nAfterMs after Start (or SetFaults)
    };

    EKind m_eKind = EKind::LostEcho;
    int m_nBlock = -1;
    int m_nCount = 1;
    int m_nAfterMs = 0;
};

enum class ESimProfile {
    Run,   // a realistic run, looping: start, idle, throttle steps, cool-down
    Script // a short fixed cycle of known frames, for tests
};

struct CSimOptions
{
    int m_nBrand = 1;   // 1..4 as in the brand table; 0 answers the version query unrecognisably
    ESimProfile m_eProfile = ESimProfile::Run;
    bool m_bPacing = true;   // send at the line's baud rate; off lets long exchanges run fast
    bool m_bFirmware = true; // false: starts without valid firmware, waiting for an image
    std::vector<CSimFault> m_Faults;
    // Called on the sim's thread after each display frame has been queued.
    std::function<void(const CSimFrameValues&)> m_OnFrame;
};

// Parses "kind[:key=value,...]", e.g. "lost-echo:block=500,count=2", "hang-up:after=3000",
// "drop-out:block=10". Kinds: lost-echo, wrong-echo, wrong-ack, missing-ack, silence,
// bad-checksum, drop-out, hang-up. Returns false with a message for anything else.
bool ParseSimFault(const std::string& strSpec, CSimFault& fault, std::string& strError);

// Kind names in the form ParseSimFault takes, for help texts.
std::string SimFaultKindNames();

bool ParseSimProfile(const std::string& strName, ESimProfile& eProfile);
