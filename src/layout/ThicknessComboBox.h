#pragma once
#include "layout/StyleComboBox.h"

class CColorComboBox;

// A drop-down list of the curve line thicknesses: a line sample of each, drawn in the colour
// chosen in the partner colour list, and its label.
class CThicknessComboBox : public CStyleComboBox
{
    Q_OBJECT
public:
    explicit CThicknessComboBox(QWidget* pParent = nullptr);

    // Fills the list with the thickness table; the samples take `pPartner`'s colour.
    void Init(CColorComboBox* pPartner);
    // Selects the first entry of exactly this thickness, or the first entry ("0.3 pt") for any
    // other.
    void SelectThickness(float fPoints);
    float GetThickness() const;

    void PaintItem(QPainter& painter, const QRect& rect, int nIndex,
                   bool bSelected) const override;

private:
    QColor SampleColor() const;

    CColorComboBox* m_pPartner = nullptr;
};
