/*
 * Tests CAppSettings against a QSettings INI file in a temporary directory: defaults from an empty
 * store, the order and types of saved values, a save-and-load round trip, how thickness text and
 * hand-edited values load, and the start-up device choice that ResolveDeviceChoice makes over a
 * CPortList fed by CTestPortSource. Values are either written with Save or placed directly with
 * setValue, then read back through Loaded, so every check goes through Load.
 */
#include "app/AppSettings.h"
#include "tests/support/TestPortSource.h"
#include "ports/PortList.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A settings store in a temporary file, never the user's.
class AppSettingsTest : public ::testing::Test
{
protected:
    // Members initialize in declaration order, so the directory exists before its file path is
    // taken, and the path exists before the store opens on it; reordering these three would use
    // m_Dir or m_strPath before they are constructed.
    QTemporaryDir m_Dir;
    QString m_strPath = m_Dir.filePath("Ruvara.ini");
    QSettings m_Store{m_strPath, QSettings::IniFormat};

    CAppSettings Loaded()
    {
        // sync writes what setValue put into the store before Load reads it, and a fresh
        // CAppSettings on each call means no earlier load leaks into the next case.
        m_Store.sync();
        CAppSettings settings;
        settings.Load(m_Store);
        return settings;
    }
};

} // namespace

TEST_F(AppSettingsTest, EmptyStoreGivesDefaults)
{
    const CAppSettings settings = Loaded();
    EXPECT_EQ(settings.Instruments, 1);
    EXPECT_EQ(settings.FirmwareSourceLRU, 0);
    EXPECT_EQ(settings.ConnectionType, 0);
    // The default name is the one-character string QChar(1), not an empty string; an empty name is
    // a real stored value that RoundTrip keeps and DeviceChoiceAtStartUp treats as a choice.
    EXPECT_EQ(settings.SelectedCommDevFriendlyName, QString(QChar(1)));
    // One default color per curve index; HandEditedValuesLoadAsDefaults expects these same values
    // when a stored color is refused.
    const std::array<std::uint32_t, 4> colors{0x0000FF, 0xFF0000, 0x000000, 0x008000};
    EXPECT_EQ(settings.CurveColor, colors);
    for (float fThickness : settings.CurvePenThickness)
        EXPECT_FLOAT_EQ(fThickness, 0.3f);
}

TEST_F(AppSettingsTest, SavesInItsOrderWithThicknessAsText)
{
    CAppSettings settings;
    settings.SelectedCommDevFriendlyName = "MAVELTOR PC cable (ttyUSB0)";
    settings.CurvePenThickness = {0.3f, 1.5f, 2.0f, 3.0f};
    const auto values = settings.ValuesToSave();

    // The four scalar options come first, then color and thickness interleaved per curve index, so
    // values[4] is CurveColor0 and values[5] is CurvePenThickness0.
    const QStringList expectedKeys{
        "Options/SelectedCommDevFriendlyName", "Options/ConnectionType", "Options/Instruments",
        "Options/FirmwareSourceLRU", "Options/CurveColor0", "Options/CurvePenThickness0",
        "Options/CurveColor1", "Options/CurvePenThickness1", "Options/CurveColor2",
        "Options/CurvePenThickness2", "Options/CurveColor3", "Options/CurvePenThickness3"};
    QStringList keys;
    for (const auto& [key, value] : values)
        keys << key;
    EXPECT_EQ(keys, expectedKeys);

    // Integers stay integers, while thickness is text that always keeps a decimal: 3.0f becomes
    // "3.0", not "3".
    EXPECT_EQ(values[1].second.typeId(), QMetaType::Int);
    EXPECT_EQ(values[4].second.typeId(), QMetaType::Int);
    EXPECT_EQ(values[5].second, QVariant(QString("0.3")));
    EXPECT_EQ(values[7].second, QVariant(QString("1.5")));
    EXPECT_EQ(values[11].second, QVariant(QString("3.0")));

    settings.Save(m_Store);
    QFile file(m_strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading the raw file shows the thickness stored as plain text, key=1.5.
    EXPECT_TRUE(file.readAll().contains("CurvePenThickness1=1.5"));
}

TEST_F(AppSettingsTest, RoundTrip)
{
    CAppSettings settings;
    settings.Instruments = 0;
    settings.FirmwareSourceLRU = 2;
    settings.ConnectionType = 1;
    // An empty name must survive the round trip instead of being replaced by the default.
    settings.SelectedCommDevFriendlyName = "";
    settings.CurveColor = {0x00F0F0, 0x808080, 0xD0D0D0, 0x00FFFF};
    settings.CurvePenThickness = {1.0f, 1.5f, 2.5f, 0.3f};
    settings.Save(m_Store);

    const CAppSettings loaded = Loaded();
    EXPECT_EQ(loaded.Instruments, 0);
    EXPECT_EQ(loaded.FirmwareSourceLRU, 2);
    EXPECT_EQ(loaded.ConnectionType, 1);
    EXPECT_EQ(loaded.SelectedCommDevFriendlyName, "");
    EXPECT_EQ(loaded.CurveColor, settings.CurveColor);
    EXPECT_EQ(loaded.CurvePenThickness, settings.CurvePenThickness);
}

TEST_F(AppSettingsTest, ThicknessTextIsReadByDecimalConversion)
{
    struct SCase { const char* pText; float fExpected; };
    const SCase cases[] = {
        {"1.5", 1.5f},  {" 2.0", 2.0f}, {"0.7", 0.7f},   {"2.5pt", 2.5f}, // leading number
        {"abc", 0.3f},  {"", 0.3f},     {"-1.0", 0.3f},  {"0", 0.3f},     // unusable: default
        {"1e9", 0.3f},  {"nan", 0.3f},  {"inf", 0.3f},
    };
    // Each case overwrites the same key and reloads. A leading number is taken even with a leading
    // space or trailing text, while zero, negatives, non-numbers, non-finite values and 1e9 fall
    // back to the 0.3 default.
    for (const SCase& c : cases) {
        m_Store.setValue("Options/CurvePenThickness1", QString(c.pText));
        EXPECT_FLOAT_EQ(Loaded().CurvePenThickness[1], c.fExpected) << c.pText;
    }
}

TEST_F(AppSettingsTest, HandEditedValuesLoadAsDefaults)
{
    // Each field falls back to its own default when the stored value is not a number, does not fit
    // an int, or lies outside its range; for colors, -5 and 0x1000000 are dropped while 0xFFFF00
    // is kept.
    m_Store.setValue("Options/Instruments", "yes");
    m_Store.setValue("Options/FirmwareSourceLRU", "99999999999");
    m_Store.setValue("Options/ConnectionType", 7);
    m_Store.setValue("Options/CurveColor0", -5);
    m_Store.setValue("Options/CurveColor1", 0x1000000);
    m_Store.setValue("Options/CurveColor2", "blue");
    m_Store.setValue("Options/CurveColor3", 0xFFFF00); // in range: kept
    const CAppSettings settings = Loaded();
    EXPECT_EQ(settings.Instruments, 1);
    EXPECT_EQ(settings.FirmwareSourceLRU, 0);
    EXPECT_EQ(settings.ConnectionType, 0);
    EXPECT_EQ(settings.CurveColor[0], 0x0000FFu);
    EXPECT_EQ(settings.CurveColor[1], 0xFF0000u);
    EXPECT_EQ(settings.CurveColor[2], 0x000000u);
    EXPECT_EQ(settings.CurveColor[3], 0xFFFF00u);
}

// The device rules at start-up, against a controlled port list.
TEST_F(AppSettingsTest, DeviceChoiceAtStartUp)
{
    const CPortEntry adapter{"USB-Serial (ttyUSB0)", "USB-Serial", "/dev/ttyUSB0"};
    const CPortEntry cable{"MAVELTOR cable (ttyUSB1)", "MAVELTOR cable", "/dev/ttyUSB1"};
    struct SCase {
        const char* pWhat;
        std::vector<CPortEntry> devices;
        QString stored;
        bool bShellStart;
        QString expectedChoice;
        bool bExpectDialog;
    };
    const QString never = CAppSettings::kNeverChosen;
    const SCase cases[] = {
        {"first start finds the ECU's cable", {adapter, cable}, never, false, cable.m_strFriendlyName, false},
        {"first start without it asks", {adapter}, never, false, "", true},
        {"a stored empty choice asks without searching", {cable}, "", false, "", true},
        {"a stored device still present", {adapter, cable}, adapter.m_strFriendlyName, false, adapter.m_strFriendlyName, false},
        {"a stored device now gone asks", {cable}, adapter.m_strFriendlyName, false, adapter.m_strFriendlyName, true},
        {"a shell start neither searches nor asks", {cable}, never, true, never, false},
    };
    // Each case gets its own source and rebuilt list, so the list holds exactly that case's
    // devices. ResolveDeviceChoice returns whether the device dialog is needed and may rewrite the
    // stored name: a first start with the cable present stores the cable's friendly name and needs
    // no dialog, while a stored device that is gone keeps its name but asks.
    for (const SCase& c : cases) {
        CTestPortSource source;
        source.m_Devices = c.devices;
        CPortList list(source);
        list.Rebuild();
        CAppSettings settings;
        settings.SelectedCommDevFriendlyName = c.stored;
        EXPECT_EQ(ResolveDeviceChoice(settings, list, c.bShellStart), c.bExpectDialog) << c.pWhat;
        EXPECT_EQ(settings.SelectedCommDevFriendlyName, c.expectedChoice) << c.pWhat;
    }
}
