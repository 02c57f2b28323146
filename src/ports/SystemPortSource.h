#pragma once
#include "ports/PortSource.h"

// The serial devices that the operating system reports (USB adapters, built-in UARTs).
class CSystemPortSource : public IPortSource
{
public:
    std::vector<CPortEntry> Discover() override;
};
