/*
 * Each test gets a freshly started sim and a CPcLine opened on its device; Connect must run before
 * m_pEcu or m_Pc is used.
 */
#pragma once
#include "PcLine.h"
#include "sim/SimulatedEcu.h"

#include <gtest/gtest.h>

#include <memory>

// A started simulated ECU and the program's serial port opened on it.
class SimFixture : public ::testing::Test
{
protected:
    void Connect(CSimOptions options, int nBaud = 9600)
    {
        // A second Connect builds the new sim before the old one is destroyed.
        m_pEcu = std::make_unique<CSimulatedEcu>(std::move(options));
        std::string strError;
        ASSERT_TRUE(m_pEcu->Start(strError)) << strError;
        ASSERT_TRUE(m_Pc.Open(m_pEcu->DevicePath(), nBaud)) << m_pEcu->DevicePath();
    }

    static CSimOptions Options(ESimProfile eProfile = ESimProfile::Script, bool bPacing = false)
    {
        CSimOptions options;
        options.m_eProfile = eProfile;
        options.m_bPacing = bPacing;
        return options;
    }

    std::unique_ptr<CSimulatedEcu> m_pEcu;
    CPcLine m_Pc;
};
