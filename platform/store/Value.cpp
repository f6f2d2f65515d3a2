/*
 * Reads, names and prints a tagged value whose kind is the index of the alternative its variant
 * holds, so the order of the kinds must match that of the alternatives. The readings look at the
 * kind first and fall back to a neutral result instead of throwing. Printing picks the reading
 * that fits the kind, so it never meets a fallback.
 */
#include "platform/store/Value.h"

namespace store {

Value::Value(const Value&) = default;
// A moved-from value keeps its kind: a moved text still reports text, with unspecified contents.
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;

bool Value::asBool() const
{
    switch (kind()) {
    case Kind::boolean:
        return std::get<bool>(m_state);
    case Kind::integer:
        return std::get<std::int64_t>(m_state) != 0;
    case Kind::real:
        return std::get<double>(m_state) != 0;
    default:
        return false;
    }
}

std::int64_t Value::asInteger() const
{
    switch (kind()) {
    case Kind::boolean:
        return std::get<bool>(m_state) ? 1 : 0;
    case Kind::integer:
        return std::get<std::int64_t>(m_state);
    case Kind::real: {
        double real = std::get<double>(m_state);
        // NaN is the one real unequal to itself; it must be caught here, as it would pass both
        // range tests below and converting it is undefined.
        if (!(real == real))
            return 0;
        // The bound is 2^63 as a double, one above INT64_MAX, hence >=. Reals within the bounds
        // drop their fraction: -2.7 gives -2.
        if (real >= 9.2233720368547758e18)
            return INT64_MAX;
        if (real <= -9.2233720368547758e18)
            return INT64_MIN;
        return static_cast<std::int64_t>(real);
    }
    default:
        return 0;
    }
}

double Value::asReal() const
{
    switch (kind()) {
    case Kind::boolean:
        return std::get<bool>(m_state) ? 1 : 0;
    case Kind::integer:
        // Integers beyond 2^53 in magnitude may be rounded.
        return static_cast<double>(std::get<std::int64_t>(m_state));
    case Kind::real:
        return std::get<double>(m_state);
    case Kind::date:
        // A date reads as its seconds here, whereas asInteger gives 0 for it.
        return std::get<pf::Date>(m_state).secondsSince1970;
    default:
        return 0;
    }
}

const std::string& Value::asText() const
{
    // Static, since the caller gets a reference that must outlive the call.
    static const std::string empty;
    return kind() == Kind::text ? std::get<std::string>(m_state) : empty;
}

pf::Date Value::asDate() const
{
    return kind() == Kind::date ? std::get<pf::Date>(m_state) : pf::Date {};
}

const Bytes& Value::asBytes() const
{
    static const Bytes empty;
    return kind() == Kind::binary ? std::get<Bytes>(m_state) : empty;
}

const char* valueKindName(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::null:
        return "null";
    case Value::Kind::boolean:
        return "Boolean";
    case Value::Kind::integer:
        return "integer";
    case Value::Kind::real:
        return "real";
    case Value::Kind::text:
        return "text";
    case Value::Kind::date:
        return "date";
    case Value::Kind::binary:
        return "binary";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::null:
        return out << "null";
    case Value::Kind::boolean:
        return out << (value.asBool() ? "true" : "false");
    case Value::Kind::integer:
        return out << value.asInteger();
    case Value::Kind::real:
        return out << value.asReal();
    case Value::Kind::text:
        // Quotes inside the text are not escaped.
        return out << '"' << value.asText() << '"';
    case Value::Kind::date:
        return out << value.asDate();
    case Value::Kind::binary:
        return out << value.asBytes().size() << " bytes";
    }
    return out;
}

}
