/*
 * Parses fault specifications of the form kind[:key=value,...] and profile names for the
 * simulator's options. The kind must match a name in the kind table, which also supplies the list
 * that SimFaultKindNames prints. Settings after the colon overwrite the defaults of a freshly
 * reset CSimFault.
 */
#include "sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

struct CKindName
{
    CSimFault::EKind eKind;
    const char* pName;
};

constexpr CKindName kKindNames[] = {
    {CSimFault::EKind::LostEcho, "lost-echo"},
    {CSimFault::EKind::WrongEcho, "wrong-echo"},
    {CSimFault::EKind::WrongAck, "wrong-ack"},
    {CSimFault::EKind::MissingAck, "missing-ack"},
    {CSimFault::EKind::Silence, "silence"},
    {CSimFault::EKind::BadSetupChecksum, "bad-checksum"},
    {CSimFault::EKind::DropOut, "drop-out"},
    {CSimFault::EKind::HangUp, "hang-up"},
};

bool ParseCount(const std::string& strText, int& nValue)
{
    const char* pEnd = strText.data() + strText.size();
    const auto result = std::from_chars(strText.data(), pEnd, nValue);
    // The whole text must be the number: "500" passes, "500ms" fails on its trailing characters,
    // "-1" on the sign check, and a value too large for int on the error code.
    return result.ec == std::errc{} && result.ptr == pEnd && nValue >= 0;
}

} // namespace

bool ParseSimFault(const std::string& strSpec, CSimFault& fault, std::string& strError)
{
    const std::size_t nColon = strSpec.find(':');
    // With no colon, npos makes substr take the whole spec as the kind.
    const std::string strKind = strSpec.substr(0, nColon);
    const auto pKind = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                    [&](const CKindName& kind) { return strKind == kind.pName; });
    if (pKind == std::end(kKindNames)) {
        strError = "unknown fault \"" + strKind + "\" (known: " + SimFaultKindNames() + ")";
        return false;
    }
    // Resetting first means a setting left out keeps its default, e.g. "drop-out" alone gives
    // block -1 and count 1.
    fault = CSimFault{};
    fault.m_eKind = pKind->eKind;
    if (nColon == std::string::npos)
        return true;

    std::size_t nStart = nColon + 1;
    // The <= lets an empty item after a trailing comma or a bare colon reach the check below and
    // fail, e.g. "silence:" reports an empty setting.
    while (nStart <= strSpec.size()) {
        std::size_t nEnd = strSpec.find(',', nStart);
        if (nEnd == std::string::npos)
            nEnd = strSpec.size();
        const std::string strItem = strSpec.substr(nStart, nEnd - nStart);
        const std::size_t nEquals = strItem.find('=');
        const std::string strKey = strItem.substr(0, nEquals);
        int nValue = 0;
        if (nEquals == std::string::npos || !ParseCount(strItem.substr(nEquals + 1), nValue)) {
            strError = "fault setting \"" + strItem + "\" needs a whole number, e.g. block=500";
            return false;
        }
        if (strKey == "block")
            fault.m_nBlock = nValue;
        else if (strKey == "count")
            fault.m_nCount = nValue;
        else if (strKey == "after")
            fault.m_nAfterMs = nValue;
        else {
            strError = "unknown fault setting \"" + strKey + "\" (known: block, count, after)";
            return false;
        }
        // Steps past the comma; after the last item nStart becomes size + 1, which ends the loop.
        nStart = nEnd + 1;
    }
    return true;
}

std::string SimFaultKindNames()
{
    std::string strNames;
    for (const CKindName& kind : kKindNames) {
        if (!strNames.empty())
            strNames += ", ";
        strNames += kind.pName;
    }
    return strNames;
}

bool ParseSimProfile(const std::string& strName, ESimProfile& eProfile)
{
    if (strName == "run")
        eProfile = ESimProfile::Run;
    else if (strName == "script")
        eProfile = ESimProfile::Script;
    else
        return false;
    return true;
}
