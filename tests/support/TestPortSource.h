#pragma once
#include "ports/PortSource.h"

#include <vector>

// Discovery whose devices the test sets; left empty it stands for a machine without hardware
// (only the built-in simulated ECU and devices given on the command line remain).
class CTestPortSource : public IPortSource
{
public:
    std::vector<CPortEntry> m_Devices;
    std::vector<CPortEntry> Discover() override { return m_Devices; }
};
