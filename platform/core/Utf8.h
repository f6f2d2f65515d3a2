#pragma once
// UTF-8 text at the byte level: checking it, cutting it at a character, replacing what is ill-formed, and stepping
// over, counting, decoding and encoding its code points. Ill-formed means any byte sequence Unicode refuses: a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate or a code point past U+10FFFF.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

/// Whether the bytes are well-formed UTF-8 throughout.
bool isUtf8(std::string_view);

/// The text with each ill-formed part replaced by U+FFFD, one for each maximal part Unicode's conversion rules name
/// (so "\xE2\x82" is one replacement, "\xC0\xAF" two); well-formed text comes back unchanged.
std::string replacingIllFormedUtf8(std::string_view);

/// The longest start of the text of at most `limit` bytes that does not end inside a character's sequence. An
/// ill-formed byte counts as a character of its own, so the cut never reaches back further than one sequence.
std::string_view utf8Prefix(std::string_view, std::size_t limit);

/// Offsets of character boundaries, in bytes; an ill-formed byte counts as a character of its own. The start of the
/// character that holds `at` (the text's size at or past its end).
std::size_t utf8CharacterStart(std::string_view, std::size_t at);
/// The boundary after the character that holds `at`; the text's size at or past its end.
std::size_t utf8NextCharacter(std::string_view, std::size_t at);
/// The boundary before `at` (a boundary or not); 0 at the start.
std::size_t utf8PreviousCharacter(std::string_view, std::size_t at);

/// How many code points the text holds, each ill-formed part counted as one.
std::size_t utf8CodePointCount(std::string_view);

/// The code point at `at` (a boundary), and `at` moved past it; nothing for an ill-formed part, which `at` is moved
/// past all the same. `at` at or past the end gives nothing and stays.
std::optional<char32_t> decodeUtf8(std::string_view, std::size_t& at);

/// Appends the code point as UTF-8; a surrogate or a value past U+10FFFF, which has no UTF-8 form, appends U+FFFD.
void appendUtf8(std::string&, char32_t);

}
