#pragma once
// PropertyList: one property-list value (dictionary, array, text, number, date, data, archive UID), read from and
// written to XML and binary property-list files.

#include "platform/core/Date.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace pf {

/// A regular value type; copies are deep. Safe to use from any thread (no shared state).
class PropertyList {
public:
    /// A reference into the object table of a keyed archive.
    struct Uid {
        uint64_t value { 0 };
        bool operator==(const Uid&) const = default;
    };
    /// The absent object of a keyed archive (NSNull). A plain property-list file cannot hold it.
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Data = std::vector<uint8_t>;
    using Array = std::vector<PropertyList>;
    using Dictionary = std::map<std::string, PropertyList>;

    enum class Type { boolean, integer, real, string, date, data, array, dictionary, uid, null };
    enum class Format { xml, binary };

    PropertyList()
        : m_value(Dictionary {})
    {
    }
    PropertyList(bool value)
        : m_value(value)
    {
    }
    PropertyList(int value)
        : m_value(int64_t { value })
    {
    }
    PropertyList(int64_t value)
        : m_value(value)
    {
    }
    PropertyList(double value)
        : m_value(value)
    {
    }
    PropertyList(std::string value)
        : m_value(std::move(value))
    {
    }
    PropertyList(const char* value)
        : m_value(std::string(value))
    {
    }
    PropertyList(Date value)
        : m_value(value)
    {
    }
    PropertyList(Data value)
        : m_value(std::move(value))
    {
    }
    PropertyList(Array value)
        : m_value(std::move(value))
    {
    }
    PropertyList(Dictionary value)
        : m_value(std::move(value))
    {
    }
    PropertyList(Uid value)
        : m_value(value)
    {
    }
    PropertyList(Null value)
        : m_value(value)
    {
    }

    Type type() const { return static_cast<Type>(m_value.index()); }

    /// The stored alternative, or null when the value holds another type.
    template <class T> const T* getIf() const { return std::get_if<T>(&m_value); }
    template <class T> T* getIf() { return std::get_if<T>(&m_value); }

    // Number reads accept any number kind whose value converts without loss (a boolean reads as 0 or 1, a whole
    // real as an integer, an integer 0 or 1 as a boolean); text never reads as a number.
    std::optional<bool> asBool() const;
    std::optional<int64_t> asInteger() const;
    std::optional<double> asReal() const;
    const std::string* asString() const { return getIf<std::string>(); }
    const Array* asArray() const { return getIf<Array>(); }
    const Dictionary* asDictionary() const { return getIf<Dictionary>(); }

    /// The value under a key of a dictionary; null when absent or when this is no dictionary.
    const PropertyList* find(const std::string& key) const;

    /// Parses an XML or a binary property list (told apart by their first bytes). Damaged input, a Null, nesting
    /// deeper than maximumDepth, or a text or key that is not UTF-8 (or holds a NUL) gives Error{malformed}.
    static Result<PropertyList> parse(std::span<const uint8_t> bytes);
    static Result<PropertyList> parse(std::string_view text);
    /// Writes the value; fails with invalidArgument when it holds a Null, or a text or key that is not UTF-8 or
    /// holds a NUL (it would be cut or changed on the way). A binary list keeps every date exactly, as parse()
    /// reads it back; XML, as the format is, keeps dates to the second.
    Result<std::vector<uint8_t>> serialize(Format) const;

    static constexpr int maximumDepth = 128;

    bool operator==(const PropertyList&) const = default;

private:
    std::variant<bool, int64_t, double, std::string, Date, Data, Array, Dictionary, Uid, Null> m_value;
};

const char* propertyListTypeName(PropertyList::Type);
std::ostream& operator<<(std::ostream&, const PropertyList&);

}
