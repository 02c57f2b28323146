/*
 * Tests CPortList over a test port source. Rebuild copies the source's device list and returns
 * true only when it differs in any text or in order; when nothing differs it keeps the same entry
 * objects. Lookups run from friendly name to port name and back, and the default device is the
 * first whose description contains the ECU cable's name in any letter case. CDeviceSource places
 * extra devices after the hardware ones in the order they were added, and drops an extra whose
 * port name a hardware device already has.
 */
#include "ports/DeviceSource.h"
#include "tests/support/TestPortSource.h"
#include "ports/PortList.h"

#include <gtest/gtest.h>

namespace {

// Each entry holds the friendly name, the description and the port name, in that order.
const CPortEntry kUsbAdapter{"USB-Serial (ttyUSB0)", "USB-Serial", "/dev/ttyUSB0"};
const CPortEntry kEcuCable{"MAVELTOR PC cable (ttyUSB1)", "MAVELTOR PC cable", "/dev/ttyUSB1"};
const CPortEntry kBuiltIn{"Serial port (ttyS0)", "Serial port", "/dev/ttyS0"};

class PortListTest : public ::testing::Test
{
protected:
    // m_List is built from m_Source, and members are initialised in declaration order, so the
    // source must stay declared first.
    CTestPortSource m_Source;
    CPortList m_List{m_Source};
};

} // namespace

TEST_F(PortListTest, RebuildPublishesOnlyChanges)
{
    m_Source.m_Devices = {kUsbAdapter, kBuiltIn};
    EXPECT_TRUE(m_List.Rebuild());
    ASSERT_EQ(m_List.GetCount(), 2);
    const CPortEntry* pFirst = &m_List.GetEntry(0);

    // Nothing changed: the same entry objects stay.
    EXPECT_FALSE(m_List.Rebuild());
    // The same address after an unchanged rebuild shows that the entries were not rebuilt.
    EXPECT_EQ(&m_List.GetEntry(0), pFirst);

    // Unplugged, then plugged in again where discovery finds it.
    m_Source.m_Devices = {kBuiltIn};
    EXPECT_TRUE(m_List.Rebuild());
    ASSERT_EQ(m_List.GetCount(), 1);
    EXPECT_EQ(m_List.GetEntry(0), kBuiltIn);
    m_Source.m_Devices = {kUsbAdapter, kBuiltIn};
    EXPECT_TRUE(m_List.Rebuild());
    EXPECT_EQ(m_List.GetEntry(0), kUsbAdapter);
}

TEST_F(PortListTest, AnyTextOrOrderChangeCounts)
{
    m_Source.m_Devices = {kUsbAdapter, kBuiltIn};
    m_List.Rebuild();

    struct SCase { const char* pWhat; std::vector<CPortEntry> devices; };
    CPortEntry renamed = kUsbAdapter;
    renamed.m_strDescription = "usb-serial";
    CPortEntry moved = kUsbAdapter;
    moved.m_strPortName = "/dev/ttyUSB2";
    const SCase cases[] = {
        {"description differs in case only", {renamed, kBuiltIn}},
        {"port name differs", {moved, kBuiltIn}},
        {"order differs", {kBuiltIn, kUsbAdapter}},
        {"all devices gone", {}},
    };
    // Each case first restores the two-device list, so every change is measured against the same
    // previous list.
    for (const SCase& c : cases) {
        m_Source.m_Devices = {kUsbAdapter, kBuiltIn};
        m_List.Rebuild();
        m_Source.m_Devices = c.devices;
        EXPECT_TRUE(m_List.Rebuild()) << c.pWhat;
        EXPECT_EQ(m_List.GetCount(), static_cast<int>(c.devices.size())) << c.pWhat;
    }
}

TEST_F(PortListTest, PortNameLookupIsExact)
{
    m_Source.m_Devices = {kUsbAdapter, kEcuCable};
    m_List.Rebuild();
    EXPECT_EQ(m_List.GetPortName("MAVELTOR PC cable (ttyUSB1)"), "/dev/ttyUSB1");
    // Friendly-name lookup is exact and case-sensitive. A lower-case name, the bare description or
    // an empty string gives an empty result.
    EXPECT_EQ(m_List.GetPortName("maveltor pc cable (ttyUSB1)"), "");
    EXPECT_EQ(m_List.GetPortName("MAVELTOR PC cable"), "");
    EXPECT_EQ(m_List.GetPortName(""), "");
    EXPECT_EQ(m_List.FindByPortName("/dev/ttyUSB0"), "USB-Serial (ttyUSB0)");
}

TEST_F(PortListTest, DefaultDeviceNamesTheEcuInAnyCase)
{
    struct SCase { const char* pDescription; bool bChosen; };
    const SCase cases[] = {
        {"MAVELTOR PC cable", true}, {"maveltor", true}, {"Cable for the MaVeLtOr", true},
        {"USB-Serial", false},       {"MAVEL TOR", false},
    };
    for (const SCase& c : cases) {
        // The built-in port comes first, so the chosen device is never simply the first entry. The
        // name may sit anywhere in the description, but a space inside it breaks the match.
        m_Source.m_Devices = {kBuiltIn, {"Device (ttyUSB5)", c.pDescription, "/dev/ttyUSB5"}};
        m_List.Rebuild();
        EXPECT_EQ(m_List.FindDefaultDevice(), c.bChosen ? "Device (ttyUSB5)" : "")
            << c.pDescription;
    }
}

TEST_F(PortListTest, FirstMatchingDeviceIsTheDefault)
{
    CPortEntry second = kEcuCable;
    second.m_strFriendlyName = "MAVELTOR PC cable (ttyUSB2)";
    // Both cable entries match, and the earlier one in list order is chosen.
    m_Source.m_Devices = {kUsbAdapter, kEcuCable, second};
    m_List.Rebuild();
    EXPECT_EQ(m_List.FindDefaultDevice(), kEcuCable.m_strFriendlyName);
}

TEST(DeviceSourceTest, ExtrasFollowTheHardwareAndAreNotRepeated)
{
    CTestPortSource hardware;
    hardware.m_Devices = {kUsbAdapter};
    CDeviceSource devices(hardware);
    devices.AddExtraDevice(MakeSimulatedDevice());
    devices.AddExtraDevice(MakeCommandLineDevice("/dev/pts/7"));
    devices.AddExtraDevice(MakeCommandLineDevice("/dev/ttyUSB0")); // already found

    CPortList list(devices);
    list.Rebuild();
    // Three entries, not four: the command-line device on /dev/ttyUSB0 repeats the hardware
    // adapter and is dropped.
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetEntry(0), kUsbAdapter);
    EXPECT_EQ(list.GetEntry(1).m_strPortName, kSimulatedPortName);
    EXPECT_EQ(list.GetEntry(2).m_strPortName, "/dev/pts/7");
    EXPECT_EQ(list.FindByPortName("/dev/ttyUSB0"), kUsbAdapter.m_strFriendlyName);
}

TEST(DeviceSourceTest, SimulatedDeviceIsLabelledAndNeverTheDefault)
{
    CTestPortSource hardware;
    CDeviceSource devices(hardware);
    devices.AddExtraDevice(MakeSimulatedDevice());
    CPortList list(devices);
    list.Rebuild();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.GetEntry(0).m_strDescription.contains("Simulated"));
    // The simulated device is not chosen as the default, even as the only entry.
    EXPECT_EQ(list.FindDefaultDevice(), "");
}
