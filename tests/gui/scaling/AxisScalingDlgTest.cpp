/*
 * Tests the axis-scaling dialog, both directly on CCurveData and through RunAxisScalingDlg with a
 * CRuvaraDoc. DrawnFiveMinuteCurve sets the data range and axis maxima as an automatic drawing
 * would, and kPlot supplies the plot rectangle. AnswerMessageBox answers the dialog's message
 * boxes while recording their text, icon and default button. Buttons are looked up by their
 * visible text, mnemonic ampersands included, so a change to a label breaks the lookup. The tests
 * cover disabled fields in automatic mode, the question before default values, validation that
 * keeps the dialog open with focus on the field, cancel leaving the document alone, and OK writing
 * the axes.
 */
#include "scaling/AxisScalingDlg.h"

#include "document/RuvaraDoc.h"
#include "tests/support/WhenModal.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A plot 136 mm high: 11 value intervals.
constexpr SLogicalRect kPlot{260, -90, 2710, -90 - 1360};

// A 5:00 recording drawn with automatic axes: time 0..330 s, EGT 0..700 °C, RPM 0..110000.
void DrawnFiveMinuteCurve(CCurveData& data)
{
    data.m_bHasCurve = true;
    data.m_DataRange = {0, 300, 20, 650, 0, 100000, 80, 7000};
    data.m_TimeAxis.m_nMax = 330;
    // The displayed maxima are what the fields show: EGT "to" reads 700, not 681, and 330 s reads
    // as 5 min 30 s.
    data.m_TimeAxis.m_dDisplayMax = 330;
    data.m_EgtAxis.m_nMax = 681;
    data.m_EgtAxis.m_dDisplayMax = 700;
    data.m_RpmAxis.m_nMax = 110000;
    data.m_RpmAxis.m_dDisplayMax = 110000;
}

// Answers the next message box with `button`, keeping what it said.
struct SAnswered {
    // Text, icon and default button of the answered box; the default stays NoButton if the box
    // sets none.
    QString strText;
    QMessageBox::Icon nIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButton nDefault = QMessageBox::NoButton;
};

void AnswerMessageBox(QMessageBox::StandardButton button, SAnswered& answered)
{
    // Must be called before the click that opens the box; the answer is clicked from inside the
    // box's own loop.
    WhenModal<QMessageBox>([button, &answered](QMessageBox* pBox) {
        answered.strText = pBox->text();
        answered.nIcon = pBox->icon();
        if (QPushButton* pDefault = pBox->defaultButton())
            answered.nDefault = pBox->standardButton(pDefault);
        pBox->button(button)->click();
    });
}

// Exact text match, ampersand included; returns the first match in findChildren order, or null.
QAbstractButton* ButtonWithText(QWidget& parent, const QString& text)
{
    for (auto* pButton : parent.findChildren<QAbstractButton*>())
        if (pButton->text() == text)
            return pButton;
    return nullptr;
}

QAbstractButton* DefaultValuesButton(QWidget& dlg)
{
    return ButtonWithText(dlg, QStringLiteral("Automatically &generated default values"));
}

QAbstractButton* ManualButton(QWidget& dlg)
{
    return ButtonWithText(dlg, QStringLiteral("Man&ual adjustment of the axes"));
}

// Ampersands are removed so that "OK" is found with or without a mnemonic; only push buttons are
// searched.
QAbstractButton* OkButton(QWidget& dlg)
{
    for (auto* pButton : dlg.findChildren<QPushButton*>())
        if (pButton->text().remove(QLatin1Char('&')) == QStringLiteral("OK"))
            return pButton;
    return nullptr;
}

} // namespace

class CAxisScalingDlgTest : public QObject
{
    Q_OBJECT
private slots:
    void automaticDiagramOpensWithDisabledFields();
    void defaultValuesAskFirst();
    void refusedOkKeepsTheDialogOpenWithTheFocusOnTheField();
    void cancelAfterDefaultValuesChangesNothing();
    void okAppliesToTheDocument();
};

void CAxisScalingDlgTest::automaticDiagramOpensWithDisabledFields()
{
    CCurveData data;
    DrawnFiveMinuteCurve(data);
    CAxisScalingDlg dlg(data, kPlot);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Scaling of the diagram-axes"));
    QVERIFY(ButtonWithText(dlg, QStringLiteral("Automatic adjustme&nt of the axes"))->isChecked());
    QCOMPARE(dlg.Field(kEgtFrom)->text(), QStringLiteral("0"));
    QCOMPARE(dlg.Field(kEgtTo)->text(), QStringLiteral("700"));
    QCOMPARE(dlg.Field(kToMinutes)->text(), QStringLiteral("5"));
    QCOMPARE(dlg.Field(kToSeconds)->text(), QStringLiteral("30"));
    // RPM is shown in thousands: 110000 reads as "110".
    QCOMPARE(dlg.Field(kRpmTo)->text(), QStringLiteral("110"));

    auto enabledFields = [&dlg] {
        // Counts the default-values button plus every field; all are disabled in automatic mode
        // and all enabled in manual mode.
        int nEnabled = DefaultValuesButton(dlg)->isEnabled() ? 1 : 0;
        for (int i = 0; i < kScalingFieldCount; ++i)
            nEnabled += dlg.Field(EScalingField(i))->isEnabled() ? 1 : 0;
        return nEnabled;
    };
    QCOMPARE(enabledFields(), 0);
    ManualButton(dlg)->click();
    QCOMPARE(enabledFields(), kScalingFieldCount + 1);
    ButtonWithText(dlg, QStringLiteral("Automatic adjustme&nt of the axes"))->click();
    QCOMPARE(enabledFields(), 0);
}

void CAxisScalingDlgTest::defaultValuesAskFirst()
{
    CCurveData data;
    DrawnFiveMinuteCurve(data);
    data.m_bManualAxes = 1;
    CAxisScalingDlg dlg(data, kPlot);
    dlg.Field(kEgtTo)->setText(QStringLiteral("999"));
    dlg.Field(kToMinutes)->setText(QStringLiteral("2"));

    SAnswered answered;
    // Answering No keeps the edited 999.
    AnswerMessageBox(QMessageBox::No, answered);
    DefaultValuesButton(dlg)->click();
    QCOMPARE(answered.strText,
             QStringLiteral("Really override the axis-adjustments by default values?"));
    QCOMPARE(answered.nIcon, QMessageBox::Question);
    QCOMPARE(answered.nDefault, QMessageBox::No);
    QCOMPARE(dlg.Field(kEgtTo)->text(), QStringLiteral("999"));

    // Yes restores the drawn values (700, 5:30, 110), and manual mode stays selected.
    AnswerMessageBox(QMessageBox::Yes, answered);
    DefaultValuesButton(dlg)->click();
    QCOMPARE(dlg.Field(kEgtTo)->text(), QStringLiteral("700"));
    QCOMPARE(dlg.Field(kToMinutes)->text(), QStringLiteral("5"));
    QCOMPARE(dlg.Field(kToSeconds)->text(), QStringLiteral("30"));
    QCOMPARE(dlg.Field(kRpmTo)->text(), QStringLiteral("110"));
    QVERIFY(ManualButton(dlg)->isChecked());
}

void CAxisScalingDlgTest::refusedOkKeepsTheDialogOpenWithTheFocusOnTheField()
{
    CCurveData data;
    DrawnFiveMinuteCurve(data);
    data.m_bManualAxes = 1;
    CAxisScalingDlg dlg(data, kPlot);
    dlg.show();
    const struct {
        EScalingField nField;
        const char* pText;
        EScalingField nFocus;
        QString strMessage;
    } cases[] = {
        {kFromSeconds, "60", kFromSeconds,
         QStringLiteral("Please enter an integer between 0 and 59.")},
        {kToSeconds, "1", kToMinutes,
         QStringLiteral("Please don't set the end of the time axis to\nmore than 200% of the "
                        "maximum time of the recorded curve.")},
    };
    // Ends the time axis at 10 min, so only the seconds decide the second case.
    dlg.Field(kToMinutes)->setText(QStringLiteral("10"));
    // Case 1: 60 seconds is outside 0..59, and focus goes to that field. Case 2: 10:01 is 601 s,
    // more than 200% of the 300 s recording, and focus goes to the minutes field. Each refused
    // field is fully selected.
    for (const auto& c : cases) {
        dlg.Field(c.nField)->setText(QString::fromLatin1(c.pText));
        SAnswered answered;
        AnswerMessageBox(QMessageBox::Ok, answered);
        OkButton(dlg)->click();
        QCOMPARE(answered.strText, c.strMessage);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.focusWidget(), dlg.Field(c.nFocus));
        QCOMPARE(dlg.Field(c.nFocus)->selectedText(), dlg.Field(c.nFocus)->text());
        // Resets the start seconds so the first refusal does not recur in the next case.
        dlg.Field(kFromSeconds)->setText(QStringLiteral("0"));
    }
    // 10:00 is 600 s, exactly 200% of the recording, which is accepted.
    dlg.Field(kToSeconds)->setText(QStringLiteral("0"));
    OkButton(dlg)->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.Values().EndSeconds(), 600);
}

void CAxisScalingDlgTest::cancelAfterDefaultValuesChangesNothing()
{
    CRuvaraDoc doc;
    DrawnFiveMinuteCurve(doc);
    doc.m_bManualAxes = 1;
    doc.m_EgtAxis.m_nMin = 100;
    doc.m_EgtAxis.m_nMax = 900;
    // Default values are applied inside the dialog and then rejected, so the document keeps
    // 100..900, manual mode and an unmodified state.
    WhenModal<CAxisScalingDlg>([](CAxisScalingDlg* pDlg) {
        SAnswered answered;
        AnswerMessageBox(QMessageBox::Yes, answered);
        DefaultValuesButton(*pDlg)->click();
        QCOMPARE(pDlg->Field(kEgtTo)->text(), QStringLiteral("700"));
        pDlg->reject();
    });
    QVERIFY(!RunAxisScalingDlg(doc, kPlot, nullptr));
    QCOMPARE(doc.m_EgtAxis.m_nMin, 100);
    QCOMPARE(doc.m_EgtAxis.m_nMax, 900);
    QCOMPARE(doc.m_bManualAxes, 1);
    QVERIFY(!doc.IsModified());
}

void CAxisScalingDlgTest::okAppliesToTheDocument()
{
    CRuvaraDoc doc;
    DrawnFiveMinuteCurve(doc);
    WhenModal<CAxisScalingDlg>([](CAxisScalingDlg* pDlg) {
        ManualButton(*pDlg)->click();
        // Every pair is entered the wrong way round; the smaller value becomes the minimum: time
        // 1:00..2:00 becomes 60..120, EGT from 500, RPM from 11, i.e. 11000. The maxima come out
        // as 800 and 21000 rather than the values typed.
        pDlg->Field(kEgtFrom)->setText(QStringLiteral("600"));
        pDlg->Field(kEgtTo)->setText(QStringLiteral("500"));
        pDlg->Field(kRpmFrom)->setText(QStringLiteral("12.5"));
        pDlg->Field(kRpmTo)->setText(QStringLiteral("11"));
        pDlg->Field(kFromMinutes)->setText(QStringLiteral("2"));
        pDlg->Field(kToMinutes)->setText(QStringLiteral("1"));
        pDlg->Field(kToSeconds)->setText(QStringLiteral("0"));
        OkButton(*pDlg)->click();
    });
    QVERIFY(RunAxisScalingDlg(doc, kPlot, nullptr));
    QCOMPARE(doc.m_bManualAxes, 1);
    QCOMPARE(doc.m_TimeAxis.m_nMin, 60);
    QCOMPARE(doc.m_TimeAxis.m_nMax, 120);
    QCOMPARE(doc.m_EgtAxis.m_nMin, 500);
    QCOMPARE(doc.m_EgtAxis.m_nMax, 800);
    QCOMPARE(doc.m_RpmAxis.m_nMin, 11000);
    QCOMPARE(doc.m_RpmAxis.m_nMax, 21000);
    // Applying the axes marks the document modified.
    QVERIFY(doc.IsModified());
}

QTEST_MAIN(CAxisScalingDlgTest)
#include "AxisScalingDlgTest.moc"
