#pragma once
// ManagedParser: turns stored records into plain dictionaries and arrays, following their relationships.

#include "platform/store/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace store {
class Object;
}

namespace orv {

/// A plain value: an attribute value, an array of plain values, or a dictionary of them.
struct PlainValue {
    using Array = std::vector<PlainValue>;
    using Dictionary = std::map<std::string, PlainValue>;
    std::variant<store::Value, Array, Dictionary> content;

    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&content); }
    const Array* array() const { return std::get_if<Array>(&content); }
    const store::Value* value() const { return std::get_if<store::Value>(&content); }
};

/// Converts each record at most once and never walks back into the entity the conversion started from, so one
/// parser serves one conversion. Main thread only, like the records.
class ManagedParser {
public:
    static std::shared_ptr<ManagedParser> create();

    /// One dictionary per record not converted before; an empty array for no input.
    PlainValue::Array convertToArray(
        const std::vector<std::shared_ptr<store::Object>>*, const std::optional<std::string>& parentNode = {});
    PlainValue::Dictionary convertToDictionary(
        const std::shared_ptr<store::Object>&, const std::optional<std::string>& parentNode = {});

    const std::set<const store::Object*>& parsedObjs() const { return m_parsedObjs; }

private:
    ManagedParser() = default;
    std::set<const store::Object*> m_parsedObjs;
    /// Keeps every record reached alive while the parser lives, so the set never names a freed record.
    std::vector<std::shared_ptr<store::Object>> m_reached;
};

}
