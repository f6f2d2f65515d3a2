#pragma once
// ArchiveFields: the named values a node kind adds to its entry in a scene archive.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace scene {

/// Integers, numbers, texts and lists of texts by key. A reader asks for the type it expects and gets none when
/// the key is missing or holds another type. A plain value.
class ArchiveFields {
public:
    using Value = std::variant<std::int64_t, double, std::string, std::vector<std::string>>;

    void set(const std::string& key, Value value) { m_values[key] = std::move(value); }
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<double> number(const std::string& key) const;
    std::optional<std::string> text(const std::string& key) const;
    std::optional<std::vector<std::string>> texts(const std::string& key) const;
    const std::map<std::string, Value>& values() const { return m_values; }

private:
    std::map<std::string, Value> m_values;
};

}
