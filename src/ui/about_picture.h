// The about box's pictures and where they go: plain image and rectangle arithmetic.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace tintora {

inline constexpr QPoint kNamePictureAt(280, 1);
inline constexpr QPoint kLinkPictureAt(94, 54);
// How far the link picture grows on every side while the mouse is over it.
inline constexpr int kLinkHoverGrowth = 2;

// A 256-colour bitmap with its colour entry 0, the background, replaced by background, so the
// picture sits on the box's own face colour. A null image when the file cannot be read.
QImage LoadAboutPicture(const QString& fileName, const QColor& background);

// Whether point lies on the link picture of pictureSize; its right and bottom edges count.
bool IsOnLinkPicture(const QPoint& point, const QSize& pictureSize);

// Where the link picture is drawn: at its place, or grown on every side while hovering.
QRect LinkPictureRect(const QSize& pictureSize, bool hovering);

}  // namespace tintora
