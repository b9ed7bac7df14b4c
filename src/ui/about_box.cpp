// The about box: painting, hovering and the link.
#include "ui/about_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "html/fragment_writer.h"
#include "ui/about_picture.h"
#include "ui/form_layout.h"
#include "ui/ui_services.h"
#include "ui/ui_texts.h"
#include "version.h"

namespace tintora {
namespace {

// Paints the icon, texts and pictures of the dialog directly and leaves only the OK button to a
// child widget. The constructor loads the pictures and sets the font before the layout is
// computed, because both determine the size. Pointer movement feeds one hover flag, which decides
// where the link picture is drawn, which cursor shows and whether a left press opens the home
// page.
constexpr QSize kBoxDialogSize(258, 63);
constexpr QRect kOkButtonDialogUnits(197, 39, 50, 14);
constexpr QPoint kIconAt(20, 20);
constexpr QPoint kVersionAt(60, 26);
constexpr QPoint kByAt(260, 26);
constexpr int kMargin = 8;

}  // namespace

CAboutBox::CAboutBox(UiServices& services, QWidget* parent)
    : QDialog(parent),
      m_services(services),
      m_icon(QStringLiteral(":/images/icon.png")),
      m_namePicture(
          LoadAboutPicture(QStringLiteral(":/images/name.bmp"), palette().color(QPalette::Button))),
      m_linkPicture(LoadAboutPicture(QStringLiteral(":/images/link.bmp"),
                                     palette().color(QPalette::Button))) {
    // A fixed modal frame: caption and close box, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("about"));
    setWindowIcon(QIcon(m_icon));
    setFont(FormFont());
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    // Must follow setFont, since the dialog units are measured from font().
    PlaceControls();
}

// The box has the template's size in dialog units, widened where the form font is too narrow
// for the pictures, and the OK button keeps clear of the link picture.
void CAboutBox::PlaceControls() {
    const DialogBaseUnits base = MeasureDialogBaseUnits(font());
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QRect button = DialogUnitsToPixels(kOkButtonDialogUnits, base);
    const QRect link = LinkPictureRect(m_linkPicture.size(), true);
    // Moves the button only to the right: with link.right() at 300, a left edge of 290 becomes
    // 308, while one at 320 stays.
    button.moveLeft(std::max(button.left(), link.right() + kMargin));
    ok->setGeometry(button);

    const QRect painted = link.united(QRect(kNamePictureAt, m_namePicture.size())).united(button);
    // QRect::right() is the last column inside the rectangle, hence the + 1: a right edge of 299
    // needs a width of 299 + 1 + 8 = 308.
    const QSize content(painted.right() + 1 + kMargin, painted.bottom() + 1 + kMargin);
    // expandedTo takes the larger width and the larger height separately, so the box may grow in
    // one direction only.
    setFixedSize(DialogUnitsToPixels(kBoxDialogSize, base).expandedTo(content));
}

QRect CAboutBox::CurrentLinkRect() const {
    return LinkPictureRect(m_linkPicture.size(), m_hovering);
}

void CAboutBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(kIconAt, m_icon);
    const int ascent = painter.fontMetrics().ascent();
    // drawText expects the baseline, so adding the ascent makes kVersionAt the top of the text.
    painter.drawText(kVersionAt + QPoint(0, ascent),
                     UiText("Tintora!! ver.") + QString::fromUtf8(kVersion));
    painter.drawText(kByAt + QPoint(0, ascent), UiText("by"));
    painter.drawImage(QRect(kNamePictureAt, m_namePicture.size()), m_namePicture);
    painter.drawImage(CurrentLinkRect(), m_linkPicture);
}

void CAboutBox::mouseMoveEvent(QMouseEvent* event) {
    SetHovering(IsOnLinkPicture(event->position().toPoint(), m_linkPicture.size()));
    QDialog::mouseMoveEvent(event);
}

void CAboutBox::mousePressEvent(QMouseEvent* event) {
    // Relies on the flag left by the latest move or leave event; the press position itself is not
    // tested.
    if (event->button() == Qt::LeftButton && m_hovering)
        m_services.OpenUrl(QUrl(QString::fromUtf8(kHomePageAddress)), {});
    QDialog::mousePressEvent(event);
}

void CAboutBox::leaveEvent(QEvent* event) {
    // No further move event arrives once the pointer is outside, so the flag has to be cleared
    // here.
    SetHovering(false);
    QDialog::leaveEvent(event);
}

void CAboutBox::SetHovering(bool hovering) {
    // Moves that do not change the state cause no repaint.
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    // update() only schedules painting; paintEvent later reads the flag already stored above.
    update(LinkPictureRect(m_linkPicture.size(), true));
    setCursor(hovering ? Qt::UpArrowCursor : Qt::ArrowCursor);
}

}  // namespace tintora
