#pragma once
#include "diagram/CurveLayout.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <vector>

class CPortList;
class QSettings;

// The user's settings, kept in the settings store under "Norvex GmbH" / "Ruvara".
// Values edited by hand that are missing, of the wrong type or out of range load as defaults.
class CAppSettings
{
public:
    static constexpr int kCurveCount = SCurveLayout::kCurveCount; // EGT, RPM, throttle, voltage
    // Stored as the chosen device before the user ever chose one.
    static inline const QString kNeverChosen = QStringLiteral("\x01");

    // Colours 0x00BBGGRR and thicknesses in points, with the diagrams' defaults.
    std::array<std::uint32_t, kCurveCount> CurveColor = SCurveLayout{}.CurveColor;
    std::array<float, kCurveCount> CurvePenThickness = SCurveLayout{}.CurvePenThickness;
    std::int32_t Instruments = 1;       // the instrument window is to be shown
    std::int32_t FirmwareSourceLRU = 0; // last firmware source chosen
    std::int32_t ConnectionType = 0;    // 0 = PC cable, 1 = radio link
    QString SelectedCommDevFriendlyName = kNeverChosen;

    // Reads the "Options" values; absent or unusable values keep the defaults above.
    void Load(const QSettings& store);
    // The values `Save` writes, as (key, value) in the order they are written.
    std::vector<std::pair<QString, QVariant>> ValuesToSave() const;
    void Save(QSettings& store) const;

    // "%.1f", with a decimal point whatever the locale.
    static QString FormatThickness(float fPoints);
    // Decimal conversion of the leading number of `text` (0 when there is none).
    static double ParseThickness(const QString& text);
};

// The device rules at start-up: on the first start the first device whose description names the
// ECU is chosen. True when the user is to be asked (no port results from the choice); a start
// by the desktop's file association neither searches nor asks.
bool ResolveDeviceChoice(CAppSettings& settings, const CPortList& portList, bool bShellStart);
