/*
 * Turns bytes into hexadecimal text and back, building on the single-digit helpers of the header.
 */
#include "platform/core/Hex.h"

namespace pf {

void appendHex(std::string& text, std::uint8_t byte, HexCase letters)
{
    text.push_back(hexDigit(byte >> 4, letters));
    // hexDigit keeps just the low four bits, so the whole byte can be passed: 0xaf gives 'a', then
    // 'f'.
    text.push_back(hexDigit(byte, letters));
}

std::string hexText(std::span<const std::uint8_t> bytes, HexCase letters)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (auto byte : bytes)
        appendHex(text, byte, letters);
    return text;
}

std::optional<std::vector<std::uint8_t>> bytesFromHex(std::string_view text)
{
    // An empty text passes and yields an empty vector, not nullopt.
    if (text.size() % 2)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigitValue(text[i]), low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

}
