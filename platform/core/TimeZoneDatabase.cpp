/*
 * Turns tz database files and POSIX TZ strings into checked zone rules, and works out which zone
 * the host uses. A system read tests the id's shape, joins it to the database folder, loads the
 * bytes and gives them to the TZif parser, which walks them front to back and sends the footer
 * text through the POSIX parser. Input that breaks a rule comes back as an error, not as a partly
 * filled zone. The folder is the state shared between calls: it sits behind a mutex, and a change
 * of folder also drops the zones built so far.
 */
#include "platform/core/TimeZoneDatabase.h"

#include "platform/core/FileSystem.h"
#include "platform/core/IcuInternal.h"
#include "platform/core/Mutex.h"
#include "platform/core/TimeZone.h"

#include <fmt/core.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <limits>

namespace pf {

namespace {

Error malformed(std::string message)
{
    return Error { ErrorCode::malformed, std::move(message) };
}

// POSIX TZ strings ----------------------------------------------------------------------------------------------

class PosixReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader. A failed name(), time(),
    // date() or number() does not rewind, so the caller has to give up on the whole string.
    explicit PosixReader(std::string_view text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_position == m_text.size(); }
    // The '\0' given at the end is no letter, digit or sign, so the letter and digit loops stop
    // there without a bounds check of their own.
    char peek() const { return atEnd() ? '\0' : m_text[m_position]; }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_position;
        return true;
    }

    /// "EST" (three or more letters) or "<+0330>" (three or more letters, digits and signs between angle brackets).
    std::optional<std::string> name()
    {
        std::string result;
        if (take('<')) {
            while (!atEnd() && peek() != '>') {
                char c = peek();
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-')
                    return std::nullopt;
                result += c;
                ++m_position;
            }
            if (!take('>'))
                return std::nullopt;
        } else {
            while (std::isalpha(static_cast<unsigned char>(peek())))
                result += m_text[m_position++];
        }
        // Brackets are not counted: "<+05>" gives "+05" and passes, "<+5>" gives two characters
        // and fails.
        if (result.size() < 3)
            return std::nullopt;
        return result;
    }

    /// "[+-]h[h…][:mm[:ss]]" in seconds, hours at most `maxHours`.
    std::optional<std::int32_t> time(int maxHours)
    {
        // The sign is applied at the very end because it covers minutes and seconds too: "-3:30"
        // is -(10800 + 1800) = -12600.
        int sign = 1;
        if (take('-'))
            sign = -1;
        else
            // discard: a plus sign only says what no sign says
            (void)take('+');
        // Three digits let a date's 167 hours through. The limit binds the hours alone, so with
        // maxHours 24 the longest value is 24:59:59, or 89999 seconds.
        auto hours = number(3);
        if (!hours || *hours > maxHours)
            return std::nullopt;
        std::int32_t seconds = *hours * 3600;
        if (take(':')) {
            auto minutes = number(2);
            if (!minutes || *minutes > 59)
                return std::nullopt;
            seconds += *minutes * 60;
            if (take(':')) {
                auto secs = number(2);
                if (!secs || *secs > 59)
                    return std::nullopt;
                seconds += *secs;
            }
        }
        return sign * seconds;
    }

    std::optional<PosixTransitionDate> date()
    {
        PosixTransitionDate result;
        if (take('M')) {
            result.kind = PosixTransitionDate::Kind::monthWeekDay;
            auto month = number(2);
            if (!month || *month < 1 || *month > 12 || !take('.'))
                return std::nullopt;
            auto week = number(1);
            if (!week || *week < 1 || *week > 5 || !take('.'))
                return std::nullopt;
            auto weekday = number(1);
            if (!weekday || *weekday > 6)
                return std::nullopt;
            result.month = *month;
            result.week = *week;
            result.day = *weekday;
        } else if (take('J')) {
            result.kind = PosixTransitionDate::Kind::julianWithoutLeapDay;
            auto day = number(3);
            if (!day || *day < 1 || *day > 365)
                return std::nullopt;
            result.day = *day;
        } else {
            result.kind = PosixTransitionDate::Kind::dayOfYear;
            auto day = number(3);
            if (!day || *day > 365)
                return std::nullopt;
            result.day = *day;
        }
        // Without a "/time" part the default of 7200 (02:00) stands. "M3.2.0/3" ends as month 3,
        // week 2, day 0 and 10800 seconds.
        if (take('/')) {
            auto seconds = time(167);
            if (!seconds)
                return std::nullopt;
            result.secondsAfterMidnight = *seconds;
        }
        return result;
    }

private:
    /// One to `maxDigits` decimal digits.
    std::optional<int> number(size_t maxDigits)
    {
        int value = 0;
        size_t digits = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            // One digit too many fails the read instead of ending it, so "1234" with a limit of
            // three is not taken as 123 with a 4 left over. The small limits also keep the value
            // far from overflow.
            if (++digits > maxDigits)
                return std::nullopt;
            value = value * 10 + (m_text[m_position++] - '0');
        }
        if (digits == 0)
            return std::nullopt;
        return value;
    }

    std::string_view m_text;
    size_t m_position { 0 };
};

// TZif files ----------------------------------------------------------------------------------------------------

class ByteReader {
public:
    // Holds a view of the caller's bytes. take(), u32() and i64() do not check the length, so
    // has() must have covered their bytes first; a subspan past the end is undefined.
    explicit ByteReader(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }

    size_t remaining() const { return m_bytes.size() - m_position; }
    size_t position() const { return m_position; }
    // Takes 64 bits so that a dataSize() total is compared whole, and compares with what is left
    // instead of adding to the position, which could wrap.
    bool has(std::uint64_t count) const { return count <= remaining(); }
    std::span<const std::uint8_t> take(size_t count)
    {
        auto part = m_bytes.subspan(m_position, count);
        m_position += count;
        return part;
    }
    std::uint32_t u32()
    {
        auto b = take(4);
        return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | std::uint32_t(b[3]);
    }
    std::int64_t i64()
    {
        // Two statements fix the order of the reads; within one expression the compiler could
        // evaluate either half first.
        std::uint64_t high = u32();
        std::uint64_t low = u32();
        return static_cast<std::int64_t>(high << 32 | low);
    }

private:
    std::span<const std::uint8_t> m_bytes;
    size_t m_position { 0 };
};

// The counts stand in the order the header stores them, which is not the order of the parts in the
// data block.
struct TzifHeader {
    char version { 0 };
    std::uint32_t isUtcCount { 0 };
    std::uint32_t isStdCount { 0 };
    std::uint32_t leapCount { 0 };
    std::uint32_t timeCount { 0 };
    std::uint32_t typeCount { 0 };
    std::uint32_t charCount { 0 };

    /// The bytes of the data block after this header, with times of `timeSize` bytes.
    std::uint64_t dataSize(std::uint64_t timeSize) const
    {
        // A transition takes its time plus a one-byte type index, a type six bytes. With 8-byte
        // times, 2 transitions, 2 types and 8 characters make 18 + 12 + 8 = 38. The 64-bit factors
        // keep large counts from wrapping.
        return std::uint64_t(timeCount) * (timeSize + 1) + std::uint64_t(typeCount) * 6 + charCount
            + std::uint64_t(leapCount) * (timeSize + 4) + isStdCount + isUtcCount;
    }
};

// Four bytes of magic, one of version, fifteen reserved and six 4-byte counts; one has() of this
// size covers each read in readHeader().
constexpr size_t headerSize = 44;

Result<TzifHeader> readHeader(ByteReader& in)
{
    if (!in.has(headerSize))
        return malformed("TZif file cut short in its header");
    auto magic = in.take(4);
    if (magic[0] != 'T' || magic[1] != 'Z' || magic[2] != 'i' || magic[3] != 'f')
        return malformed("not a TZif file");
    TzifHeader header;
    header.version = static_cast<char>(in.take(1)[0]);
    if (header.version != 0 && (header.version < '2' || header.version > '4'))
        return malformed(fmt::format("TZif version {} is not known", int(header.version)));
    // discard: fifteen bytes reserved for later versions
    (void)in.take(15);
    header.isUtcCount = in.u32();
    header.isStdCount = in.u32();
    header.leapCount = in.u32();
    header.timeCount = in.u32();
    header.typeCount = in.u32();
    header.charCount = in.u32();
    if ((header.isUtcCount != 0 && header.isUtcCount != header.typeCount)
        || (header.isStdCount != 0 && header.isStdCount != header.typeCount))
        return malformed("TZif file whose indicator counts do not match its local time types");
    return header;
}

// Reads the parts in file order: times, type indices, types, abbreviation characters, indicators.
// The size check up front covers them all, and the reader is left just past the block, where
// parseTzif() expects the footer.
Result<TzifZone> readDataBlock(ByteReader& in, const TzifHeader& header, size_t timeSize)
{
    if (header.typeCount == 0 || header.typeCount > 256)
        return malformed("TZif file with no local time types, or more than an index can name");
    if (header.charCount == 0)
        return malformed("TZif file with no abbreviations");
    // Has to come before the reserve() below: the counts come from the file, and this ties them to
    // bytes that exist, so a count of four billion fails here instead of asking for the memory.
    if (!in.has(header.dataSize(timeSize)))
        return malformed("TZif file cut short: its counts run past its end");
    // With leap records refused, none lie between the abbreviation characters and the indicators,
    // so the code below can read one right after the other.
    if (header.leapCount != 0)
        return malformed("TZif file with leap seconds: its clock is not UTC's");
    TzifZone zone;
    zone.transitionTimes.reserve(header.timeCount);
    for (std::uint32_t i = 0; i < header.timeCount; ++i) {
        // The cast to 32 bits signed comes before the widening, so that a time before 1970 stays
        // negative: 0xFFFFFFFF is -1, not 4294967295.
        std::int64_t time = timeSize == 8 ? in.i64() : static_cast<std::int32_t>(in.u32());
        if (!zone.transitionTimes.empty() && time <= zone.transitionTimes.back())
            return malformed("TZif file whose transition times are not ascending");
        zone.transitionTimes.push_back(time);
    }
    auto indices = in.take(header.timeCount);
    for (std::uint8_t index : indices) {
        if (index >= header.typeCount)
            return malformed("TZif file whose transition names a local time type it does not have");
    }
    zone.transitionTypes.assign(indices.begin(), indices.end());
    struct RawType {
        std::int32_t offset;
        std::uint8_t isDst;
        std::uint8_t abbreviationIndex;
    };
    // Held raw for now, because the characters the abbreviation indices point into come after the
    // last type.
    std::vector<RawType> rawTypes;
    for (std::uint32_t i = 0; i < header.typeCount; ++i) {
        auto offset = static_cast<std::int32_t>(in.u32());
        auto flags = in.take(2);
        rawTypes.push_back({ offset, flags[0], flags[1] });
    }
    auto chars = in.take(header.charCount);
    for (const auto& raw : rawTypes) {
        // RFC 8536 keeps offsets within a day and a bit either side of GMT.
        if (raw.offset < -89999 || raw.offset > 93599)
            return malformed("TZif file with an offset from GMT of more than a day");
        if (raw.isDst > 1)
            return malformed("TZif file with a daylight-saving flag that is neither 0 nor 1");
        if (raw.abbreviationIndex >= chars.size())
            return malformed("TZif file whose abbreviation index runs past its abbreviations");
        std::string abbreviation;
        // The index is a byte offset, not the number of a name, so types may share text: in "LMT",
        // NUL, "EST", NUL, index 4 gives "EST" and 5 gives "ST".
        size_t at = raw.abbreviationIndex;
        for (; at < chars.size() && chars[at] != 0; ++at)
            abbreviation += static_cast<char>(chars[at]);
        if (at == chars.size())
            return malformed("TZif file with an abbreviation that does not end");
        zone.types.push_back({ raw.offset, raw.isDst == 1, std::move(abbreviation) });
    }
    // The indicators are checked and then dropped; TzifZone has no place for them.
    for (std::uint8_t flag : in.take(header.isStdCount + header.isUtcCount)) {
        if (flag > 1)
            return malformed("TZif file with a standard/UT indicator that is neither 0 nor 1");
    }
    return zone;
}

// The host's zone -------------------------------------------------------------------------------------------------

struct DatabaseState {
    Mutex mutex;
    std::optional<std::filesystem::path> folder ORV_GUARDED_BY(mutex);
};

DatabaseState& databaseState()
{
    static DatabaseState s_state;
    return s_state;
}

/// The id a path into the database names ("/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris").
std::optional<std::string> idOfPath(std::string_view path)
{
    // The added slash makes the match end at a folder boundary, so a sibling such as
    // "/usr/share/zoneinfo2" is not taken for the database.
    const std::string folder = timeZoneDatabaseFolder().string() + "/";
    if (path.starts_with(folder))
        return std::string(path.substr(folder.size()));
    // A link may go another way to the same database ("../usr/share/zoneinfo/…"); the id follows its last
    // "zoneinfo/".
    auto at = path.rfind("zoneinfo/");
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::string(path.substr(at + 9));
}

/// Whether the id is a zone, asked of the zones built (so the host's zone is read once, not at every look).
bool isZoneId(const std::string& id)
{
    // The shape is tested first, so "posix/Europe/Paris" is refused before TimeZone is asked.
    return isTimeZoneFileId(id) && TimeZone::isKnownId(id);
}

}

// Recognises just these spellings; a start in the Mm.w.d form gives false. For
// "EST5EDT,0/0,J365/25" the end must be at 86400 - 14400 + 18000 = 90000 seconds, which is the 25
// hours written.
bool PosixTimeZone::isDaylightAllYear() const
{
    if (!daylight)
        return false;
    using Kind = PosixTransitionDate::Kind;
    const bool startsOnNewYear = start.secondsAfterMidnight == 0
        && ((start.kind == Kind::dayOfYear && start.day == 0)
            || (start.kind == Kind::julianWithoutLeapDay && start.day == 1));
    // The end of 31 December, in daylight time, is midnight of the new year in standard time.
    const bool endsOnNewYear = end.kind == Kind::julianWithoutLeapDay && end.day == 365
        && end.secondsAfterMidnight == 86400 + daylight->secondsFromGmt - standard.secondsFromGmt;
    return startsOnNewYear && endsOnNewYear;
}

Result<PosixTimeZone> parsePosixTimeZone(std::string_view text)
{
    auto bad = [&] { return malformed(fmt::format("\"{}\" is not a POSIX TZ rule", text)); };
    PosixReader in(text);
    PosixTimeZone zone;
    auto standardName = in.name();
    if (!standardName)
        return bad();
    auto standardOffset = in.time(24);
    if (!standardOffset)
        return bad();
    // POSIX counts hours west of GMT.
    zone.standard = { -*standardOffset, false, *standardName };
    if (in.atEnd())
        return zone;
    auto daylightName = in.name();
    if (!daylightName)
        return bad();
    // Daylight time without an offset of its own is an hour ahead: in "EST5EDT,M3.2.0,M11.1.0" the
    // 5 becomes -18000, so daylight is -14400.
    std::int32_t daylightOffset = zone.standard.secondsFromGmt + 3600;
    // What is not a comma must be an offset, so a bare "EST5EDT" fails here, and "EST5EDT4" at the
    // comma wanted next.
    if (in.peek() != ',') {
        auto offset = in.time(24);
        if (!offset)
            return bad();
        daylightOffset = -*offset;
    }
    zone.daylight = LocalTimeType { daylightOffset, true, *daylightName };
    if (!in.take(','))
        return bad();
    auto start = in.date();
    if (!start || !in.take(','))
        return bad();
    auto end = in.date();
    if (!end || !in.atEnd())
        return bad();
    zone.start = *start;
    zone.end = *end;
    return zone;
}

Result<TzifZone> parseTzif(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > maxTzifBytes)
        return malformed(fmt::format("TZif file of {} bytes is more than a zone needs", bytes.size()));
    ByteReader in(bytes);
    auto first = readHeader(in);
    if (first.isError())
        return first.error();
    // A version 1 file ends with this block, so its zone has no footer.
    if (first.value().version == 0)
        return readDataBlock(in, first.value(), 4);
    // Version 2 and later repeat the data with 64-bit times after the 32-bit block, then give the footer.
    if (!in.has(first.value().dataSize(4)))
        return malformed("TZif file cut short: its counts run past its end");
    // discard: the 32-bit block, which the 64-bit one repeats in full
    (void)in.take(first.value().dataSize(4));
    // The second header has counts of its own, and those, not the first header's, size the 64-bit
    // block.
    auto second = readHeader(in);
    if (second.isError())
        return second.error();
    auto zone = readDataBlock(in, second.value(), 8);
    if (zone.isError())
        return zone;
    // The footer lies between two newlines. An empty one is valid and leaves the zone without a
    // rule; bytes after the closing newline are not read.
    if (!in.has(1) || in.take(1)[0] != '\n')
        return malformed("TZif file without its footer");
    std::string footer;
    for (;;) {
        if (!in.has(1))
            return malformed("TZif file whose footer does not end");
        char c = static_cast<char>(in.take(1)[0]);
        if (c == '\n')
            break;
        footer += c;
    }
    if (!footer.empty()) {
        auto rule = parsePosixTimeZone(footer);
        if (rule.isError())
            return malformed("TZif file with a footer that does not read: " + rule.error().message);
        zone.value().footer = std::move(rule).value();
    }
    return zone;
}

bool isTimeZoneFileId(std::string_view id)
{
    if (id.empty() || id.size() > 255 || id == "localtime" || id == "posixrules" || id.starts_with("posix/")
        || id.starts_with("right/"))
        return false;
    size_t partStart = 0;
    for (size_t i = 0; i <= id.size(); ++i) {
        // The loop runs one step past the end so that the last part is checked like the others:
        // "Europe/" ends in an empty part and is refused, as is a leading slash.
        if (i == id.size() || id[i] == '/') {
            auto part = id.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..")
                return false;
            partStart = i + 1;
            continue;
        }
        char c = id[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '+' && c != '.')
            return false;
    }
    return true;
}

// Returns a copy made under the lock, so the caller's path stays good if the folder is changed
// meanwhile.
std::filesystem::path timeZoneDatabaseFolder()
{
    auto& s = databaseState();
    MutexLocker lock(s.mutex);
    return s.folder.value_or("/usr/share/zoneinfo");
}

Result<TzifZone> readSystemTimeZone(std::string_view id)
{
    // Must precede the join below: an absolute right-hand path would replace the folder, and ".."
    // would climb out of it.
    if (!isTimeZoneFileId(id))
        return Error { ErrorCode::notFound, fmt::format("\"{}\" is not a zone of the tz database", id) };
    auto bytes = readFile(timeZoneDatabaseFolder() / std::string(id), maxTzifBytes);
    if (bytes.isError()) {
        if (bytes.error().code == ErrorCode::notFound || bytes.error().code == ErrorCode::invalidArgument)
            return Error { ErrorCode::notFound, fmt::format("the tz database has no zone \"{}\"", id) };
        return bytes.error();
    }
    return parseTzif(bytes.value());
}

std::optional<std::string> hostTimeZoneIdFromDatabase()
{
    // A non-empty TZ decides alone: if it names no known zone, as with a rule like
    // "EST5EDT,M3.2.0,M11.1.0", the result is none and /etc/localtime is not consulted.
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string_view value(tz);
        if (value.starts_with(':'))
            value.remove_prefix(1);
        std::optional<std::string> id = value.starts_with('/') ? idOfPath(value) : std::string(value);
        if (id && isZoneId(*id))
            return id;
        return std::nullopt;
    }
    std::array<char, 4096> target {};
    // readlink() writes no terminator, so the returned length bounds the text. It gives -1 when
    // the path is missing or no link, which ends in none.
    auto length = ::readlink("/etc/localtime", target.data(), target.size() - 1);
    if (length <= 0)
        return std::nullopt;
    auto id = idOfPath(std::string_view(target.data(), size_t(length)));
    if (id && isZoneId(*id))
        return id;
    return std::nullopt;
}

// The folder is switched before the zones are forgotten, so that a zone built afterwards reads the
// new one. The lock ends with the inner block and is not held during forgetBuiltZones().
ScopedTimeZoneDatabase::ScopedTimeZoneDatabase(std::filesystem::path folder)
{
    {
        auto& s = databaseState();
        MutexLocker lock(s.mutex);
        m_previous = std::exchange(s.folder, std::move(folder));
    }
    icu_support::forgetBuiltZones();
}

// Puts back what the constructor found, so nested scopes must end in reverse order.
ScopedTimeZoneDatabase::~ScopedTimeZoneDatabase()
{
    {
        auto& s = databaseState();
        MutexLocker lock(s.mutex);
        s.folder = std::move(m_previous);
    }
    icu_support::forgetBuiltZones();
}

}
