/*
 * Sorts a command's arguments in one pass into flags, options with a value and positional
 * arguments, then answers lookups from those three collections. The flag and value-option name
 * sets given to the constructor decide how each "--name" is read. Required and Number both go
 * through Value, so every lookup sees the same map.
 */
#include "cli/CliArgs.h"

#include <charconv>

CCliArgs::CCliArgs(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                   const std::set<std::string>& flags)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is shorter than two characters, so it stays positional and can stand for
        // standard input; a bare "--" gives an empty name and is rejected below.
        if (arg.size() < 2 || arg.rfind("--", 0) != 0) {
            m_Positional.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(2);
        // Flags are checked first, so a name in both sets is taken as a flag.
        if (flags.count(name)) {
            m_Flags.insert(name);
        } else if (valueOptions.count(name)) {
            if (i + 1 >= args.size())
                throw CUsageError("option " + arg + " needs a value");
            // The next argument is always taken as the value, even if it starts with "--"; a
            // repeated option keeps its last value.
            m_Values[name] = args[++i];
        } else {
            throw CUsageError("unknown option " + arg);
        }
    }
}

bool CCliArgs::Has(const std::string& name) const
{
    return m_Flags.count(name) || m_Values.count(name);
}

std::optional<std::string> CCliArgs::Value(const std::string& name) const
{
    const auto it = m_Values.find(name);
    if (it == m_Values.end())
        return std::nullopt;
    return it->second;
}

std::string CCliArgs::Required(const std::string& name) const
{
    const auto value = Value(name);
    if (!value)
        throw CUsageError("missing --" + name);
    return *value;
}

std::optional<long> CCliArgs::Number(const std::string& name, long nMinimum) const
{
    const auto text = Value(name);
    if (!text)
        return std::nullopt;
    long nValue = 0;
    const auto result = std::from_chars(text->data(), text->data() + text->size(), nValue);
    // Rejects trailing text such as "10s", a leading "+", values out of range for long, and
    // anything below nMinimum; an absent option gives nullopt instead.
    if (result.ec != std::errc{} || result.ptr != text->data() + text->size() || nValue < nMinimum)
        throw CUsageError("--" + name + " needs a whole number of at least "
                          + std::to_string(nMinimum) + ", not \"" + *text + "\"");
    return nValue;
}
