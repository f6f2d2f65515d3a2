#pragma once
// Bytes written in base64 (RFC 4648), on GLib's encoder.

#include <cstdint>
#include <span>
#include <string>

namespace pf {

/// The standard alphabet with its '=' padding, on one line.
std::string base64Text(std::span<const std::uint8_t>);
/// The alphabet safe in addresses and file names ('-' and '_' for '+' and '/') without padding, as tokens and
/// PKCE verifiers are written.
std::string base64UrlText(std::span<const std::uint8_t>);

}
