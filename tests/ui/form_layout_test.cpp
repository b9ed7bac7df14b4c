// Dialog units and the proportional re-layout, as plain arithmetic.
#include "ui/form_layout.h"

#include <QFont>
#include <QTest>

#include "ui/ui_texts.h"

using namespace tintora;

// Checks the form's geometry functions with tables of worked numbers: dialog units to pixels, a
// recorded anchor scaled to the current view, and the smallest view in which scaled controls reach
// their minimums. The last works against the second, so its test feeds each result back into
// ScaleAnchor. Several slots bear the name of the function they test and hide it inside the class,
// which is why those calls need the tintora:: prefix.
class FormLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void DialogUnitsToPixels_data() {
        QTest::addColumn<QRect>("dialogUnits");
        QTest::addColumn<int>("baseX");
        QTest::addColumn<int>("baseY");
        QTest::addColumn<QRect>("pixels");
        // Horizontal values are multiplied by baseX / 4 and vertical ones by baseY / 8: 4 * 6 / 4
        // = 6 and 8 * 12 / 8 = 12.
        QTest::newRow("whole units") << QRect(4, 8, 8, 16) << 6 << 12 << QRect(6, 12, 12, 24);
        // Halves round up: 13 * 6 / 4 = 19.5 gives 20, and 15 * 12 / 8 = 22.5 gives 23.
        QTest::newRow("source box")
            << QRect(13, 15, 326, 180) << 6 << 12 << QRect(20, 23, 489, 270);
        // The size is the distance between rounded corners. Left is 2.5, so 3, and right is 8 * 5
        // / 4 = 10, which leaves a width of 7; converting the width alone would give 7.5 and so 8.
        QTest::newRow("corners rounded") << QRect(2, 4, 6, 12) << 5 << 13 << QRect(3, 7, 7, 19);
        QTest::newRow("origin") << QRect(0, 0, 0, 0) << 7 << 14 << QRect(0, 0, 0, 0);
    }
    void DialogUnitsToPixels() {
        QFETCH(QRect, dialogUnits);
        QFETCH(int, baseX);
        QFETCH(int, baseY);
        QFETCH(QRect, pixels);
        QCOMPARE(tintora::DialogUnitsToPixels(dialogUnits, {baseX, baseY}), pixels);
    }

    void ScaleAnchor_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("current");
        QTest::addColumn<QRect>("expected");
        // Recorded in a view of 600 x 400.
        QTest::newRow("same size")
            << QRect(20, 23, 489, 270) << QSize(600, 400) << QRect(20, 23, 489, 270);
        QTest::newRow("twice as wide")
            << QRect(20, 23, 489, 270) << QSize(1200, 400) << QRect(40, 23, 978, 270);
        QTest::newRow("twice as high")
            << QRect(20, 23, 489, 270) << QSize(600, 800) << QRect(20, 46, 489, 540);
        // 7 * 500 / 400 = 8.75 becomes 8, where rounding would give 9.
        QTest::newRow("each value truncated")
            << QRect(7, 7, 7, 7) << QSize(700, 500) << QRect(8, 8, 8, 8);
        QTest::newRow("shrunk, truncated")
            << QRect(5, 5, 5, 5) << QSize(500, 300) << QRect(4, 3, 4, 3);
    }
    void ScaleAnchor() {
        QFETCH(QRect, anchor);
        QFETCH(QSize, current);
        QFETCH(QRect, expected);
        QCOMPARE(tintora::ScaleAnchor(anchor, QSize(600, 400), current), expected);
    }

    // Recorded in a view of 700 x 500; each control's scaled size must reach its minimum.
    void SmallestViewSize_data() {
        QTest::addColumn<QList<QRect>>("anchors");
        QTest::addColumn<QList<QSize>>("minimums");
        QTest::addColumn<QSize>("smallest");
        QTest::newRow("half the anchor") << QList<QRect>{QRect(10, 10, 100, 50)}
                                         << QList<QSize>{QSize(50, 25)} << QSize(350, 250);
        QTest::newRow("the anchor itself") << QList<QRect>{QRect(10, 10, 100, 50)}
                                           << QList<QSize>{QSize(100, 50)} << QSize(700, 500);
        // In whole numbers 50 * 406 / 700 is exactly 29, so 406 would do. In floating point the
        // ratio 0.58 is inexact and the product can fall just below 29, which truncates to 28;
        // hence 407, and 291 for the height.
        QTest::newRow("a pixel more where the truncated product falls short")
            << QList<QRect>{QRect(0, 0, 50, 50)} << QList<QSize>{QSize(29, 29)} << QSize(407, 291);
        // The first control sets the width, 80 * 700 / 100 = 560, and the second the height, 20 *
        // 500 / 20 = 500.
        QTest::newRow("each extent from the control that needs most")
            << QList<QRect>{QRect(0, 0, 100, 100), QRect(0, 0, 50, 20)}
            << QList<QSize>{QSize(80, 10), QSize(10, 20)} << QSize(560, 500);
        QTest::newRow("no minimum, or no extent")
            << QList<QRect>{QRect(0, 0, 100, 0)} << QList<QSize>{QSize(0, 30)} << QSize(0, 0);
    }
    void SmallestViewSize() {
        QFETCH(QList<QRect>, anchors);
        QFETCH(QList<QSize>, minimums);
        QFETCH(QSize, smallest);
        const QSize recorded(700, 500);
        QCOMPARE(tintora::SmallestViewSize(anchors, minimums, recorded), smallest);
        for (qsizetype i = 0; i < anchors.size(); ++i) {
            const QSize scaled = tintora::ScaleAnchor(anchors[i], recorded, smallest).size();
            // An extent of zero stays zero at any scale and can never reach a minimum, so it is
            // exempt.
            QVERIFY(scaled.width() >= minimums[i].width() || anchors[i].width() == 0);
            QVERIFY(scaled.height() >= minimums[i].height() || anchors[i].height() == 0);
        }
    }

    // A recorded size of zero offers nothing to divide by, so the anchor must come back unchanged.
    void ScaleAnchorKeepsAnchorForEmptyRecordedView() {
        QCOMPARE(tintora::ScaleAnchor(QRect(1, 2, 3, 4), QSize(0, 0), QSize(800, 600)),
                 QRect(1, 2, 3, 4));
    }

    void FormFontGivesPlausibleBaseUnits() {
        // The units depend on the fonts installed, so only a range is checked, and a failure
        // prints the measured value.
        const DialogBaseUnits base = MeasureDialogBaseUnits(FormFont());
        QVERIFY2(base.x >= 4 && base.x <= 10, qPrintable(QString::number(base.x)));
        QVERIFY2(base.y >= 10 && base.y <= 20, qPrintable(QString::number(base.y)));
    }
};

QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
