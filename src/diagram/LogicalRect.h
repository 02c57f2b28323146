#pragma once

// A rectangle in the diagram's logical units (0.1 mm, y growing upward): bottom < top for
// anything visible, since heights are negative.
struct SLogicalRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; } // negative
    bool operator==(const SLogicalRect&) const = default;
};
