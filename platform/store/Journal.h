#pragma once
// Journal: one machine's append-only file of change lines, each whole or absent.

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace store {

/// A line is "<length> <crc32 in hex> <text>\n": the length and checksum of the text let a reader tell a line the
/// writer finished from one it was killed in, or one a sync engine has only half delivered. Journals lie in a synced
/// folder that other programs write, so a journal is opened without following a symbolic link and anything but a
/// regular file is refused; a read takes a bounded number of bytes, and a line longer than `maxLineBytes` is passed
/// over unread. Any thread; one writer per file.
class Journal {
public:
    /// The longest line a reader takes; longer ones are skipped (and counted as damaged).
    static constexpr std::size_t maxLineBytes = 32u << 20;
    /// The most bytes one read takes in (the longest line with its frame); the rest waits for the next read.
    static constexpr std::size_t maxReadBytes = maxLineBytes + 32;

    /// The framed form of one text (which must hold no line break).
    static std::string frame(std::string_view text);

    struct Read {
        std::vector<std::string> texts;
        /// Where the next read starts: past the last line that ended, whole or damaged.
        std::uint64_t nextOffset { 0 };
        /// Lines that ended but failed their check, or were too long (skipped).
        int damaged { 0 };
        /// What tells this file from another one made in its place later: the frame of its first line (which, in a
        /// journal this build wrote, is a header with a random generation). Empty while it has no whole first line.
        std::string identity;
        /// The read began at the start because the file is not the one `identity` named.
        bool startedOver { false };
        /// Whole lines lie past `nextOffset` that this read did not take in (it had its fill of bytes).
        bool more { false };
        /// The file is not the one `identity` named, and the read from its start was not allowed: nothing was read.
        bool startOverWaits { false };
        /// When the file goes on past `nextOffset` with a line not yet ended: how far it was looked through. Given to
        /// the next read from `nextOffset`, that read looks only past it until the line ends.
        std::uint64_t searchedTo { 0 };
        /// The stretches [from, to) of lines of at least `passedOverBytes` that ended and failed their check (or were
        /// too long): nothing in them is ever taken, so a reader reading the file again need not read them again.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> passedOver;
    };
    /// The shortest damaged line a read tells in `Read::passedOver`.
    static constexpr std::uint64_t passedOverBytes = 4096;
    /// The whole lines from `offset` on; a last line without its end is left for a later read. Given the identity an
    /// earlier read reported, a file that is no longer that one (made again, or compacted by its writer) is read from
    /// its start (unless `mayStartOver` is false: then nothing is read); so is a file shorter than `offset`. A missing
    /// file reads as empty. A read costs what the file holds: the stretches a sparse file never had written are not
    /// read, and the search for the end of a line longer than `maxLineBytes` looks through a bounded stretch a read.
    /// Given `until`, nothing past it is read: the lines that end before it (what an earlier read took, read again).
    static pf::Result<Read> read(const std::filesystem::path&, std::uint64_t offset, std::string_view identity = {},
        bool mayStartOver = true, std::uint64_t searchedTo = 0,
        std::uint64_t until = std::numeric_limits<std::uint64_t>::max());

    /// The identity a read of the file would report; empty for a file that is missing, not a plain file, or has no
    /// first line yet.
    static std::string identityOf(const std::filesystem::path&);
    /// The text of the file's first line when it is whole and within `maxBytes` (a header); empty otherwise.
    static std::string firstText(const std::filesystem::path&, std::size_t maxBytes = 4096);

    /// Appends the lines and flushes them to the disk before returning; the file is made when missing, and a file
    /// made (or found empty) begins with `header` when one is given. A file whose end is a line the writer never
    /// finished is cut back to its last whole line first. A symbolic link, FIFO or device in the journal's place is
    /// refused (malformed), never written through.
    static pf::Result<void> append(
        const std::filesystem::path&, const std::vector<std::string>& texts, std::string_view header = {});

    /// Writes the file anew with these lines (the first usually a header), whole or not at all: a temporary file
    /// beside it renamed into its place, which also replaces a link or other file found there rather than following it.
    static pf::Result<void> replace(const std::filesystem::path&, const std::vector<std::string>& texts);

    /// Tests: the next append writes only this many bytes, then calls the hook (which is expected not to return).
    static void interruptNextAppendForTesting(std::size_t bytes, void (*hook)());
    /// Tests: the next append fails as a write would with this errno (ENOSPC: the disk is full).
    static void failNextAppendForTesting(int error);
    /// Tests: the next append or replace first calls the hook (to change the folder between a look and the write).
    static void beforeNextWriteForTesting(void (*hook)());
};

std::uint32_t crc32(std::string_view);

}
