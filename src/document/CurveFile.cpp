/*
 * Converts a recording to and from its binary file image through CArchive. The image holds a
 * signature with a 32-bit version, then the sample array with archive object tags, then, from
 * kFirstVersionWithTrailer, the axis mode, curve toggles and three axis ranges. Load parses into a
 * fresh CCurveData and moves it into the caller's data only on success, so a failed load leaves
 * data untouched. Files without a signature are read as kOldestVersion data from their first byte.
 * Save always writes the current version.
 */
#include "document/CurveFile.h"

#include "archive/Archive.h"
#include "document/Truncation.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The archive's object tags in front of each sample.
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kSampleClassReference = 0x8001; // class tag bit | class number 1
constexpr std::uint16_t kSampleSchema = 1;
constexpr char kSampleClassName[] = "CEcuPacket";
constexpr std::uint16_t kSampleClassNameSize = sizeof(kSampleClassName) - 1;
// A count of this value announces a 32-bit count behind it.
constexpr std::uint16_t kLongCountTag = 0xFFFF;

constexpr const char* kTruncatedMessage =
    "The curve file is incomplete: it ends before all of its data could be read.";

// Formats one number into a 200-byte buffer; a longer message is cut off by snprintf.
std::string Format(const char* pFormat, unsigned long nValue)
{
    char sz[200];
    std::snprintf(sz, sizeof sz, pFormat, nValue);
    return sz;
}

void WriteSampleArray(CArchive& ar, const std::vector<CEcuPacket>& samples)
{
    const std::size_t nCount = samples.size();
    // Counts below 0xFFFF take 16 bits. Any larger count, 65535 itself included, writes the tag
    // followed by the count in 32 bits, so 70000 becomes FFFF and then 70000.
    if (nCount < kLongCountTag) {
        ar.WriteUInt16(static_cast<std::uint16_t>(nCount));
    } else {
        ar.WriteUInt16(kLongCountTag);
        ar.WriteUInt32(static_cast<std::uint32_t>(nCount));
    }
    for (std::size_t i = 0; i < nCount; ++i) {
        // The first sample carries the full class header: tag, schema, name length and name bytes.
        // Each later one carries only the two-byte class reference.
        if (i == 0) {
            ar.WriteUInt16(kNewClassTag);
            ar.WriteUInt16(kSampleSchema);
            ar.WriteUInt16(kSampleClassNameSize);
            ar.WriteBytes(kSampleClassName, kSampleClassNameSize);
        } else {
            ar.WriteUInt16(kSampleClassReference);
        }
        CEcuPacket sample = samples[i];
        sample.Serialize(ar);
    }
}

// Reads the tag in front of sample `nIndex`: the class header before the first, the class
// reference before every other. Anything else (null objects, references to earlier objects,
// other classes) cannot come from a curve file.
bool ReadSampleTag(CArchive& ar, std::size_t nIndex, std::string& strError)
{
    const std::uint16_t nTag = ar.ReadUInt16();
    if (ar.Failed())
        return false;
    if (nIndex > 0) {
        if (nTag == kSampleClassReference)
            return true;
        strError = Format("The curve file is damaged: unexpected record tag 0x%04lX.", nTag);
        return false;
    }
    if (nTag != kNewClassTag) {
        strError = Format("The curve file is damaged: unexpected record tag 0x%04lX.", nTag);
        return false;
    }
    const std::uint16_t nSchema = ar.ReadUInt16();
    const std::uint16_t nNameSize = ar.ReadUInt16();
    if (ar.Failed())
        return false;
    if (nSchema != kSampleSchema) {
        strError = Format("The curve file holds samples of an unknown schema (%lu).", nSchema);
        return false;
    }
    std::string strName(nNameSize, '\0');
    if (!ar.ReadBytes(strName.data(), nNameSize))
        return false;
    if (strName != kSampleClassName) {
        // Bytes outside printable ASCII become '?', and at most 40 of them are quoted in the
        // message.
        for (char& c : strName)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
                c = '?';
        strError = "The curve file holds records of class \"" + strName.substr(0, 40)
                   + "\" instead of \"CEcuPacket\".";
        return false;
    }
    return true;
}

bool ReadSampleArray(CArchive& ar, std::vector<CEcuPacket>& samples, std::string& strError)
{
    std::uint32_t nCount = ar.ReadUInt16();
    if (nCount == kLongCountTag)
        nCount = ar.ReadUInt32();
    if (ar.Failed())
        return false;
    // Each sample needs at least its tag and its record: a count the rest of the file cannot
    // hold is refused before anything is reserved for it.
    const std::size_t nRecordSize = CEcuPacket::kSerializedSize
                                    - (ar.GetFileVersion() < CEcuPacket::kFirstVersionWithPumpFlag
                                           ? 4 : 0);
    // Each sample needs at least a 2-byte tag plus its record, so a count above the remaining
    // bytes divided by that size is refused before reserve. The class header before the first
    // sample is not counted, so this is only a lower bound.
    if (nCount > ar.Remaining() / (sizeof(std::uint16_t) + nRecordSize)) {
        strError = Format("The curve file claims %lu samples, more than its size can hold.",
                          nCount);
        return false;
    }
    samples.reserve(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i) {
        if (!ReadSampleTag(ar, i, strError))
            return false;
        CEcuPacket& sample = samples.emplace_back();
        sample.Serialize(ar);
    }
    // A last record cut short by the end of the data is caught here.
    return !ar.Failed();
}

// Old files kept label positions in other units; converts them to ten-thousandths of the plot.
void ConvertOldMarkerLabels(CCurveData& data)
{
    // Relies on m_DataRange already being computed from the loaded samples. Example: a time
    // maximum of 100 gives 110, so x 550 becomes 550 * 10 / 110 = 50. An EGT maximum of 1000 gives
    // 1050, so y 525 becomes 525 * 10000 / 1050 = 5000.
    const double dTime = data.m_DataRange[CCurveData::kTimeMax] * 1.1;
    const double dEgt = data.m_DataRange[CCurveData::kEgtMax] * 1.05;
    for (CEcuPacket& s : data.m_Samples) {
        CEcuPacket::SPoint& pt = s.m_ptMarkerOffset;
        // A zero offset means no label was moved, and it stays zero.
        if (pt == CEcuPacket::SPoint{})
            continue;
        pt.x = TruncToInt32(double(pt.x) * 10 / dTime);
        pt.y = TruncToInt32(double(pt.y) * 10000 / dEgt);
    }
}

} // namespace

std::uint32_t CCurveFile::ProbeVersion(const std::uint8_t* pData, std::size_t nSize)
{
    // Data too short for the signature and version, or without the signature, counts as the oldest
    // version.
    if (nSize < kSignatureSize + 4 || std::memcmp(pData, kSignature, kSignatureSize) != 0)
        return kOldestVersion;
    CArchive ar(pData + kSignatureSize, 4);
    return ar.ReadUInt32();
}

std::vector<std::uint8_t> CCurveFile::Save(const CCurveData& data)
{
    std::vector<std::uint8_t> image;
    // The reserve is only an estimate of the image size; the vector still grows if it is short.
    image.reserve(kSignatureSize + 4 + 6 + 6 + kSampleClassNameSize
                  + data.m_Samples.size() * (2 + CEcuPacket::kSerializedSize) + 12 + 24);
    CArchive ar(image, CCurveData::kCurrentFileVersion);
    ar.WriteBytes(kSignature, kSignatureSize);
    ar.WriteUInt32(CCurveData::kCurrentFileVersion);
    WriteSampleArray(ar, data.m_Samples);
    ar.WriteInt32(data.m_bManualAxes);
    ar.WriteInt32(data.m_bShowThrottle);
    ar.WriteInt32(data.m_bShowVoltage);
    // Copies, because CAxis::Serialize is not const and data is.
    CAxis time = data.m_TimeAxis, egt = data.m_EgtAxis, rpm = data.m_RpmAxis;
    time.Serialize(ar);
    egt.Serialize(ar);
    rpm.Serialize(ar);
    return image;
}

bool CCurveFile::Load(const std::uint8_t* pData, std::size_t nSize, CCurveData& data,
                      std::string& strError)
{
    strError.clear();
    CArchive ar(pData, nSize, kOldestVersion);
    if (nSize >= kSignatureSize && std::memcmp(pData, kSignature, kSignatureSize) == 0) {
        char signature[kSignatureSize];
        ar.ReadBytes(signature, kSignatureSize);
        ar.SetFileVersion(ar.ReadUInt32());
        if (ar.Failed()) {
            strError = kTruncatedMessage;
            return false;
        }
        // Versions newer than this code writes are refused rather than guessed at.
        if (ar.GetFileVersion() > CCurveData::kCurrentFileVersion) {
            strError = kWrongVersionMessage;
            return false;
        }
    }

    CCurveData loaded;
    loaded.m_nFileVersion = ar.GetFileVersion();
    if (!ReadSampleArray(ar, loaded.m_Samples, strError)) {
        // A read that failed without a specific message reports the file as truncated.
        if (strError.empty())
            strError = kTruncatedMessage;
        return false;
    }
    // Must come before ConvertOldMarkerLabels, which scales by these extremes.
    loaded.UpdateDataRange(0);
    // Files older than the trailer keep the defaults for axis mode, toggles and axes.
    if (ar.GetFileVersion() < kFirstVersionWithTrailer) {
        ConvertOldMarkerLabels(loaded);
    } else {
        loaded.m_bManualAxes = ar.ReadInt32();
        loaded.m_bShowThrottle = ar.ReadInt32();
        loaded.m_bShowVoltage = ar.ReadInt32();
        loaded.m_TimeAxis.Serialize(ar);
        loaded.m_EgtAxis.Serialize(ar);
        loaded.m_RpmAxis.Serialize(ar);
        if (ar.Failed()) {
            strError = kTruncatedMessage;
            return false;
        }
    }
    // The loaded data is marked current, so a later Save writes it in the new format.
    loaded.m_nFileVersion = CCurveData::kCurrentFileVersion;
    data = std::move(loaded);
    return true;
}
