#pragma once
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Arguments of one ruvara-cli command: options with a value ("--out FILE"), flags ("--radio")
// and positional arguments. Unknown or malformed arguments raise CUsageError.
class CUsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CCliArgs
{
public:
    // Parses `args` knowing which options take a value and which are flags.
    CCliArgs(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
             const std::set<std::string>& flags);

    bool Has(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    std::string Required(const std::string& name) const;
    // A whole number >= nMinimum, or CUsageError naming the option.
    std::optional<long> Number(const std::string& name, long nMinimum) const;
    const std::vector<std::string>& Positional() const { return m_Positional; }

private:
    std::map<std::string, std::string> m_Values;
    std::set<std::string> m_Flags;
    std::vector<std::string> m_Positional;
};
