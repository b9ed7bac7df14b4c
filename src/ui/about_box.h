// CAboutBox: the Help menu's box with the icon, the version and the home-page link.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>

namespace tintora {

class UiServices;

// Paints the icon, "ティントラ!! ver.<version>", "by", the author's name and the link picture.
// While the mouse is over the link picture it grows by two pixels on every side and the cursor
// turns into the up arrow; a click on it opens the home page and leaves the box open.
class CAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit CAboutBox(UiServices& services, QWidget* parent = nullptr);

    bool IsHovering() const { return m_hovering; }
    // Where the link picture is drawn now.
    QRect CurrentLinkRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void PlaceControls();
    void SetHovering(bool hovering);

    UiServices& m_services;
    QPixmap m_icon;
    QImage m_namePicture;
    QImage m_linkPicture;
    bool m_hovering = false;
};

}  // namespace tintora
