#include "platform/store/Journal.h"

#include "platform/core/FileSystem.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

std::atomic<std::size_t> s_interruptAfter { 0 };
std::atomic<void (*)()> s_interruptHook { nullptr };
std::atomic<int> s_failWith { 0 };
std::atomic<void (*)()> s_beforeWrite { nullptr };

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

std::string readAt(int fd, std::uint64_t offset, std::uint64_t count)
{
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

/// The length and checksum that open the file's first line; they name its first text, so a file made again (or
/// rewritten by its writer, whose first line is a header with a new generation) has another.
std::string firstLineIdentity(int fd)
{
    auto start = readAt(fd, 0, 32);
    auto first = start.find(' ');
    auto second = first == std::string::npos ? first : start.find(' ', first + 1);
    if (second == std::string::npos)
        return {};
    return start.substr(0, second);
}

/// The bytes of [offset, offset + count), reading only what the file holds: a hole (a stretch a sparse file never
/// had written) reads as zeros without being read, so the cost is that of the data alone.
std::string readData(int fd, std::uint64_t offset, std::uint64_t count)
{
    std::string bytes(count, '\0');
    const std::uint64_t end = offset + count;
    for (std::uint64_t at = offset; at < end;) {
        off_t data = ::lseek(fd, static_cast<off_t>(at), SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO)
                break; // Nothing but a hole to the end.
            data = static_cast<off_t>(at); // No holes told here: read it all.
        }
        if (static_cast<std::uint64_t>(data) >= end)
            break;
        off_t hole = ::lseek(fd, data, SEEK_HOLE);
        std::uint64_t stop = hole < 0 ? end : std::min<std::uint64_t>(static_cast<std::uint64_t>(hole), end);
        if (stop <= static_cast<std::uint64_t>(data))
            stop = end;
        auto got = readAt(fd, static_cast<std::uint64_t>(data), stop - static_cast<std::uint64_t>(data));
        std::copy(
            got.begin(), got.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data - static_cast<off_t>(offset)));
        if (got.size() < stop - static_cast<std::uint64_t>(data))
            break; // The file grew shorter while it was read.
        at = stop;
    }
    return bytes;
}

struct LineEnd {
    std::optional<std::uint64_t> at; // Where the line break lies, when one was found.
    std::uint64_t scannedTo { 0 }; // Where the search stopped otherwise.
};

/// Where the first line break at or after `from` lies, looking at no more than `maxReadBytes` of data (holes hold
/// none and are passed over unread).
LineEnd nextLineEnd(int fd, std::uint64_t from, std::uint64_t size)
{
    constexpr std::uint64_t step = 1u << 20;
    std::uint64_t looked = 0;
    std::uint64_t at = from;
    while (at < size && looked < Journal::maxReadBytes) {
        off_t data = ::lseek(fd, static_cast<off_t>(at), SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO)
                return { std::nullopt, size };
            data = static_cast<off_t>(at);
        }
        at = static_cast<std::uint64_t>(data);
        if (at >= size)
            break;
        auto chunk = readAt(fd, at, std::min(step, size - at));
        if (auto found = chunk.find('\n'); found != std::string::npos)
            return { at + found, at + found };
        if (chunk.empty())
            break;
        at += chunk.size();
        looked += chunk.size();
    }
    return { std::nullopt, std::min(at, size) };
}

/// Where the last line break before `size` lies, reading backwards in bounded steps.
std::optional<std::uint64_t> lastLineEnd(int fd, std::uint64_t size)
{
    constexpr std::uint64_t step = 1u << 20;
    for (std::uint64_t end = size; end > 0;) {
        std::uint64_t begin = end > step ? end - step : 0;
        auto chunk = readAt(fd, begin, end - begin);
        if (auto found = chunk.rfind('\n'); found != std::string::npos)
            return begin + found;
        end = begin;
    }
    return std::nullopt;
}

pf::Error ioError(int code, std::string_view doing, const std::filesystem::path& path)
{
    auto kind = (code == ENOSPC || code == EDQUOT) ? pf::ErrorCode::diskFull
        : (code == EACCES || code == EPERM)        ? pf::ErrorCode::permissionDenied
        : (code == EROFS)                          ? pf::ErrorCode::readOnly
                                                   : pf::ErrorCode::io;
    return pf::Error { kind, fmt::format("Could not {} {}: {}", doing, path.string(), std::strerror(code)) };
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

struct Parsed {
    bool ended { false }; // The line has its end.
    bool whole { false }; // And its length and checksum hold.
    std::size_t length { 0 }; // Bytes of the line with its end.
    std::string_view text;
};

/// The frame that opens a line: the length and checksum given for its text, and where the text begins.
struct Frame {
    bool spaced { false }; // The two spaces that close the frame were found.
    bool read { false }; // And the length and checksum before them read as numbers.
    std::size_t length { 0 };
    std::uint32_t sum { 0 };
    std::size_t textAt { 0 };
};

Frame parseFrame(std::string_view line)
{
    Frame frame;
    auto firstSpace = line.find(' ');
    auto secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos)
        return frame;
    frame.spaced = true;
    frame.textAt = secondSpace + 1;
    auto lengthText = line.substr(0, firstSpace);
    auto sumText = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    frame.read
        = std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), frame.length).ec == std::errc {}
        && std::from_chars(sumText.data(), sumText.data() + sumText.size(), frame.sum, 16).ec == std::errc {};
    return frame;
}

Parsed parseLine(std::string_view rest)
{
    Parsed parsed;
    auto end = rest.find('\n');
    if (end == std::string_view::npos)
        return parsed;
    parsed.ended = true;
    parsed.length = end + 1;
    std::string_view line = rest.substr(0, end);
    auto frame = parseFrame(line);
    if (!frame.read)
        return parsed;
    auto text = line.substr(frame.textAt);
    if (text.size() != frame.length || crc32(text) != frame.sum)
        return parsed;
    parsed.whole = true;
    parsed.text = text;
    return parsed;
}

/// How much of a line is looked at for its frame where the line is not read whole.
constexpr std::uint64_t frameBytes = 64;

/// Whether the line of `length` bytes with its end at `offset` may be whole: within the longest a reader takes, and
/// its frame (as far as `frameBytes` shows it) naming a text of the length the line has.
bool mayBeWhole(int fd, std::uint64_t offset, std::uint64_t length)
{
    if (length > Journal::maxLineBytes)
        return false;
    auto start = readAt(fd, offset, std::min(frameBytes, length - 1));
    auto frame = parseFrame(start);
    if (!frame.spaced) // A frame longer than this, beginning with its length, is looked at whole.
        return start.size() == frameBytes && start.front() >= '0' && start.front() <= '9';
    return frame.read && frame.textAt + frame.length + 1 == length;
}

/// Whether the line at `offset`, as far as `frameBytes` of its frame shows it, names a text whose end lies before
/// `before`: where a line was looked through up to there without an end, it was cut back and written again since.
bool endsBefore(int fd, std::uint64_t offset, std::uint64_t before)
{
    auto frame = parseFrame(readAt(fd, offset, std::min(frameBytes, before - offset)));
    if (!frame.read || frame.length > Journal::maxLineBytes || offset + frame.textAt + frame.length >= before)
        return false;
    char end = 0;
    return ::pread(fd, &end, 1, static_cast<off_t>(offset + frame.textAt + frame.length)) == 1 && end == '\n';
}

}

std::uint32_t crc32(std::string_view data)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries {};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : data)
        c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string Journal::frame(std::string_view text)
{
    return fmt::format("{} {:08x} {}\n", text.size(), crc32(text), text);
}

pf::Result<Journal::Read> Journal::read(const std::filesystem::path& path, std::uint64_t offset,
    std::string_view identity, bool mayStartOver, std::uint64_t searchedTo, std::uint64_t until)
{
    auto opened = pf::openPlainFile(path, O_RDONLY);
    if (opened.isError()) {
        if (opened.error().code == pf::ErrorCode::notFound)
            return Read {};
        return opened.error();
    }
    Descriptor fd(opened.value());
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0)
        return ioError(errno, "read", path);
    auto size = static_cast<std::uint64_t>(info.st_size);
    Read result;
    result.identity = firstLineIdentity(fd.get());
    // A file that is not the one read before (made again, compacted), or shorter than where we stopped, is read
    // again from its start; lines applied twice change nothing.
    if (offset > 0 && ((!identity.empty() && result.identity != identity) || offset > size)) {
        if (!mayStartOver) {
            result.nextOffset = offset;
            result.identity = std::string(identity);
            result.startOverWaits = true;
            return result;
        }
        offset = 0;
        result.startedOver = true;
    }
    // A line not yet ended where the last read stopped: only what was written past where that read looked is looked
    // at, until a line end comes (a torn line cut back and written again ends the file with one).
    if (!result.startedOver && searchedTo > offset && searchedTo <= size) {
        char last = 0;
        bool endsThere = ::pread(fd.get(), &last, 1, static_cast<off_t>(searchedTo - 1)) == 1 && last == '\n';
        // A torn line its writer cut back and wrote again, other than it was, may end within what was looked through:
        // the bytes looked through are no longer those, and the lines from where the last read stopped are read.
        if (!endsThere && !endsBefore(fd.get(), offset, searchedTo)) {
            auto end = nextLineEnd(fd.get(), searchedTo, size);
            if (!end.at) {
                result.nextOffset = offset;
                result.searchedTo = end.scannedTo;
                return result;
            }
            // The line ended: what was looked through is read again only when its frame says a whole line of its
            // length ends there. Otherwise it is damaged, and passed over unread.
            std::uint64_t length = *end.at + 1 - offset;
            if (!mayBeWhole(fd.get(), offset, length)) {
                ++result.damaged;
                if (length >= passedOverBytes)
                    result.passedOver.emplace_back(offset, *end.at + 1);
                offset = *end.at + 1;
            }
        }
    }
    std::uint64_t end = std::min(size, std::max(until, offset));
    std::string bytes = readData(fd.get(), offset, std::min<std::uint64_t>(end - offset, maxReadBytes));
    std::string_view rest(bytes);
    std::uint64_t at = offset;
    while (!rest.empty()) {
        auto parsed = parseLine(rest);
        if (!parsed.ended)
            break;
        if (parsed.whole && parsed.length <= maxLineBytes) {
            result.texts.emplace_back(parsed.text);
        } else {
            ++result.damaged;
            if (parsed.length >= passedOverBytes)
                result.passedOver.emplace_back(at, at + parsed.length);
        }
        rest.remove_prefix(parsed.length);
        at += parsed.length;
    }
    bool passedOver = false;
    bool ended = false; // The line passed over ended.
    if (at == offset && bytes.size() == maxReadBytes && end == size) {
        // One line longer than a whole read: passed over once it has ended. The search for its end takes a bounded
        // look at a time; what it looked through without finding one is passed over, and the search goes on at the
        // next read. A line with no end before the file's does not count yet.
        auto end = nextLineEnd(fd.get(), offset + bytes.size(), size);
        if (end.at) {
            at = *end.at + 1;
            ++result.damaged;
            passedOver = true;
            ended = true;
        } else if (end.scannedTo < size) {
            at = end.scannedTo;
            ++result.damaged;
            passedOver = true;
        }
        if (passedOver)
            result.passedOver.emplace_back(offset, at);
    }
    result.nextOffset = at;
    if (!passedOver && !rest.empty())
        result.searchedTo = offset + bytes.size();
    // More waits only when this read got somewhere: past whole lines, or past an over-long line that ended; the search
    // through an over-long one goes on at the next read, not in this one.
    result.more = at > offset && at < size && (passedOver ? ended : offset + bytes.size() < size);
    return result;
}

std::string Journal::identityOf(const std::filesystem::path& path)
{
    auto opened = pf::openPlainFile(path, O_RDONLY);
    if (opened.isError())
        return {};
    Descriptor fd(opened.value());
    return firstLineIdentity(fd.get());
}

std::string Journal::firstText(const std::filesystem::path& path, std::size_t maxBytes)
{
    auto opened = pf::openPlainFile(path, O_RDONLY);
    if (opened.isError())
        return {};
    Descriptor fd(opened.value());
    auto start = readAt(fd.get(), 0, maxBytes);
    auto parsed = parseLine(start);
    return parsed.whole ? std::string(parsed.text) : std::string();
}

pf::Result<void> Journal::append(
    const std::filesystem::path& path, const std::vector<std::string>& texts, std::string_view header)
{
    if (texts.empty())
        return {};
    if (auto hook = s_beforeWrite.exchange(nullptr))
        hook();
    auto opened = pf::openPlainFile(path, O_RDWR | O_CREAT);
    if (opened.isError())
        return opened.error();
    Descriptor fd(opened.value());
    if (int code = s_failWith.exchange(0); code != 0)
        return ioError(code, "write", path);
    // Cut back a line this machine was killed in: it never counted, and what it held is written again below.
    struct stat info { };
    ::fstat(fd.get(), &info);
    if (info.st_size > 0) {
        char last = '\n';
        if (::pread(fd.get(), &last, 1, info.st_size - 1) == 1 && last != '\n') {
            auto end = lastLineEnd(fd.get(), static_cast<std::uint64_t>(info.st_size));
            off_t keep = end ? static_cast<off_t>(*end + 1) : 0;
            if (::ftruncate(fd.get(), keep) != 0)
                return ioError(errno, "repair", path);
            info.st_size = keep;
        }
    }
    std::string bytes;
    if (info.st_size == 0 && !header.empty())
        bytes += frame(header);
    for (const auto& text : texts)
        bytes += frame(text);
    off_t start = ::lseek(fd.get(), 0, SEEK_END);
    bool ok;
    if (auto cut = s_interruptAfter.exchange(0); cut > 0 && cut < bytes.size()) {
        ok = writeAll(fd.get(), bytes.data(), cut);
        ::fsync(fd.get());
        if (auto hook = s_interruptHook.load())
            hook();
        ok = ok && writeAll(fd.get(), bytes.data() + cut, bytes.size() - cut);
    } else {
        ok = writeAll(fd.get(), bytes.data(), bytes.size());
    }
    if (!ok || ::fsync(fd.get()) != 0) {
        int code = errno;
        // Leave no half line behind for the readers when the disk is full.
        // discard: the write's failure is what is told; a half line left behind fails its check and is passed over
        (void)!::ftruncate(fd.get(), start);
        return ioError(code, "write", path);
    }
    return {};
}

pf::Result<void> Journal::replace(const std::filesystem::path& path, const std::vector<std::string>& texts)
{
    if (auto hook = s_beforeWrite.exchange(nullptr))
        hook();
    std::string bytes;
    for (const auto& text : texts)
        bytes += frame(text);
    return pf::writeFileAtomically(path, bytes);
}

void Journal::interruptNextAppendForTesting(std::size_t bytes, void (*hook)())
{
    s_interruptHook.store(hook);
    s_interruptAfter.store(bytes);
}

void Journal::beforeNextWriteForTesting(void (*hook)())
{
    s_beforeWrite.store(hook);
}

void Journal::failNextAppendForTesting(int error)
{
    s_failWith.store(error);
}

}
