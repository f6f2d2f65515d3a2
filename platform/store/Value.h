#pragma once
// Value: one attribute value of a stored object (null, Boolean, integer, real, text, date or bytes).

#include "platform/core/Date.h"

#include <concepts>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace store {

using Bytes = std::vector<std::uint8_t>;

/// A regular value type: copyable, comparable and printable. Any thread.
class Value {
public:
    enum class Kind { null, boolean, integer, real, text, date, binary };

    Value() = default;
    // Out of line: inlined variant moves trip g++ 12's maybe-uninitialized warning at many call sites.
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    // Inline: a row of numbers is freed without a call for each of them.
    ~Value() = default;
    Value(std::nullptr_t) { }
    Value(bool value)
        : m_state(value)
    {
    }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T value)
        : m_state(static_cast<std::int64_t>(value))
    {
    }
    Value(double value)
        : m_state(value)
    {
    }
    Value(float value)
        : m_state(static_cast<double>(value))
    {
    }
    Value(std::string value)
        : m_state(std::move(value))
    {
    }
    Value(std::string_view value)
        : m_state(std::string(value))
    {
    }
    Value(const char* value)
        : m_state(std::string(value))
    {
    }
    Value(pf::Date value)
        : m_state(value)
    {
    }
    Value(Bytes value)
        : m_state(std::move(value))
    {
    }

    Kind kind() const { return static_cast<Kind>(m_state.index()); }
    bool isNull() const { return kind() == Kind::null; }
    bool isNumeric() const { return kind() == Kind::boolean || kind() == Kind::integer || kind() == Kind::real; }

    /// The readings below give 0, false, the empty text or empty bytes for a value of another kind,
    /// except that Booleans, integers and reals read as one another.
    bool asBool() const;
    std::int64_t asInteger() const;
    double asReal() const;
    const std::string& asText() const;
    pf::Date asDate() const;
    const Bytes& asBytes() const;

    /// Makes the value this text, reusing the storage of a text it holds (rows read into objects this way).
    void assignText(std::string_view text)
    {
        if (auto* held = std::get_if<std::string>(&m_state))
            held->assign(text.data(), text.size());
        else
            m_state.emplace<std::string>(text);
    }

    /// Makes the value a number, a date or null in place.
    void assignNull() { m_state.emplace<std::monostate>(); }
    void assignBool(bool value) { m_state.emplace<bool>(value); }
    void assignInteger(std::int64_t value) { m_state.emplace<std::int64_t>(value); }
    void assignReal(double value) { m_state.emplace<double>(value); }
    void assignDate(pf::Date value) { m_state.emplace<pf::Date>(value); }

    /// Whether the value holds no memory of its own (a number, a date, null or a text short enough to sit inside
    /// the value), so that its storage may be released without running its destructor.
    bool holdsNoMemory() const
    {
        if (const auto* text = std::get_if<std::string>(&m_state))
            return text->capacity() <= shortTextCapacity();
        if (const auto* bytes = std::get_if<Bytes>(&m_state))
            return bytes->capacity() == 0;
        return true;
    }

    bool operator==(const Value&) const = default;

private:
    static std::size_t shortTextCapacity()
    {
        static const std::size_t capacity = std::string().capacity();
        return capacity;
    }

    std::variant<std::monostate, bool, std::int64_t, double, std::string, pf::Date, Bytes> m_state;
};

const char* valueKindName(Value::Kind);
std::ostream& operator<<(std::ostream&, const Value&);

}
