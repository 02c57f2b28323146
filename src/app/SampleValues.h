#pragma once
#include "link/EcuPacket.h"

#include <QString>

#include <array>

// The texts of the status bar's sample panes: time, EGT, speed, throttle, voltage, sample count.
using CSampleValueTexts = std::array<QString, 6>;

// With `bShowValues` clear only the sample count is shown; the value panes are empty.
CSampleValueTexts FormatSampleValues(const CEcuPacket& sample, long long nSamples,
                                     bool bShowValues);
