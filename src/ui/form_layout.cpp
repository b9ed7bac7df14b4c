// Dialog-unit conversion and proportional scaling.
#include "ui/form_layout.h"

#include <QFont>
#include <QFontMetrics>
#include <cmath>

namespace tintora {
namespace {

constexpr char kLatinLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

int ToPixels(int dialogUnits, int base, int unitsPerBase) {
    return static_cast<int>(std::lround(static_cast<double>(dialogUnits) * base / unitsPerBase));
}

int Scaled(int value, double factor) {
    return static_cast<int>(std::trunc(value * factor));
}

// The smallest extent of the view at which an anchor extent, scaled and truncated, reaches
// minimum. The quotient is exact; the truncation of the product may still ask for one more.
int SmallestExtent(int anchor, int minimum, int recorded) {
    if (anchor <= 0 || minimum <= 0)
        return 0;
    auto extent = static_cast<int>(std::ceil(static_cast<double>(minimum) * recorded / anchor));
    while (Scaled(anchor, static_cast<double>(extent) / recorded) < minimum)
        ++extent;
    return extent;
}

}  // namespace

DialogBaseUnits MeasureDialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QString::fromLatin1(kLatinLetters));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

// The corners are converted, not the extents, so that controls which meet in dialog units
// meet in pixels too.
QRect DialogUnitsToPixels(const QRect& dialogUnits, DialogBaseUnits base) {
    const QPoint topLeft(ToPixels(dialogUnits.x(), base.x, 4),
                         ToPixels(dialogUnits.y(), base.y, 8));
    const QPoint bottomRight(ToPixels(dialogUnits.x() + dialogUnits.width(), base.x, 4),
                             ToPixels(dialogUnits.y() + dialogUnits.height(), base.y, 8));
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

QSize DialogUnitsToPixels(const QSize& dialogUnits, DialogBaseUnits base) {
    return DialogUnitsToPixels(QRect(QPoint(0, 0), dialogUnits), base).size();
}

QRect ScaleAnchor(const QRect& anchor, const QSize& recordedSize, const QSize& currentSize) {
    if (recordedSize.isEmpty())
        return anchor;
    const double sx = static_cast<double>(currentSize.width()) / recordedSize.width();
    const double sy = static_cast<double>(currentSize.height()) / recordedSize.height();
    return {Scaled(anchor.x(), sx), Scaled(anchor.y(), sy), Scaled(anchor.width(), sx),
            Scaled(anchor.height(), sy)};
}

QSize SmallestViewSize(std::span<const QRect> anchors, std::span<const QSize> minimums,
                       const QSize& recordedSize) {
    QSize smallest(0, 0);
    for (size_t i = 0; i < anchors.size() && i < minimums.size(); ++i) {
        smallest = smallest.expandedTo(QSize(
            SmallestExtent(anchors[i].width(), minimums[i].width(), recordedSize.width()),
            SmallestExtent(anchors[i].height(), minimums[i].height(), recordedSize.height())));
    }
    return smallest;
}

}  // namespace tintora
