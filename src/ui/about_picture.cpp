// Loading and placing the about box's pictures.
#include "ui/about_picture.h"

namespace tintora {

// Loads a picture with its background recoloured, and supplies the hit test and the drawing
// rectangle, both measured from kLinkPictureAt.
QImage LoadAboutPicture(const QString& fileName, const QColor& background) {
    QImage picture(fileName);
    if (picture.format() == QImage::Format_Indexed8 && picture.colorCount() > 0) {
        picture.setColor(0, background.rgb());
    }
    return picture;
}

bool IsOnLinkPicture(const QPoint& point, const QSize& pictureSize) {
    // The ungrown area is tested even while the picture is drawn larger; a width of 10 accepts x
    // from 94 to 104.
    return point.x() >= kLinkPictureAt.x() &&
           point.x() <= kLinkPictureAt.x() + pictureSize.width() &&
           point.y() >= kLinkPictureAt.y() &&
           point.y() <= kLinkPictureAt.y() + pictureSize.height();
}

QRect LinkPictureRect(const QSize& pictureSize, bool hovering) {
    const QRect place(kLinkPictureAt, pictureSize);
    if (!hovering)
        return place;
    return place.adjusted(-kLinkHoverGrowth, -kLinkHoverGrowth, kLinkHoverGrowth, kLinkHoverGrowth);
}

}  // namespace tintora
