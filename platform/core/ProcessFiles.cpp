/*
 * Reads files under /proc and turns their text into counts and seconds. Each process-wide reader
 * goes the same way: a bounded read through readUnder(), then a parser that takes the text as a
 * parameter and touches no file, so it also works on text from elsewhere. Read errors pass through
 * with their code, so notFound still tells a caller that the process has gone, while text that
 * does not fit gives malformed. The words and trimmed values passed around inside are views into
 * the text read, which has to outlive them; what goes back to the caller is a copy or a number.
 * Nothing is kept between calls.
 */
#include "platform/core/ProcessFiles.h"

#include "platform/core/FileSystem.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pf {

namespace {

// Joins folder and name and reads the file with the bound. A failure other than notFound is looked
// at once more, because a process can end at any moment, and callers should see that as notFound
// and not as a read error.
Result<std::string> readUnder(const std::string& folder, std::string_view name, std::uint64_t maxBytes)
{
    ORV_ASSERT(!name.empty() && name.front() != '/', "a file of a process's folder is named within it");
    auto text = readTextFile(folder + "/" + std::string(name), maxBytes);
    if (!text.isError() || text.error().code == ErrorCode::notFound)
        return text;
    // A process that ends between the open and the read makes the read fail with ESRCH; its folder has gone by then.
    struct stat info { };
    // Asked after the failed read, not before it: a folder found earlier could still vanish before
    // the read. When the folder is still there, the first error stands.
    if (::stat(folder.c_str(), &info) != 0)
        return Error { ErrorCode::notFound, "No process " + folder + ": " + text.error().message };
    return text;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits at runs of blanks, so "  12 kB\n" gives "12" and "kB". No word is ever empty, which lets
// statusNumber() look at a word's first character without a check; blank text gives no words.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        // Trailing blanks bring `at` to the end of the text with no word left, and this keeps an
        // empty one from being added.
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word as an unsigned count; none for anything else (a sign, a fraction, a number too large).
std::optional<std::uint64_t> countOf(std::string_view word)
{
    std::uint64_t value = 0;
    // from_chars stops at the first character that is no digit and still reports success: for
    // "12kB" it gives 12 with `end` at the "k". Comparing `end` with the word's end is what
    // refuses such a word; a number beyond 64 bits comes back as an error.
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

Error malformed(std::string_view what, std::string_view why)
{
    return Error { ErrorCode::malformed, "Malformed " + std::string(what) + ": " + std::string(why) };
}

}

Result<std::string> readProcessFile(std::string_view name, std::uint64_t maxBytes)
{
    return readUnder("/proc/self", name, maxBytes);
}

Result<std::string> readProcessFile(pid_t process, std::string_view name, std::uint64_t maxBytes)
{
    // Refused before a path is built: zero and negative numbers are no process ids, and -1 would
    // otherwise name a folder "/proc/-1".
    if (process <= 0)
        return Error { ErrorCode::invalidArgument, "No process has the id " + std::to_string(process) };
    return readUnder("/proc/" + std::to_string(process), name, maxBytes);
}

// The flag counts whatever the state letter says, so a process still shown as R or D is ending
// once the kernel has marked it: flags 4194564 (0x400104) have the bit 0x4 set, 4194560 (0x400100)
// do not.
bool ProcessStat::isEnding() const
{
    constexpr std::uint64_t exiting = 0x4; // The kernel's PF_EXITING.
    return state == 'Z' || state == 'X' || state == 'x' || (flags & exiting);
}

std::ostream& operator<<(std::ostream& out, const ProcessStat& stat)
{
    return out << "ProcessStat{" << stat.state << " flags " << stat.flags << " user " << stat.userSeconds << "s system "
               << stat.systemSeconds << "s started " << stat.startedSecondsSinceBoot << "s}";
}

Result<ProcessStat> parseProcessStat(std::string_view text, long ticksPerSecond)
{
    ORV_ASSERT(ticksPerSecond > 0, "the kernel's clock ticks");
    auto named = text.rfind(')');
    // For "7 (a) b) S 1" the last ')' is the one before " S", so the name is "a) b". Without any
    // '(' the search gives npos, which is greater than every position, and the line is refused
    // here too.
    if (named == std::string_view::npos || text.find('(') > named)
        return malformed("process stat", "no name in parentheses");
    // One blank before each field and a line break after the last: a field gone empty would move those after it.
    auto rest = text.substr(named + 1);
    if (rest.ends_with('\n'))
        rest.remove_suffix(1);
    std::vector<std::string_view> fields;
    // Each round takes one blank and the field up to the next blank or the end. Two blanks in a
    // row give an empty field and an error, so the fixed positions below cannot shift.
    while (rest.starts_with(' ')) {
        rest.remove_prefix(1);
        auto field = rest.substr(0, rest.find(' '));
        if (field.empty())
            return malformed("process stat", "an empty field after " + std::to_string(fields.size()));
        fields.push_back(field);
        rest.remove_prefix(field.size());
    }
    // The loop ends with text left over just when the first character after the ')' is no blank,
    // as in "7 (a)S 1".
    if (!rest.empty())
        return malformed("process stat", "no blank between the name and the fields");
    // Counted from the state, the field after the name: the flags are the seventh, the user and system times the
    // twelfth and thirteenth, the start the twentieth.
    constexpr std::size_t flagsField = 6, userField = 11, systemField = 12, startField = 19;
    // Twenty fields are enough; those after them are not looked at, so a longer line is accepted.
    if (fields.size() <= startField)
        return malformed("process stat", std::to_string(fields.size()) + " fields after the name");
    // isalpha() is undefined for a negative char, hence the cast.
    if (fields[0].size() != 1 || !std::isalpha(static_cast<unsigned char>(fields[0][0])))
        return malformed("process stat", "the state is \"" + std::string(fields[0]) + "\"");
    auto flags = countOf(fields[flagsField]);
    auto user = countOf(fields[userField]);
    auto system = countOf(fields[systemField]);
    auto started = countOf(fields[startField]);
    if (!flags || !user || !system || !started)
        return malformed("process stat", "a flag or time field is not a count");
    // Divided as doubles to keep parts of a second: 250 ticks at 100 a second are 2.5 s.
    const auto tick = double(ticksPerSecond);
    return ProcessStat { .state = fields[0][0],
        .flags = *flags,
        .userSeconds = double(*user) / tick,
        .systemSeconds = double(*system) / tick,
        .startedSecondsSinceBoot = double(*started) / tick };
}

namespace {

Result<ProcessStat> statOf(Result<std::string> text)
{
    if (text.isError())
        return text.error();
    return parseProcessStat(text.value(), ::sysconf(_SC_CLK_TCK));
}

}

Result<ProcessStat> processStat()
{
    return statOf(readProcessFile("stat"));
}

Result<ProcessStat> processStat(pid_t process)
{
    return statOf(readProcessFile(process, "stat"));
}

// Goes line by line and compares the key at the start of the line, with the colon right after it,
// so "Vm" does not match "VmRSS:" and "write_bytes" does not match "cancelled_write_bytes:". A key
// with nothing after its colon gives an empty text, not notFound.
Result<std::string> statusField(std::string_view text, std::string_view key)
{
    ORV_ASSERT(!key.empty() && key.find(':') == std::string_view::npos, "a key without its colon");
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        auto line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // The size test comes first, as it keeps the index of the colon within the line.
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ':')
            return std::string(trimmed(line.substr(key.size() + 1)));
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return Error { ErrorCode::notFound, "No line \"" + std::string(key) + ":\"" };
}

Result<std::uint64_t> statusNumber(std::string_view text, std::string_view key)
{
    auto value = statusField(text, key);
    if (value.isError())
        return value.error();
    // One count, and at most a unit after it: "1000 1000 1000 1000" is four counts, none of them the value.
    auto words = wordsOf(value.value());
    // A second word that starts with a digit is another count and not a unit: "1234 kB" passes,
    // "1000 1000" does not.
    const bool unitOnly = words.size() < 2 || !std::isdigit(static_cast<unsigned char>(words[1][0]));
    auto count = words.empty() || words.size() > 2 || !unitOnly ? std::nullopt : countOf(words[0]);
    if (!count)
        return malformed("\"" + std::string(key) + ":\"", "\"" + value.value() + "\" is not a count");
    return *count;
}

// Every call reads the file anew, so two numbers from two calls may belong to different moments.
// To get several from one moment, read "status" once and use statusNumber() on that text.
Result<std::uint64_t> processStatusNumber(std::string_view key)
{
    auto text = readProcessFile("status");
    if (text.isError())
        return text.error();
    return statusNumber(text.value(), key);
}

std::ostream& operator<<(std::ostream& out, const ProcessIo& io)
{
    return out << "ProcessIo{read " << io.readBytes << " in " << io.readCalls << ", written " << io.writtenBytes
               << " in " << io.writeCalls << ", storage " << io.storageReadBytes << "/" << io.storageWrittenBytes
               << "}";
}

Result<ProcessIo> parseProcessIo(std::string_view text)
{
    ProcessIo io;
    const std::pair<const char*, std::uint64_t ProcessIo::*> counters[] = {
        { "rchar", &ProcessIo::readBytes },
        { "wchar", &ProcessIo::writtenBytes },
        { "syscr", &ProcessIo::readCalls },
        { "syscw", &ProcessIo::writeCalls },
        { "read_bytes", &ProcessIo::storageReadBytes },
        { "write_bytes", &ProcessIo::storageWrittenBytes },
    };
    // The first counter that is absent or no count ends the parse, so a half-filled ProcessIo is
    // never returned. Its notFound becomes malformed here, since callers take notFound to mean
    // that the process is gone.
    for (const auto& [key, counter] : counters) {
        auto value = statusNumber(text, key);
        if (value.isError())
            return malformed("process io", value.error().message);
        io.*counter = value.value();
    }
    return io;
}

Result<ProcessIo> processIo()
{
    auto text = readProcessFile("io");
    if (text.isError())
        return text.error();
    return parseProcessIo(text.value());
}

// The second word is the resident size: "2500 300" with pages of 4096 bytes gives 300 * 4096 =
// 1228800. The first is checked as a count as well, though its value is not used.
Result<std::uint64_t> parseResidentBytes(std::string_view text, std::uint64_t pageBytes)
{
    auto words = wordsOf(text);
    auto size = words.size() >= 2 ? countOf(words[0]) : std::nullopt;
    auto pages = words.size() >= 2 ? countOf(words[1]) : std::nullopt;
    if (!size || !pages)
        return malformed("process statm", "no resident size");
    return *pages * pageBytes;
}

Result<std::uint64_t> processResidentBytes()
{
    auto text = readProcessFile("statm");
    if (text.isError())
        return text.error();
    return parseResidentBytes(text.value(), std::uint64_t(::sysconf(_SC_PAGESIZE)));
}

}
