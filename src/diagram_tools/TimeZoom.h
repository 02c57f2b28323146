#pragma once

// A time axis range in whole seconds, as the axes keep it.
struct STimeRange {
    int nMin = 0;
    int nMax = 0;
    bool operator==(const STimeRange&) const = default;
};

// The time range after `dSteps` zoom steps (1.25 times each; positive zooms in, negative out)
// around `dCursorSeconds`, which stays at its place in the plot. The result lies inside `full`
// (the document's own range) and spans at least kMinZoomSeconds. Returns false when it would
// show all of `full` again: the zoom ends.
constexpr int kMinZoomSeconds = 5;
bool ZoomTimeRange(const STimeRange& shown, double dCursorSeconds, double dSteps,
                   const STimeRange& full, STimeRange& zoomed);
