#pragma once
#include "ports/PortEntry.h"

#include <vector>

// Where a port-list rebuild gets its devices from, in discovery order.
class IPortSource
{
public:
    virtual ~IPortSource() = default;
    virtual std::vector<CPortEntry> Discover() = 0;
};
