/*
 * Does the arithmetic on animated values: interpolate finds a value between two others, and
 * distance measures how far apart they are. Both first compare the variants' kinds, then visit one
 * value and read the other as the same type. The index check must come first, because std::get
 * throws on a different kind.
 */
#include "platform/ui/AnimationValue.h"

#include <cmath>

namespace ui {

namespace {

double mix(double a, double b, double f)
{
    // The factor is not clamped: from 10 to 20, 0.5 gives 15 and 1.2 gives 22.
    return a + (b - a) * f;
}

}

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double f)
{
    if (from.index() != to.index())
        return f < 1 ? from : to;
    return std::visit(
        [&](const auto& a) -> AnimationValue {
            using T = std::decay_t<decltype(a)>;
            const T& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, double>) {
                return mix(a, b, f);
            } else if constexpr (std::is_same_v<T, gfx::Point>) {
                return gfx::Point { mix(a.x, b.x, f), mix(a.y, b.y, f) };
            } else if constexpr (std::is_same_v<T, gfx::Size>) {
                return gfx::Size { mix(a.width, b.width, f), mix(a.height, b.height, f) };
            } else if constexpr (std::is_same_v<T, gfx::Rect>) {
                return gfx::Rect(mix(a.origin.x, b.origin.x, f), mix(a.origin.y, b.origin.y, f),
                    mix(a.size.width, b.size.width, f), mix(a.size.height, b.size.height, f));
            } else if constexpr (std::is_same_v<T, gfx::Color>) {
                return a.blended(f, b);
            } else {
                // The last branch takes whatever kind is not named above, so a new kind in the
                // variant needs its own branch before it. Matrix entries are mixed one by one, not
                // as angles: halfway from the identity to a half turn, a and d are both 0 and the
                // content collapses to a point.
                return gfx::AffineTransform { mix(a.a, b.a, f), mix(a.b, b.b, f), mix(a.c, b.c, f), mix(a.d, b.d, f),
                    mix(a.tx, b.tx, f), mix(a.ty, b.ty, f) };
            }
        },
        from);
}

double distance(const AnimationValue& from, const AnimationValue& to)
{
    // With 0 between different kinds, paced key frames give that step no time as long as other
    // steps have length, so the value jumps.
    if (from.index() != to.index())
        return 0;
    return std::visit(
        [&](const auto& a) -> double {
            using T = std::decay_t<decltype(a)>;
            const T& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, double>) {
                return std::fabs(b - a);
            } else if constexpr (std::is_same_v<T, gfx::Point>) {
                return std::hypot(b.x - a.x, b.y - a.y);
            } else if constexpr (std::is_same_v<T, gfx::Size>) {
                return std::hypot(b.width - a.width, b.height - a.height);
            } else if constexpr (std::is_same_v<T, gfx::Rect>) {
                // Nested hypot calls equal one root over all four squares: an origin moved by 3
                // and 4 and a height grown by 12 give hypot(5, 12) = 13.
                return std::hypot(std::hypot(b.origin.x - a.origin.x, b.origin.y - a.origin.y),
                    std::hypot(b.size.width - a.size.width, b.size.height - a.size.height));
            } else if constexpr (std::is_same_v<T, gfx::Color>) {
                double r = b.red() - a.red(), g = b.green() - a.green(), bl = b.blue() - a.blue(),
                       al = b.alpha() - a.alpha();
                return std::sqrt(r * r + g * g + bl * bl + al * al);
            } else {
                // Matrix entries and offsets are weighed alike, so a move of 100 points counts far
                // more than a doubling of scale, which changes a and d by 1 each.
                return std::hypot(std::hypot(b.a - a.a, b.b - a.b), std::hypot(b.c - a.c, b.d - a.d),
                    std::hypot(b.tx - a.tx, b.ty - a.ty));
            }
        },
        from);
}

}
