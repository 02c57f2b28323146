#pragma once
#include "document/CurveData.h"

#include <ostream>

// Writes every sample of a recording as CSV: the decoder's columns plus the marker columns,
// under their header line. Returns false when the stream failed.
bool WriteCurveCsv(std::ostream& out, const CCurveData& data);
