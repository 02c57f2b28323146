#pragma once
#include "link/EcuPacket.h"

#include <string>

// Receives a copy of every decoded sample while a recording runs (the recording view, or the
// command-line recorder). Called on the link thread with the link mutex held.
class IRecordingSink
{
public:
    virtual ~IRecordingSink() = default;
    virtual void AppendSample(const CEcuPacket& sample) = 0;
};

// What the link asks of its owner. All calls come from the link thread.
class ILinkHost
{
public:
    virtual ~ILinkHost() = default;
    // Device path of the selected device; empty when none is selected or it is absent.
    virtual std::string GetSelectedPortName() = 0;
    // The recording sink, or nullptr when no recording runs. Called with the link mutex held.
    virtual IRecordingSink* FindRecordingView() = 0;
    // Shows a link failure to the user (once per failure); must not block the link thread.
    virtual void ReportLinkError(const std::string& text) = 0;
};
