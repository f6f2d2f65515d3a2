#pragma once
// Percent coding of the parts of a URL (RFC 3986): bytes written as "%" and two hexadecimal digits.

#include <optional>
#include <string>
#include <string_view>

namespace pf {

/// Every byte written as "%XX" (upper-case digits) but the unreserved ones (letters, digits, "-", ".", "_", "~")
/// and those in `kept`.
std::string percentEncoded(std::string_view, std::string_view kept = {});
/// The bytes the text stands for; nothing when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> percentDecoded(std::string_view);

}
