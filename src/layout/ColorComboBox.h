#pragma once
#include "layout/StyleComboBox.h"

#include <QStringList>

#include <cstdint>

class CThicknessComboBox;

// A drop-down list of the curve colours: a swatch and the name of each. Its partner thickness
// list draws its line samples in the colour chosen here.
class CColorComboBox : public CStyleComboBox
{
    Q_OBJECT
public:
    explicit CColorComboBox(QWidget* pParent = nullptr);

    // Fills the list with the colour table; `pPartner` is redrawn whenever the choice changes.
    void Init(CThicknessComboBox* pPartner);
    // Selects the entry of exactly this colour, or the first entry (blue) for any other.
    void SelectColor(std::uint32_t nColor);
    std::uint32_t GetColor() const;

    void PaintItem(QPainter& painter, const QRect& rect, int nIndex,
                   bool bSelected) const override;

private:
    void OnSelectionChanged();

    QStringList m_ColorNames;
    CThicknessComboBox* m_pPartner = nullptr;
};
