/*
 * Loads and saves the user's settings through QSettings under the "Options/" prefix, and settles
 * the serial device at start-up. Every read is checked, so a value that is absent, not a whole
 * number, out of range or an unusable thickness leaves the member at its default. Save writes
 * exactly the list ValuesToSave returns. Thicknesses are written as locale-free text with one
 * decimal.
 */
#include "app/AppSettings.h"

#include "ports/PortList.h"

#include <QSettings>

#include <charconv>
#include <cmath>

namespace {

const QString kOptions = QStringLiteral("Options/");

// Thicknesses beyond this are not line widths anybody chose; they load as the default.
constexpr double kMaxThickness = 10.0;
constexpr std::uint32_t kMaxColor = 0xFFFFFF;

// Per-curve keys append the index, e.g. ("CurveColor", 2) gives "Options/CurveColor2".
QString CurveKey(const char* pName, int i)
{
    return kOptions + QLatin1String(pName) + QString::number(i);
}

// The value is read through its text, so a number stored as a string or as a number parses alike:
// " 12 " gives 12, while "1.5" or "abc" fail and leave nValue untouched.
bool ReadNumber(const QSettings& store, const QString& key, long long& nValue)
{
    const QVariant value = store.value(key);
    if (!value.isValid())
        return false;
    bool bOk = false;
    const long long n = value.toString().trimmed().toLongLong(&bOk);
    if (bOk)
        nValue = n;
    return bOk;
}

// Values that do not fit in 32 bits are dropped, not truncated.
void ReadInt32(const QSettings& store, const QString& key, std::int32_t& nMember)
{
    long long n = 0;
    if (ReadNumber(store, key, n) && n >= INT32_MIN && n <= INT32_MAX)
        nMember = static_cast<std::int32_t>(n);
}

} // namespace

QString CAppSettings::FormatThickness(float fPoints)
{
    return QString::number(static_cast<double>(fPoints), 'f', 1);
}

double CAppSettings::ParseThickness(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    double dValue = 0.0;
    const char* pBegin = bytes.constData();
    // std::from_chars accepts no leading plus sign, so it is skipped here. It ignores the locale
    // and stops at the first character that is not part of the number, so "1.5pt" gives 1.5.
    if (!bytes.isEmpty() && *pBegin == '+')
        ++pBegin;
    const auto result = std::from_chars(pBegin, bytes.constData() + bytes.size(), dValue);
    return result.ec == std::errc() ? dValue : 0.0;
}

void CAppSettings::Load(const QSettings& store)
{
    ReadInt32(store, kOptions + QStringLiteral("Instruments"), Instruments);
    ReadInt32(store, kOptions + QStringLiteral("FirmwareSourceLRU"), FirmwareSourceLRU);
    for (int i = 0; i < kCurveCount; ++i) {
        long long nColor = 0;
        if (ReadNumber(store, CurveKey("CurveColor", i), nColor) && nColor >= 0 &&
            nColor <= kMaxColor)
            CurveColor[i] = static_cast<std::uint32_t>(nColor);

        const QVariant thickness = store.value(CurveKey("CurvePenThickness", i));
        if (thickness.isValid()) {
            const double dPoints = ParseThickness(thickness.toString());
            // from_chars also accepts "nan" and "inf", which isfinite turns away; zero, negatives
            // and values above 10 points keep the default too.
            if (std::isfinite(dPoints) && dPoints > 0.0 && dPoints <= kMaxThickness)
                CurvePenThickness[i] = static_cast<float>(dPoints);
        }
    }
    std::int32_t nType = 0;
    ReadInt32(store, kOptions + QStringLiteral("ConnectionType"), nType);
    // Only the cable and the radio link exist; anything else is taken as the cable.
    ConnectionType = (nType == 1) ? 1 : 0;

    const QVariant device = store.value(kOptions + QStringLiteral("SelectedCommDevFriendlyName"));
    // A missing key becomes kNeverChosen, which makes ResolveDeviceChoice search for a default
    // device on this start.
    SelectedCommDevFriendlyName = device.isValid() ? device.toString() : kNeverChosen;
}

std::vector<std::pair<QString, QVariant>> CAppSettings::ValuesToSave() const
{
    std::vector<std::pair<QString, QVariant>> values{
        {kOptions + QStringLiteral("SelectedCommDevFriendlyName"), SelectedCommDevFriendlyName},
        {kOptions + QStringLiteral("ConnectionType"), ConnectionType},
        {kOptions + QStringLiteral("Instruments"), Instruments},
        {kOptions + QStringLiteral("FirmwareSourceLRU"), FirmwareSourceLRU},
    };
    for (int i = 0; i < kCurveCount; ++i) {
        // The cast cannot change a value that Load admitted, since colours are capped at 0xFFFFFF.
        values.emplace_back(CurveKey("CurveColor", i), static_cast<int>(CurveColor[i]));
        values.emplace_back(CurveKey("CurvePenThickness", i),
                            FormatThickness(CurvePenThickness[i]));
    }
    return values;
}

void CAppSettings::Save(QSettings& store) const
{
    for (const auto& [key, value] : ValuesToSave())
        store.setValue(key, value);
    store.sync();
}

bool ResolveDeviceChoice(CAppSettings& settings, const CPortList& portList, bool bShellStart)
{
    if (bShellStart)
        return false;
    // Only a never-chosen name is replaced; a stored name is kept even when no port matches it
    // now, and the result then asks the user.
    if (settings.SelectedCommDevFriendlyName == CAppSettings::kNeverChosen)
        settings.SelectedCommDevFriendlyName = portList.FindDefaultDevice();
    return portList.GetPortName(settings.SelectedCommDevFriendlyName).isEmpty();
}
