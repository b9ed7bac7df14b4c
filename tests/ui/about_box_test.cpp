// The about box: its pictures, the link picture under the mouse, the click, Escape.
#include "ui/about_box.h"

#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QtEndian>

#include "support/ui_test_support.h"
#include "ui/about_picture.h"

using namespace tintora;

namespace {

// Drives a CAboutBox with synthetic mouse and key events, then checks what they changed: hover
// state, cursor, link rectangle, the URLs passed to its services, visibility and dialog result.
// Mouse events are sent synchronously, so a check can follow at once; a move carries no button,
// other types carry the left one. The picture files are tested apart from the box, first as raw
// bytes and then as loaded images. Where a box is built, its RecordingServices is declared first
// and so outlives it.
void SendMouse(CAboutBox& box, QEvent::Type type, const QPoint& at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, box.mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &event);
}

// Checks no bounds: four bytes must follow the offset. The conversion reads from unaligned
// addresses such as 34 and 46, and gives the same value on hosts of either byte order.
quint32 Field32(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

}  // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void BitmapsAre256ColourPicturesOfTheirSize_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("imageSize");
        // Rows are padded to a multiple of four bytes: 227 pixels take 228, and 228 * 34 = 7752.
        // The name picture needs no padding: 144 * 47 = 6768.
        QTest::newRow("link") << ":/images/link.bmp" << 227 << 34 << 7752;
        QTest::newRow("name") << ":/images/name.bmp" << 144 << 47 << 6768;
    }
    void BitmapsAre256ColourPicturesOfTheirSize() {
        QFETCH(QString, resource);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, imageSize);
        const QByteArray bytes = ReadBytes(resource);
        // Must come before the reads at fixed offsets: an empty array fails here and ends the test
        // before they are reached.
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16{8});  // bits per pixel
        QCOMPARE(Field32(bytes, 34), quint32(imageSize));
        QCOMPARE(Field32(bytes, 46), quint32{256});  // colours used
        // File header, info header and 256 palette entries of four bytes come before the pixels,
        // so link.bmp has 1078 + 7752 = 8830 bytes.
        QCOMPARE(bytes.size(), 14 + 40 + 256 * 4 + imageSize);

        const QImage picture = LoadAboutPicture(resource, QColor(1, 2, 3));
        QCOMPARE(picture.size(), QSize(width, height));
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        QCOMPARE(picture.color(0), QColor(1, 2, 3).rgb());
        QCOMPARE(picture.pixelIndex(0, 0), 0);  // the corner is background
    }

    void LinkPictureIncludesItsRightAndBottomEdges_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("onLink");
        QTest::newRow("top left") << QPoint(94, 54) << true;
        QTest::newRow("middle") << QPoint(200, 70) << true;
        // The picture's last pixel column is 94 + 227 - 1 = 320, yet 321 still counts as on the
        // link. Likewise 54 + 34 = 88 is inside, and 322 and 89 are the first values outside.
        QTest::newRow("right edge") << QPoint(321, 60) << true;
        QTest::newRow("bottom edge") << QPoint(100, 88) << true;
        QTest::newRow("left of it") << QPoint(93, 60) << false;
        QTest::newRow("right of it") << QPoint(322, 60) << false;
        QTest::newRow("above") << QPoint(100, 53) << false;
        QTest::newRow("below") << QPoint(100, 89) << false;
    }
    void LinkPictureIncludesItsRightAndBottomEdges() {
        QFETCH(QPoint, point);
        QFETCH(bool, onLink);
        QCOMPARE(IsOnLinkPicture(point, QSize(227, 34)), onLink);
    }

    void HoveringGrowsTheLinkAndShowsTheUpArrow() {
        RecordingServices services;
        CAboutBox box(services);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowTitle(), QStringLiteral("about"));
        QCOMPARE(box.CurrentLinkRect(), QRect(94, 54, 227, 34));

        SendMouse(box, QEvent::MouseMove, QPoint(321, 88));
        QVERIFY(box.IsHovering());
        // Two pixels are added on each side: 94 - 2 = 92, 54 - 2 = 52, 227 + 4 = 231 and 34 + 4 =
        // 38.
        QCOMPARE(box.CurrentLinkRect(), QRect(92, 52, 231, 38));
        QCOMPARE(box.cursor().shape(), Qt::UpArrowCursor);

        SendMouse(box, QEvent::MouseMove, QPoint(20, 80));
        QVERIFY(!box.IsHovering());
        QCOMPARE(box.CurrentLinkRect(), QRect(94, 54, 227, 34));
        QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);

        // Hovers again first, as the move before ended it; otherwise the leave event would have
        // nothing to undo.
        SendMouse(box, QEvent::MouseMove, QPoint(150, 70));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&box, &leave);
        QVERIFY(!box.IsHovering());
        QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);
    }

    void ClickOnTheLinkOpensTheHomePageAndKeepsTheBox() {
        RecordingServices services;
        CAboutBox box(services);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        SendMouse(box, QEvent::MouseMove, QPoint(20, 80));
        SendMouse(box, QEvent::MouseButtonPress, QPoint(20, 80));
        QVERIFY(services.openedUrls.isEmpty());

        SendMouse(box, QEvent::MouseMove, QPoint(150, 70));
        SendMouse(box, QEvent::MouseButtonPress, QPoint(150, 70));
        // Comparing the whole list also proves that the page was opened just once, and on the
        // press, as no release is sent.
        QCOMPARE(services.openedUrls, QList<QUrl>{QUrl("https://tintora.example/")});
        QVERIFY(box.isVisible());
    }

    void EverythingPaintedFitsTheBox() {
        RecordingServices services;
        CAboutBox box(services);
        // The box is not shown here, so this is the size its constructor gave it.
        const QRect inside(QPoint(0, 0), box.size());
        QVERIFY(inside.contains(QRect(kNamePictureAt, QSize(144, 47))));
        QVERIFY(inside.contains(LinkPictureRect(QSize(227, 34), true)));
        for (const QWidget* child : box.findChildren<QWidget*>()) {
            QVERIFY(inside.contains(child->geometry()));
            QVERIFY(!child->geometry().intersects(LinkPictureRect(QSize(227, 34), true)));
        }
    }

    void EscapeClosesTheBox() {
        RecordingServices services;
        CAboutBox box(services);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(!box.isVisible());
        // A box closed by accept() would be just as invisible; the result tells the two apart.
        QCOMPARE(box.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
