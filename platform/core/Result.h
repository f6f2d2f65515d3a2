/*
 * Carries either a value or an Error out of a function, so callers test isError() before taking
 * one or the other. Asking for the wrong one trips an assertion. A separate form for void keeps
 * just an optional Error.
 */
#pragma once
// Result<T>: a value or the Error that explains why there is none.

#include "platform/core/Assert.h"
#include "platform/core/Error.h"

#include <optional>
#include <utility>
#include <variant>

namespace pf {

template <class T> class [[nodiscard]] Result {
public:
    // Both constructors are implicit, so a function can return a plain value or an Error directly.
    Result(T value)
        : m_state(std::move(value))
    {
    }
    Result(Error error)
        : m_state(std::move(error))
    {
    }

    bool isError() const { return std::holds_alternative<Error>(m_state); }
    explicit operator bool() const { return !isError(); }

    T& value() &
    {
        ORV_ASSERT(!isError(), "value() on a failed Result");
        return std::get<T>(m_state);
    }
    const T& value() const&
    {
        ORV_ASSERT(!isError(), "value() on a failed Result");
        return std::get<T>(m_state);
    }
    // Chosen for a temporary or moved Result, as in std::move(stored).value(), so the value is
    // moved out, not copied.
    T&& value() &&
    {
        ORV_ASSERT(!isError(), "value() on a failed Result");
        return std::get<T>(std::move(m_state));
    }
    T valueOr(T fallback) const { return isError() ? std::move(fallback) : std::get<T>(m_state); }

    const Error& error() const
    {
        ORV_ASSERT(isError(), "error() on a successful Result");
        return std::get<Error>(m_state);
    }

private:
    std::variant<T, Error> m_state;
};

template <> class [[nodiscard]] Result<void> {
public:
    // A default-made Result<void> means success, which is what "return {}" yields.
    Result() = default;
    Result(Error error)
        : m_error(std::move(error))
    {
    }

    bool isError() const { return m_error.has_value(); }
    explicit operator bool() const { return !isError(); }
    const Error& error() const
    {
        ORV_ASSERT(isError(), "error() on a successful Result");
        return *m_error;
    }

private:
    std::optional<Error> m_error;
};

}
