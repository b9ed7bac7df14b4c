// Dialog units and the proportional re-layout of the form: plain arithmetic on rectangles.
#pragma once

#include <QRect>
#include <QSize>
#include <span>

class QFont;

namespace tintora {

// One horizontal dialog unit is x / 4 pixels, one vertical unit y / 8 pixels.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

// The base units of a dialog that uses font: half the rounded-up average width of the Latin
// letters, and the font's line height.
DialogBaseUnits MeasureDialogBaseUnits(const QFont& font);

// Pixels of a rectangle given in dialog units, each corner rounded to the nearest pixel.
QRect DialogUnitsToPixels(const QRect& dialogUnits, DialogBaseUnits base);
QSize DialogUnitsToPixels(const QSize& dialogUnits, DialogBaseUnits base);

// Where a control recorded at anchor, in a view of recordedSize, goes in a view of
// currentSize: x and width scale with the widths, y and height with the heights, each value
// truncated toward zero on its own.
QRect ScaleAnchor(const QRect& anchor, const QSize& recordedSize, const QSize& currentSize);

// The smallest view of which ScaleAnchor makes each control, recorded at anchors[i] in a view
// of recordedSize, at least minimums[i] in size.
QSize SmallestViewSize(std::span<const QRect> anchors, std::span<const QSize> minimums,
                       const QSize& recordedSize);

}  // namespace tintora
