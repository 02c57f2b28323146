/*
 * Builds the axis scaling dialog and runs it for a document. The dialog keeps one
 * SAxisScalingValues, starting from the axes as last drawn. The mode buttons write its mode at
 * once and the default-values button replaces its ranges, while the text fields are read only on
 * OK. There ConfirmAxisScaling either corrects the values and lets the dialog close, or keeps it
 * open with a message and the offending field selected. RunAxisScalingDlg changes the document
 * only after the dialog was accepted.
 */
#include "scaling/AxisScalingDlg.h"

#include "document/RuvaraDoc.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Ruvara");

// A row of a range group: caption, field, unit, and optionally a second field with its unit.
// Mnemonics in a caption or unit lead to the field beside it.
void AddRangeRow(QGridLayout* pGrid, int nRow, const QString& caption, QLineEdit* pField,
                 const QString& unit, QLineEdit* pSecondField = nullptr,
                 const QString& secondUnit = {})
{
    auto* pCaption = new QLabel(caption);
    // The second unit label gets the second field as buddy, so "&sec." in a time row focuses the
    // seconds field, not the minutes field.
    pCaption->setBuddy(pField);
    auto* pUnit = new QLabel(unit);
    pUnit->setBuddy(pField);
    pGrid->addWidget(pCaption, nRow, 0);
    pGrid->addWidget(pField, nRow, 1);
    pGrid->addWidget(pUnit, nRow, 2);
    if (pSecondField) {
        auto* pSecondUnit = new QLabel(secondUnit);
        pSecondUnit->setBuddy(pSecondField);
        pGrid->addWidget(pSecondField, nRow, 3);
        pGrid->addWidget(pSecondUnit, nRow, 4);
    }
}

QGroupBox* RangeGroup(const QString& title, QGridLayout*& pGrid)
{
    // Returns the group and, through the reference, the grid that the caller fills with
    // AddRangeRow; the grid's constructor installs it as the group's layout.
    auto* pGroup = new QGroupBox(title);
    pGrid = new QGridLayout(pGroup);
    return pGroup;
}

} // namespace

CAxisScalingDlg::CAxisScalingDlg(const CCurveData& data, const SLogicalRect& plot,
                                 QWidget* pParent)
    : QDialog(pParent)
    , m_Data(data)
    , m_PlotRect(plot)
    , m_Values(AxisScalingAsDrawn(data))
{
    setWindowTitle(QStringLiteral("Scaling of the diagram-axes"));
    CreateControls();
    (m_Values.nAxisMode ? m_pManual : m_pAutomatic)->setChecked(true);
    EnableManualFields();
    ShowValues();
}

void CAxisScalingDlg::CreateControls()
{
    // The fields are created first and indexed by EScalingField, so the layout below can place
    // them in any order. Each field is about nine digits wide.
    for (QLineEdit*& pField : m_pFields) {
        pField = new QLineEdit;
        pField->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 9);
    }
    m_pAutomatic = new QRadioButton(QStringLiteral("Automatic adjustme&nt of the axes"));
    m_pManual = new QRadioButton(QStringLiteral("Man&ual adjustment of the axes"));
    // The button ids 0 and 1 are the nAxisMode values that SetAxisMode receives on a click.
    auto* pModeGroup = new QButtonGroup(this);
    pModeGroup->addButton(m_pAutomatic, 0);
    pModeGroup->addButton(m_pManual, 1);
    connect(pModeGroup, &QButtonGroup::idClicked, this, &CAxisScalingDlg::SetAxisMode);

    QGridLayout* pGrid = nullptr;
    QGroupBox* pTime = RangeGroup(QStringLiteral("Time t"), pGrid);
    // The mnemonic letters in this dialog (n, u, m, s, i, e, f, t, r, o, g) differ from one
    // another, so each field can be reached from the keyboard.
    AddRangeRow(pGrid, 0, QStringLiteral("from"), m_pFields[kFromMinutes], QStringLiteral("&min."),
                m_pFields[kFromSeconds], QStringLiteral("&sec."));
    AddRangeRow(pGrid, 1, QStringLiteral("to"), m_pFields[kToMinutes], QStringLiteral("m&in"),
                m_pFields[kToSeconds], QStringLiteral("s&ec."));
    QGroupBox* pEgt = RangeGroup(QStringLiteral("EGT"), pGrid);
    AddRangeRow(pGrid, 0, QStringLiteral("&from"), m_pFields[kEgtFrom], QStringLiteral("°C"));
    AddRangeRow(pGrid, 1, QStringLiteral("&to"), m_pFields[kEgtTo], QStringLiteral("°C"));
    QGroupBox* pRpm = RangeGroup(QStringLiteral("RPM"), pGrid);
    AddRangeRow(pGrid, 0, QStringLiteral("f&rom"), m_pFields[kRpmFrom],
                QStringLiteral("1000/min"));
    AddRangeRow(pGrid, 1, QStringLiteral("t&o"), m_pFields[kRpmTo], QStringLiteral("1000/min"));

    m_pDefaultValues = new QPushButton(QStringLiteral("Automatically &generated default values"));
    connect(m_pDefaultValues, &QPushButton::clicked, this, &CAxisScalingDlg::OnDefaultValues);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                          Qt::Vertical);
    // The accepted signal goes to the overridden accept, so OK runs the checks before the dialog
    // can close.
    connect(pButtons, &QDialogButtonBox::accepted, this, &CAxisScalingDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CAxisScalingDlg::reject);

    auto* pRanges = new QHBoxLayout;
    pRanges->addWidget(pEgt);
    pRanges->addWidget(pRpm);
    auto* pDefaultRow = new QHBoxLayout;
    pDefaultRow->addWidget(m_pDefaultValues);
    pDefaultRow->addStretch();

    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(m_pAutomatic);
    pLeft->addWidget(m_pManual);
    pLeft->addWidget(pTime, 0, Qt::AlignLeft);
    pLeft->addLayout(pRanges);
    pLeft->addLayout(pDefaultRow);

    auto* pMain = new QHBoxLayout(this);
    pMain->addLayout(pLeft);
    pMain->addWidget(pButtons, 0, Qt::AlignTop);
    // The fixed size constraint sizes the dialog to its layout's size hint and keeps the user from
    // resizing it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CAxisScalingDlg::ShowValues()
{
    for (int i = 0; i < kScalingFieldCount; ++i)
        m_pFields[i]->setText(ScalingFieldText(m_Values, EScalingField(i)));
}

void CAxisScalingDlg::SetAxisMode(int nMode)
{
    // A change of mode takes effect in m_Values immediately, while typed ranges wait for OK.
    m_Values.nAxisMode = nMode;
    EnableManualFields();
}

void CAxisScalingDlg::EnableManualFields()
{
    // In automatic mode every number field and the default-values button are disabled.
    const bool bManual = m_Values.nAxisMode == 1;
    for (QLineEdit* pField : m_pFields)
        pField->setEnabled(bManual);
    m_pDefaultValues->setEnabled(bManual);
}

void CAxisScalingDlg::OnDefaultValues()
{
    QMessageBox box(QMessageBox::Question, kTitle,
                    QStringLiteral("Really override the axis-adjustments by default values?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    // No is the default button, so pressing Enter keeps the typed ranges.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    // Whatever was typed into the fields is discarded and replaced by the automatic ranges; the
    // chosen mode stays.
    SetDefaultAxisScaling(m_Values, m_Data, m_PlotRect);
    ShowValues();
}

void CAxisScalingDlg::accept()
{
    SScalingFieldTexts texts;
    for (int i = 0; i < kScalingFieldCount; ++i)
        texts[i] = m_pFields[i]->text();
    // m_Values changes only when the verdict is accepted.
    const SScalingVerdict verdict = ConfirmAxisScaling(texts, m_Values, m_Data);
    if (!verdict.bAccepted) {
        QMessageBox::warning(this, kTitle, verdict.strMessage);
        // The field named by the verdict gets the focus with its text selected, ready to be
        // retyped.
        QLineEdit* pField = m_pFields[verdict.nFocus];
        pField->setFocus();
        pField->selectAll();
        return;
    }
    QDialog::accept();
}

bool RunAxisScalingDlg(CRuvaraDoc& doc, const SLogicalRect& plot, QWidget* pParent)
{
    CAxisScalingDlg dlg(doc, plot, pParent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The values are applied only after exec reports Accepted, so Cancel or the close box leaves
    // the document and its modified flag untouched.
    ApplyAxisScaling(dlg.Values(), doc);
    doc.SetModifiedFlag();
    return true;
}
