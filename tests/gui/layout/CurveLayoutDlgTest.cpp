/*
 * Tests the curve-layout dialog and its colour and thickness combo boxes, both as widgets and
 * through RunCurveLayoutDlg, which edits the caller's arrays and calls a callback on change.
 * RenderItem paints a single list item through the combo's own delegate onto a magenta image, so
 * unpainted pixels stand out, and SampleRows finds the rows of the line sample that are fully
 * covered by a colour. The tests check the values shown at start, the replacement of values
 * missing from the lists, that cancelling leaves the arrays untouched, and the pixel layout of
 * swatches and line samples, including the redraw when the partner colour changes.
 */
#include "layout/ColorComboBox.h"
#include "layout/CurveLayoutDlg.h"
#include "layout/CurveStyles.h"
#include "layout/ThicknessComboBox.h"
#include "tests/support/WhenModal.h"

#include <QAbstractItemDelegate>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

// The defaults: EGT red, RPM blue, throttle black, voltage green.
const CCurveLayoutDlg::SColors kDefaultColors{0x0000FF, 0xFF0000, 0x000000, 0x008000};
// 0.3 pt for each of the four curves.
const CCurveLayoutDlg::SThicknesses kDefaultThicknesses{0.3f, 0.3f, 0.3f, 0.3f};

// Image width for a rendered item; the height comes from the combo class.
constexpr int kItemWidth = 160;

// Item `nIndex` of `list` as its popup draws it, on a 96 dpi image.
QImage RenderItem(CStyleComboBox& list, int nIndex, bool bSelected)
{
    // Filled with magenta so any pixel the delegate leaves unpainted keeps that colour.
    QImage image(kItemWidth, CStyleComboBox::kItemHeight, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // A hand-built option: always enabled, selected only on request.
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled;
    if (bSelected)
        option.state |= QStyle::State_Selected;
    // Uses the combo's own delegate, the same one its popup draws with.
    list.itemDelegate()->paint(&painter, option, list.model()->index(nIndex, 0));
    return image;
}

// The rows of the line sample (x = 5 .. 34) that carry `color`.
QList<int> SampleRows(const QImage& image, const QColor& color)
{
    // A row counts only if all 30 pixels from x = 5 to 34 equal the colour exactly.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        bool bAll = true;
        for (int x = 5; x < 35; ++x)
            bAll = bAll && image.pixelColor(x, y) == color;
        if (bAll)
            rows << y;
    }
    return rows;
}

} // namespace

class CCurveLayoutDlgTest : public QObject
{
    Q_OBJECT
private slots:
    void startsFromTheCurrentLayout();
    void unknownValuesShowAndStoreTheFirstEntries();
    void cancelChangesNothing();
    void colorItemShowsSwatchAndSelectionFrame();
    void thicknessSamplesTakeThePartnerColour();
    void colourChangeRedrawsThePartnerAtOnce();
};

void CCurveLayoutDlgTest::startsFromTheCurrentLayout()
{
    CCurveLayoutDlg::SThicknesses thicknesses = kDefaultThicknesses;
    // A value that is in the list is shown as is: 2.5 appears as "2.5 pt".
    thicknesses[2] = 2.5f;
    CCurveLayoutDlg dlg(kDefaultColors, thicknesses);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Curve layout (for all curve files)"));
    const char* const colorNames[] = {"Red", "Blue", "Black", "Green"};
    for (int i = 0; i < CCurveLayoutDlg::kCurveCount; ++i) {
        QCOMPARE(dlg.ColorList(i)->currentText(), QString::fromLatin1(colorNames[i]));
        QCOMPARE(dlg.ColorList(i)->count(), kCurveColorCount);
        QCOMPARE(dlg.ThicknessList(i)->count(), kPenThicknessCount);
    }
    QCOMPARE(dlg.ThicknessList(2)->currentText(), QStringLiteral("2.5 pt"));
    QCOMPARE(dlg.ThicknessList(1)->currentText(), QStringLiteral("0.3 pt"));
}

void CCurveLayoutDlgTest::unknownValuesShowAndStoreTheFirstEntries()
{
    CCurveLayoutDlg::SColors colors = kDefaultColors;
    CCurveLayoutDlg::SThicknesses thicknesses = kDefaultThicknesses;
    // 0x123456 is not in the colour list and 0.7 is not in the thickness list; 3.0 is in the list.
    colors[3] = 0x123456; // edited by hand
    thicknesses[0] = 0.7f;
    thicknesses[1] = 3.0f;
    int nChanged = 0;
    // Set up before RunCurveLayoutDlg shows the dialog modally; the checks and the accept run from
    // inside it.
    WhenModal<CCurveLayoutDlg>([](CCurveLayoutDlg* pDlg) {
        QCOMPARE(pDlg->ColorList(3)->currentText(), QStringLiteral("Blue"));
        QCOMPARE(pDlg->ThicknessList(0)->currentText(), QStringLiteral("0.3 pt"));
        pDlg->accept();
    });
    QVERIFY(RunCurveLayoutDlg(colors, thicknesses, nullptr, [&nChanged] { ++nChanged; }));
    QCOMPARE(nChanged, 1);
    // Colour 3 became the first entry, "Blue", stored as 0xFF0000, and thickness 0 became 0.3.
    // Curve 1 keeps 3.0 because that value is listed. This also shows that these values keep red
    // in the low byte.
    const CCurveLayoutDlg::SColors expectedColors{0x0000FF, 0xFF0000, 0x000000, 0xFF0000};
    const CCurveLayoutDlg::SThicknesses expectedThicknesses{0.3f, 3.0f, 0.3f, 0.3f};
    QCOMPARE(colors, expectedColors);
    QCOMPARE(thicknesses, expectedThicknesses);
}

void CCurveLayoutDlgTest::cancelChangesNothing()
{
    CCurveLayoutDlg::SColors colors = kDefaultColors;
    colors[1] = 0x123456;
    CCurveLayoutDlg::SThicknesses thicknesses = kDefaultThicknesses;
    thicknesses[1] = 0.7f;
    const auto colorsBefore = colors;
    const auto thicknessesBefore = thicknesses;
    bool bChanged = false;
    // The selections change inside the dialog but are rejected, so the arrays keep even the
    // unknown values and the callback never runs.
    WhenModal<CCurveLayoutDlg>([](CCurveLayoutDlg* pDlg) {
        pDlg->ColorList(0)->setCurrentIndex(14);
        pDlg->ThicknessList(0)->setCurrentIndex(5);
        pDlg->reject();
    });
    QVERIFY(!RunCurveLayoutDlg(colors, thicknesses, nullptr, [&bChanged] { bChanged = true; }));
    QVERIFY(!bChanged);
    QCOMPARE(colors, colorsBefore);
    QCOMPARE(thicknesses, thicknessesBefore);
}

void CCurveLayoutDlgTest::colorItemShowsSwatchAndSelectionFrame()
{
    CCurveLayoutDlg dlg(kDefaultColors, kDefaultThicknesses);
    CColorComboBox& list = *dlg.ColorList(0);
    // Item 14 is yellow.
    const QImage plain = RenderItem(list, 14, false);
    const QColor yellow(255, 255, 0);
    // The checked pixels put the swatch at x = 13..26, y = 1..14.
    QCOMPARE(plain.pixelColor(13, 1), yellow);
    QCOMPARE(plain.pixelColor(26, 14), yellow);
    QVERIFY(plain.pixelColor(12, 1) != yellow);
    QVERIFY(plain.pixelColor(27, 14) != yellow);
    QVERIFY(plain.pixelColor(13, 15) != yellow);
    const QColor base = list.palette().color(QPalette::Base);
    // An unselected item fills its background with the palette's Base colour.
    QCOMPARE(plain.pixelColor(0, 0), base);

    const QImage selected = RenderItem(list, 14, true);
    const QColor highlight = list.palette().color(QPalette::Highlight);
    // Selected, the highlight reaches both corners of the item rectangle.
    QCOMPARE(selected.pixelColor(0, 0), highlight);
    QCOMPARE(selected.pixelColor(kItemWidth - 1, CStyleComboBox::kItemHeight - 1), highlight);
}

void CCurveLayoutDlgTest::thicknessSamplesTakeThePartnerColour()
{
    CCurveLayoutDlg dlg(kDefaultColors, kDefaultThicknesses);
    CThicknessComboBox& list = *dlg.ThicknessList(0); // partner shows red
    const QColor red(255, 0, 0);
    // At 96 dpi the six samples are 1, 1, 2, 2, 3 and 4 pixels high, centred on row 7.
    const QList<int> expectedRows[kPenThicknessCount] = {
        {7}, {7}, {6, 7}, {6, 7}, {6, 7, 8}, {5, 6, 7, 8}};
    for (int i = 0; i < kPenThicknessCount; ++i)
        QCOMPARE(SampleRows(RenderItem(list, i, false), red), expectedRows[i]);

    // Changing the partner colour list to 0x008000 redraws the samples in QColor(0, 128, 0).
    dlg.ColorList(0)->SelectColor(0x008000);
    QCOMPARE(SampleRows(RenderItem(list, 3, false), QColor(0, 128, 0)), QList<int>({6, 7}));

    CThicknessComboBox lonely;
    // With no partner list, the samples are drawn in black.
    lonely.Init(nullptr);
    QCOMPARE(SampleRows(RenderItem(lonely, 1, false), QColor(Qt::black)), QList<int>({7}));
}

void CCurveLayoutDlgTest::colourChangeRedrawsThePartnerAtOnce()
{
    CCurveLayoutDlg dlg(kDefaultColors, kDefaultThicknesses);
    // Shown for real because the check below grabs screen pixels, not a widget paint.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CThicknessComboBox& partner = *dlg.ThicknessList(1); // RPM, blue
    // The curve colour the screen shows in the partner's selection field, if any.
    auto shownSampleColor = [&dlg, &partner] {
        const QImage screen = dlg.screen()->grabWindow(dlg.winId()).toImage();
        // The partner's rectangle in dialog coordinates, matching the grabbed window image.
        const QRect area(partner.mapTo(&dlg, QPoint(0, 0)), partner.size());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor color = screen.pixelColor(x, y);
                // Returns the first blue or yellow pixel found, or an invalid colour if the sample
                // shows neither.
                if (color == QColor(0, 0, 255) || color == QColor(255, 255, 0))
                    return color;
            }
        return QColor();
    };
    // QTRY_COMPARE repeats the grab until the repaint has reached the screen.
    QTRY_COMPARE(shownSampleColor(), QColor(0, 0, 255));
    // 0x00FFFF is yellow in this byte order, seen on screen as QColor(255, 255, 0).
    dlg.ColorList(1)->setCurrentIndex(CurveColorIndex(0x00FFFF)); // yellow
    QTRY_COMPARE(shownSampleColor(), QColor(255, 255, 0));
}

QTEST_MAIN(CCurveLayoutDlgTest)
#include "CurveLayoutDlgTest.moc"
