#pragma once
// TextRange: a span of a text in bytes of its UTF-8 form, always on character boundaries.

#include <cstddef>

namespace ui {

struct TextRange {
    size_t location { 0 };
    size_t length { 0 };

    size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

}
