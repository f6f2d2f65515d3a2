#include "platform/store/Journal.h"

#include <fmt/core.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

std::atomic<std::size_t> s_interruptAfter { 0 };
std::atomic<void (*)()> s_interruptHook { nullptr };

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

Parsed parseLine(std::string_view rest)
{
    Parsed parsed;
    auto end = rest.find('\n');
    if (end == std::string_view::npos)
        return parsed;
    parsed.ended = true;
    parsed.length = end + 1;
    std::string_view line = rest.substr(0, end);
    auto firstSpace = line.find(' ');
    if (firstSpace == std::string_view::npos)
        return parsed;
    auto secondSpace = line.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos)
        return parsed;
    std::size_t length = 0;
    std::uint32_t sum = 0;
    auto lengthText = line.substr(0, firstSpace);
    auto sumText = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    if (std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length).ec != std::errc {}
        || std::from_chars(sumText.data(), sumText.data() + sumText.size(), sum, 16).ec != std::errc {})
        return parsed;
    auto text = line.substr(secondSpace + 1);
    if (text.size() != length || crc32(text) != sum)
        return parsed;
    parsed.whole = true;
    parsed.text = text;
    return parsed;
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

pf::Result<Journal::Read> Journal::read(const std::filesystem::path& path, std::uint64_t offset)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Read { {}, 0, 0 };
        return ioError(errno, "read", path);
    }
    struct stat info { };
    ::fstat(fd, &info);
    auto size = static_cast<std::uint64_t>(info.st_size);
    // A file shorter than where we stopped was replaced (or cut back): read it again from the start; lines applied
    // twice change nothing.
    if (offset > size)
        offset = 0;
    std::string bytes(size - offset, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    Read result;
    std::string_view rest(bytes);
    std::uint64_t at = offset;
    while (!rest.empty()) {
        auto parsed = parseLine(rest);
        if (!parsed.ended)
            break;
        if (parsed.whole)
            result.texts.emplace_back(parsed.text);
        else
            ++result.damaged;
        rest.remove_prefix(parsed.length);
        at += parsed.length;
    }
    result.nextOffset = at;
    return result;
}

pf::Result<void> Journal::append(const std::filesystem::path& path, const std::vector<std::string>& texts)
{
    if (texts.empty())
        return {};
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return ioError(errno, "open", path);
    // Cut back a line this machine was killed in: it never counted, and what it held is written again below.
    struct stat info { };
    ::fstat(fd, &info);
    if (info.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
            auto read = Journal::read(path, 0);
            off_t keep = read.isError() ? 0 : static_cast<off_t>(read.value().nextOffset);
            if (::ftruncate(fd, keep) != 0) {
                int code = errno;
                ::close(fd);
                return ioError(code, "repair", path);
            }
        }
    }
    std::string bytes;
    for (const auto& text : texts)
        bytes += frame(text);
    off_t start = ::lseek(fd, 0, SEEK_END);
    bool ok;
    if (auto cut = s_interruptAfter.exchange(0); cut > 0 && cut < bytes.size()) {
        ok = writeAll(fd, bytes.data(), cut);
        ::fsync(fd);
        if (auto hook = s_interruptHook.load())
            hook();
        ok = ok && writeAll(fd, bytes.data() + cut, bytes.size() - cut);
    } else {
        ok = writeAll(fd, bytes.data(), bytes.size());
    }
    if (!ok || ::fsync(fd) != 0) {
        int code = errno;
        // Leave no half line behind for the readers when the disk is full.
        (void)!::ftruncate(fd, start);
        ::close(fd);
        return ioError(code, "write", path);
    }
    ::close(fd);
    return {};
}

void Journal::interruptNextAppendForTesting(std::size_t bytes, void (*hook)())
{
    s_interruptHook.store(hook);
    s_interruptAfter.store(bytes);
}

}
