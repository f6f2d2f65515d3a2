#pragma once
// ViewId: the explicit identity of a view among its siblings (an item's id in a ForEach, or `id()`).

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace decl {

struct ViewId {
    std::string value;

    ViewId() = default;
    ViewId(std::string text)
        : value("s:" + std::move(text))
    {
    }
    ViewId(std::string_view text)
        : ViewId(std::string(text))
    {
    }
    ViewId(const char* text)
        : ViewId(std::string(text))
    {
    }
    template <class N>
    requires std::is_integral_v<N> ViewId(N number)
        : value("n:" + std::to_string(number))
    {
    }

    bool operator==(const ViewId&) const = default;
    auto operator<=>(const ViewId&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ViewId& id)
{
    return out << id.value;
}

}
