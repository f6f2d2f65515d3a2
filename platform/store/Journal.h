#pragma once
// Journal: one machine's append-only file of change lines, each whole or absent.

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace store {

/// A line is "<length> <crc32 in hex> <text>\n": the length and checksum of the text let a reader tell a line the
/// writer finished from one it was killed in, or one a sync engine has only half delivered. Any thread; one writer
/// per file.
class Journal {
public:
    /// The framed form of one text (which must hold no line break).
    static std::string frame(std::string_view text);

    struct Read {
        std::vector<std::string> texts;
        /// Where the next read starts: past the last line that ended, whole or damaged.
        std::uint64_t nextOffset { 0 };
        /// Lines that ended but failed their check (skipped).
        int damaged { 0 };
    };
    /// The whole lines from `offset` on; a last line without its end is left for a later read.
    static pf::Result<Read> read(const std::filesystem::path&, std::uint64_t offset);

    /// Appends the lines and flushes them to the disk before returning; the file is made when missing. A file whose
    /// end is a line the writer never finished is cut back to its last whole line first.
    static pf::Result<void> append(const std::filesystem::path&, const std::vector<std::string>& texts);

    /// Tests: the next append writes only this many bytes, then calls the hook (which is expected not to return).
    static void interruptNextAppendForTesting(std::size_t bytes, void (*hook)());
};

std::uint32_t crc32(std::string_view);

}
