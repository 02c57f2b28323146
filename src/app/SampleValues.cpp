/*
 * Turns one ECU sample into the six pane texts through the SampleText formatters; with bShowValues
 * clear, panes 0 to 4 stay empty and only pane 5 gets the count.
 */
#include "app/SampleValues.h"

#include "link/SampleText.h"

CSampleValueTexts FormatSampleValues(const CEcuPacket& sample, long long nSamples,
                                     bool bShowValues)
{
    CSampleValueTexts texts;
    if (bShowValues) {
        texts[0] = QString::fromStdString(SampleText::Time(sample.m_nTime));
        texts[1] = QString::fromStdString(SampleText::Egt(sample.m_nEgt));
        texts[2] = QString::fromStdString(SampleText::Rpm(sample.m_nRpm));
        // The throttle characters come from the ECU's display, one byte per character.
        texts[3] = QString::fromLatin1(SampleText::Throttle(sample));
        texts[4] = QString::fromStdString(SampleText::Voltage(
            sample.m_nUb, sample.m_nPump, sample.m_bUbShown != 0, sample.m_bPumpFp != 0));
    }
    texts[5] = QString::fromStdString(SampleText::SampleCount(nSamples));
    return texts;
}
