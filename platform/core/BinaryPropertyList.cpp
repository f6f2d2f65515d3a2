/*
 * Turns a PropertyList tree into the binary property-list format and back. Writing takes two
 * passes: flatten walks the tree, refuses what the format cannot hold and numbers the objects,
 * then writeObject emits them in that order while their offsets are noted for the table. Reading
 * starts from the trailer at the end and follows object numbers through the offset table,
 * recursing into containers. Damaged input comes back as an error, with positions and counts
 * checked against the table's start before use. One budget of values and payload bytes is shared
 * by the whole read.
 */
#include "platform/core/BinaryPropertyList.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace pf {

namespace bplist {

size_t bytesNeeded(uint64_t value)
{
    size_t bytes = 1;
    // Zero still takes one byte, 255 takes one and 256 takes two. The test of bytes < 8 has to
    // come first, since shifting a 64-bit value by 64 is undefined.
    while (bytes < 8 && (value >> (8 * bytes)) != 0)
        ++bytes;
    return bytes;
}

// Integers, long counts and UIDs are written in 1, 2, 4 or 8 bytes, so 70000, which needs three,
// gets four. Offsets and references may have any width up to eight and use bytesNeeded instead.
size_t widthOf(uint64_t value)
{
    size_t bytes = bytesNeeded(value);
    return bytes <= 2 ? bytes : bytes <= 4 ? 4 : 8;
}

// Does no bounds check: the caller must have that many readable bytes, and at most 8, or the
// leading ones are shifted out. The bytes 0x01 0x2C give 300.
uint64_t readBigEndian(const uint8_t* bytes, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

}

namespace {

using bplist::bytesNeeded;
using bplist::readBigEndian;
using bplist::widthOf;

// The file: "bplist00", the objects, the table of their offsets, and a trailer of 32 bytes: six unused bytes, the
// width of an offset, the width of an object reference, the object count, the top object and the table's offset
// (the last three as eight-byte big-endian numbers). An object starts with a marker byte: its kind in the high
// nibble, a width or count in the low one.
constexpr size_t headerSize = 8;
// The trailer is located by counting back from the end of the file; the offset table and the top
// object are found through it.
constexpr size_t trailerSize = 32;
constexpr uint8_t falseMarker = 0x08, trueMarker = 0x09;
// The date constant is a whole marker, kind 3 with low nibble 3, because a date is always eight
// bytes here. The rest of this declaration are kinds, to be shifted into the high nibble.
constexpr uint8_t integerKind = 0x1, realKind = 0x2, dateMarker = 0x33, dataKind = 0x4, asciiKind = 0x5,
                  utf16Kind = 0x6, uidKind = 0x8, arrayKind = 0xA, setKind = 0xC, dictionaryKind = 0xD;
// A count of 15 or more follows the marker as an integer object.
constexpr uint8_t longCount = 0x0F;

// Shared containers are what could make a small input decode to a huge value: a file holds at least one byte of
// its own for every value it decodes to unless it shares a container, which no writer does; texts and data, which
// writers do share, may decode to this many times the input's size (and a floor for small inputs).
constexpr size_t payloadPerInputByte = 64;
// With both parts together, a 1 MiB input may decode to 80 MiB of texts and data.
constexpr size_t payloadFloor = size_t { 16 } << 20;

Error malformed(std::string message)
{
    return Error { ErrorCode::malformed, std::move(message) };
}

// The width must be a power of two, as widthOf returns: 4 gives 2, the low nibble that stands for
// four bytes.
uint8_t log2OfWidth(size_t width)
{
    return static_cast<uint8_t>(std::countr_zero(width));
}

// Comparing reals by their bits keeps 0.0 and -0.0 apart as two objects and lets a NaN match its
// own bit pattern, which == on doubles would not do.
uint64_t bitsOf(double value)
{
    return std::bit_cast<uint64_t>(value);
}

bool isAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Serves a single write: its lists are never reset, and the output is moved out at the end. It
// keeps pointers and views into the tree, which must stay alive and unchanged until write returns.
class Writer {
public:
    Result<std::vector<uint8_t>> write(const PropertyList& root)
    {
        // Every refusal happens here, before a byte is put out, so writeObject has no error to
        // return.
        auto top = flatten(root, 0);
        if (top.isError())
            return top.error();
        const size_t count = m_objects.size();
        // The width must be settled before the first container is written, and can be only now
        // that the count is final. It is sized by the count, not the highest number, so 256
        // objects get two-byte references.
        m_referenceSize = bytesNeeded(count);
        m_out.reserve(headerSize + m_payloadEstimate + m_objects.size() * 10 + m_references.size() * m_referenceSize
            + trailerSize);
        m_out.insert(m_out.end(), { 'b', 'p', 'l', 'i', 's', 't', '0', '0' });
        std::vector<uint64_t> offsets;
        offsets.reserve(count);
        for (const auto& object : m_objects) {
            offsets.push_back(m_out.size());
            writeObject(object);
        }
        const uint64_t tableOffset = m_out.size();
        // All objects start before the table, so a width that holds the table's own offset holds
        // each of theirs: a table at 300 gives two bytes an entry.
        const size_t offsetSize = bytesNeeded(tableOffset);
        for (uint64_t offset : offsets)
            append(offset, offsetSize);
        m_out.insert(m_out.end(), 6, 0);
        m_out.push_back(static_cast<uint8_t>(offsetSize));
        m_out.push_back(static_cast<uint8_t>(m_referenceSize));
        append(count, 8);
        // The root is numbered before anything it holds, so this is 0.
        append(top.value(), 8);
        append(tableOffset, 8);
        return std::move(m_out);
    }

private:
    // An object to write: a value, or a dictionary key (kept apart from the texts, as other writers keep them).
    struct Object {
        // Exactly one of value and key is set; writeObject tests the key first.
        const PropertyList* value { nullptr };
        const std::string* key { nullptr };
        size_t firstReference { 0 }; // Containers: where their references start in m_references.
    };

    // What makes two scalars the same object: their kind and their bits or text.
    struct Unique {
        int kind { 0 };
        uint64_t bits { 0 };
        // A view into the tree's own text, so storing and comparing it copies no characters.
        std::string_view text;
        bool operator==(const Unique&) const = default;
    };
    // Stands in the kind field beside the PropertyList::Type values, so a text that serves both as
    // a key and as a value becomes two objects.
    static constexpr int keyKind = 100;

    // The scalars given numbers so far, in a table addressed by their hashes: a lookup allocates nothing.
    class UniqueTable {
    public:
        // The number of the equal scalar seen before, or `next`, now this one's; and whether it is new.
        std::pair<uint64_t, bool> numberOf(const Unique& unique, uint64_t next)
        {
            // At most half the slots are ever filled, so the probe below always reaches an empty
            // one or a match. The first call grows the table from nothing to 64 slots, and a call
            // that finds 32 entries takes it to 128.
            if ((m_entries.size() + 1) * 2 > m_slots.size())
                grow();
            const uint64_t hash = hashOf(unique);
            const size_t mask = m_slots.size() - 1;
            for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
                if (m_slots[slot] == 0) {
                    m_entries.push_back(Entry { unique, hash, next });
                    m_slots[slot] = m_entries.size();
                    // The caller must append an object when told that the scalar is new, or the
                    // number stored here would name whatever object comes next.
                    return { next, true };
                }
                const Entry& entry = m_entries[m_slots[slot] - 1];
                // The stored hash is compared first to spare most text comparisons. The full
                // comparison still decides, so two scalars whose hashes collide stay separate
                // objects.
                if (entry.hash == hash && entry.unique == unique)
                    return { entry.number, false };
            }
        }

    private:
        struct Entry {
            Unique unique;
            uint64_t hash { 0 };
            uint64_t number { 0 };
        };

        static uint64_t hashOf(const Unique& unique)
        {
            // Texts hash by their characters and the other scalars by their bits; an empty text
            // falls back to its bits, which are 0. The kind mixed in below tells an integer 1 from
            // a UID 1.
            uint64_t hash = unique.text.empty() ? unique.bits : std::hash<std::string_view> {}(unique.text);
            // A 64-bit finaliser, so that runs of numbers spread over the table.
            hash ^= uint64_t(unique.kind) << 56;
            hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ULL;
            hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebULL;
            return hash ^ (hash >> 31);
        }

        void grow()
        {
            // The sizes run 64, 128, 256 and so on; they must stay powers of two for the mask to
            // work in place of a modulo.
            m_slots.assign(std::max<size_t>(64, m_slots.size() * 2), 0);
            m_entries.reserve(m_slots.size() / 2);
            const size_t mask = m_slots.size() - 1;
            for (size_t i = 0; i < m_entries.size(); ++i) {
                // The stored hashes are reused, and the entries are known to differ, so the first
                // empty slot will do without comparing.
                size_t slot = m_entries[i].hash & mask;
                while (m_slots[slot] != 0)
                    slot = (slot + 1) & mask;
                m_slots[slot] = i + 1;
            }
        }

        std::vector<Entry> m_entries;
        std::vector<size_t> m_slots; // 1 + the entry's place, or 0 for none.
    };

    static Error invalid(const char* message) { return Error { ErrorCode::invalidArgument, message }; }

    // Gives the value (and, depth first, what it holds) its object numbers: each dictionary key before its value.
    Result<uint64_t> flatten(const PropertyList& value, int depth)
    {
        // The root is at depth 0 and the reader applies the same limit, so nothing written here is
        // refused for its depth on the way back. The check also bounds the recursion.
        if (depth > PropertyList::maximumDepth)
            return invalid("The property list is nested too deeply to write");
        std::optional<Unique> unique;
        switch (value.type()) {
        case PropertyList::Type::boolean:
            unique = Unique { int(value.type()), *value.getIf<bool>() ? 1u : 0u, {} };
            break;
        case PropertyList::Type::integer:
            unique = Unique { int(value.type()), static_cast<uint64_t>(*value.getIf<int64_t>()), {} };
            break;
        case PropertyList::Type::real:
            unique = Unique { int(value.type()), bitsOf(*value.getIf<double>()), {} };
            break;
        case PropertyList::Type::date:
            if (!isPropertyListDate(*value.getIf<Date>()))
                return invalid("The date is outside what a property list can hold");
            unique = Unique { int(value.type()), bitsOf(value.getIf<Date>()->timeIntervalSinceReferenceDate()), {} };
            break;
        case PropertyList::Type::uid:
            // Archives number their objects in 32 bits, and readers keep no more.
            if (value.getIf<PropertyList::Uid>()->value > std::numeric_limits<uint32_t>::max())
                return invalid("A UID beyond 32 bits cannot go into a property list");
            unique = Unique { int(value.type()), value.getIf<PropertyList::Uid>()->value, {} };
            break;
        case PropertyList::Type::string:
            if (!isPropertyListText(*value.asString()))
                return invalid("A text that is not UTF-8 cannot go into a property list");
            unique = Unique { int(value.type()), 0, *value.asString() };
            // Allows for UTF-16, where an ASCII letter among other characters grows from one byte
            // to two. Repeated texts are counted again, which only makes the reservation larger.
            m_payloadEstimate += value.asString()->size() * 2;
            break;
        case PropertyList::Type::data:
            m_payloadEstimate += value.getIf<PropertyList::Data>()->size();
            break;
        case PropertyList::Type::null:
            return invalid("A property list cannot hold an absent value");
        case PropertyList::Type::array:
        case PropertyList::Type::dictionary:
            break;
        }
        // Data and containers arrive without a key, so equal ones are written once for each place
        // they occur. A repeated scalar returns its first number: [5, 5] makes two objects, the
        // array as 0 with references 1 and 1, and the integer 5 as 1.
        if (unique) {
            auto [number, added] = m_unique.numberOf(*unique, m_objects.size());
            if (!added)
                return number;
        }
        // The number is taken and the object added before the children are visited, since they
        // take their own numbers from the size of the same list.
        const uint64_t index = m_objects.size();
        m_objects.push_back(Object { &value, nullptr, m_references.size() });
        if (auto array = value.asArray()) {
            size_t first = m_references.size();
            // The whole block is claimed before recursing, because nested containers append their
            // own blocks behind it. It is addressed by index, as the vector may move while it
            // grows.
            m_references.resize(first + array->size());
            for (size_t i = 0; i < array->size(); ++i) {
                auto child = flatten((*array)[i], depth + 1);
                if (child.isError())
                    return child;
                m_references[first + i] = child.value();
            }
        } else if (auto dictionary = value.asDictionary()) {
            size_t first = m_references.size(), count = dictionary->size(), i = 0;
            m_references.resize(first + 2 * count);
            for (const auto& [key, item] : *dictionary) {
                if (!isPropertyListText(key))
                    return invalid("A key that is not UTF-8 cannot go into a property list");
                // Keys fill the first half of the block and values the second. With a: 1 visited
                // before b: 2 in a root dictionary, the objects are numbered 0 to 4 and the
                // references read 1, 3, 2, 4.
                m_references[first + i] = flattenKey(key);
                auto child = flatten(item, depth + 1);
                if (child.isError())
                    return child;
                m_references[first + count + i] = child.value();
                ++i;
            }
        }
        return index;
    }

    uint64_t flattenKey(const std::string& key)
    {
        auto [number, added] = m_unique.numberOf(Unique { keyKind, 0, key }, m_objects.size());
        if (added) {
            m_objects.push_back(Object { nullptr, &key, 0 });
            m_payloadEstimate += key.size() * 2;
        }
        return number;
    }

    void append(uint64_t value, size_t width)
    {
        // Starts from the highest byte that the width covers. Anything above it is dropped without
        // notice, so the width must be sized for the value first.
        for (size_t i = width; i-- > 0;)
            m_out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

    void appendBytes(const void* bytes, size_t size)
    {
        const auto* begin = static_cast<const uint8_t*>(bytes);
        m_out.insert(m_out.end(), begin, begin + size);
    }

    void appendMarker(uint8_t kind, uint64_t count)
    {
        // An array of 14 entries fits its marker, 0xAE. One of 20 gives 0xAF, followed by the
        // integer 0x10 0x14.
        if (count < longCount) {
            m_out.push_back(static_cast<uint8_t>(kind << 4 | count));
            return;
        }
        m_out.push_back(static_cast<uint8_t>(kind << 4 | longCount));
        size_t width = widthOf(count);
        m_out.push_back(static_cast<uint8_t>(integerKind << 4 | log2OfWidth(width)));
        append(count, width);
    }

    void writeText(std::string_view text)
    {
        if (isAscii(text)) {
            appendMarker(asciiKind, text.size());
            appendBytes(text.data(), text.size());
            return;
        }
        // UTF-16, big-endian: the text is known to be UTF-8.
        std::vector<uint16_t> units;
        // UTF-8 never uses fewer bytes than UTF-16 uses units, so this reservation is enough.
        units.reserve(text.size());
        for (size_t at = 0; at < text.size();) {
            // The loop has no step of its own: decodeUtf8 moves the position past the character it
            // read.
            uint32_t code = decodeUtf8(text, at).value_or(0xfffd);
            if (code >= 0x10000) {
                // U+1F600 leaves 0xF600 here, whose upper ten bits give 0xD83D and lower ten
                // 0xDE00.
                code -= 0x10000;
                units.push_back(static_cast<uint16_t>(0xd800 + (code >> 10)));
                units.push_back(static_cast<uint16_t>(0xdc00 + (code & 0x3ff)));
            } else {
                units.push_back(static_cast<uint16_t>(code));
            }
        }
        // The count is of 16-bit units, not characters or UTF-8 bytes: a lone U+1F600 counts 2 and
        // has the marker 0x62.
        appendMarker(utf16Kind, units.size());
        for (uint16_t unit : units)
            append(unit, 2);
    }

    void writeReferences(const Object& object, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            append(m_references[object.firstReference + i], m_referenceSize);
    }

    void writeObject(const Object& object)
    {
        if (object.key) {
            writeText(*object.key);
            return;
        }
        const PropertyList& value = *object.value;
        switch (value.type()) {
        case PropertyList::Type::boolean:
            m_out.push_back(*value.getIf<bool>() ? trueMarker : falseMarker);
            return;
        case PropertyList::Type::integer: {
            // Negative numbers take eight bytes, as two's complement; others the fewest of 1, 2, 4 or 8.
            int64_t number = *value.getIf<int64_t>();
            // The reader takes widths below eight as unsigned, so -1 in one byte would come back
            // as 255. The number 300 is written as 0x11 0x01 0x2C.
            size_t width = number < 0 ? 8 : widthOf(static_cast<uint64_t>(number));
            m_out.push_back(static_cast<uint8_t>(integerKind << 4 | log2OfWidth(width)));
            append(static_cast<uint64_t>(number), width);
            return;
        }
        case PropertyList::Type::real: {
            // Four bytes where a float holds the value exactly.
            double real = *value.getIf<double>();
            // 0.5 survives the trip through float and takes four bytes; 0.1 does not and takes
            // eight. A NaN never equals itself, so it goes to the eight-byte branch with its bits
            // kept.
            if (static_cast<double>(static_cast<float>(real)) == real) {
                m_out.push_back(realKind << 4 | 2);
                append(std::bit_cast<uint32_t>(static_cast<float>(real)), 4);
            } else {
                m_out.push_back(realKind << 4 | 3);
                append(bitsOf(real), 8);
            }
            return;
        }
        case PropertyList::Type::date:
            m_out.push_back(dateMarker);
            append(bitsOf(value.getIf<Date>()->timeIntervalSinceReferenceDate()), 8);
            return;
        case PropertyList::Type::data: {
            const auto& data = *value.getIf<PropertyList::Data>();
            appendMarker(dataKind, data.size());
            appendBytes(data.data(), data.size());
            return;
        }
        case PropertyList::Type::string:
            writeText(*value.asString());
            return;
        case PropertyList::Type::uid: {
            uint64_t uid = value.getIf<PropertyList::Uid>()->value;
            size_t width = widthOf(uid);
            // A UID's low nibble holds its width less one, unlike the power of two of an integer:
            // 300 gives 0x81 0x01 0x2C.
            m_out.push_back(static_cast<uint8_t>(uidKind << 4 | (width - 1)));
            append(uid, width);
            return;
        }
        case PropertyList::Type::array:
            appendMarker(arrayKind, value.asArray()->size());
            writeReferences(object, value.asArray()->size());
            return;
        case PropertyList::Type::dictionary:
            appendMarker(dictionaryKind, value.asDictionary()->size());
            writeReferences(object, 2 * value.asDictionary()->size());
            return;
        case PropertyList::Type::null:
            break;
        }
        // Only an absent value breaks out of the switch, and flatten has already refused those.
        ORV_UNREACHABLE("a property-list value without a binary form");
    }

    std::vector<Object> m_objects;
    // The references of all containers in one list, a consecutive block for each.
    std::vector<uint64_t> m_references;
    UniqueTable m_unique;
    // Serves the reservation alone; a low estimate costs a reallocation and changes nothing in the
    // output.
    size_t m_payloadEstimate { 0 };
    size_t m_referenceSize { 1 };
    std::vector<uint8_t> m_out;
};

// Decodes an object afresh wherever it is referred to, so what the file shares becomes repeated
// values in the tree, and spend bounds the total. The bytes are borrowed and must stay valid until
// read returns.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes)
        : m_bytes(bytes)
    {
    }

    Result<PropertyList> read()
    {
        // The shortest length let through is 41 bytes. Without this check the trailer pointer
        // below could start before the data.
        if (m_bytes.size() < headerSize + trailerSize + 1)
            return malformed("The binary property list is truncated");
        const uint8_t* trailer = m_bytes.data() + m_bytes.size() - trailerSize;
        m_offsetSize = trailer[6];
        m_referenceSize = trailer[7];
        m_objectCount = readBigEndian(trailer + 8, 8);
        uint64_t top = readBigEndian(trailer + 16, 8);
        uint64_t tableOffset = readBigEndian(trailer + 24, 8);
        size_t tableEnd = m_bytes.size() - trailerSize;
        // The order of these tests matters: the offset width is known to be nonzero before it
        // divides, and the table to start no later than its end before the subtraction. Dividing
        // the space, where multiplying the count could overflow, keeps the comparison exact.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8 || m_objectCount == 0
            || top >= m_objectCount || tableOffset < headerSize || tableOffset > tableEnd
            || m_objectCount > (tableEnd - tableOffset) / m_offsetSize)
            return malformed("The binary property list is truncated or its trailer is damaged");
        m_tableOffset = static_cast<size_t>(tableOffset);
        // The count was just bounded by the room for the table, so a false one cannot ask for an
        // allocation larger than the input.
        m_open.assign(static_cast<size_t>(m_objectCount), 0);
        m_valuesLeft = m_bytes.size();
        m_payloadLeft = payloadFloor + payloadPerInputByte * m_bytes.size();
        return readObject(top, 0);
    }

private:
    // Where an object starts: after the header, before the offset table.
    Result<size_t> offsetOf(uint64_t index) const
    {
        if (index >= m_objectCount)
            return malformed("The binary property list refers to an object that does not exist");
        // The index is below the count that read checked against the table, so the entry lies
        // inside it and the product cannot overflow.
        uint64_t offset
            = readBigEndian(m_bytes.data() + m_tableOffset + static_cast<size_t>(index) * m_offsetSize, m_offsetSize);
        // An offset strictly below the table means that the object's marker byte can be read
        // without another check.
        if (offset < headerSize || offset >= m_tableOffset)
            return malformed("The binary property list refers to an object outside the file");
        return static_cast<size_t>(offset);
    }

    // The bytes from the position to the offset table.
    size_t room(size_t position) const { return position <= m_tableOffset ? m_tableOffset - position : 0; }

    // The count in the marker at the position, or the integer after it; moves the position past both.
    Result<uint64_t> countAt(size_t& position) const
    {
        uint8_t low = m_bytes[position] & 0x0F;
        ++position;
        if (low != longCount)
            return uint64_t { low };
        // The bytes 0xAF 0x11 0x00 0x14 give a count of 20 and move the position by four in all.
        // Widths over eight bytes are refused, since the count is kept in 64 bits.
        if (room(position) < 1 || (m_bytes[position] >> 4) != integerKind || (m_bytes[position] & 0x0F) > 3)
            return malformed("The binary property list has a damaged count");
        size_t width = size_t { 1 } << (m_bytes[position] & 0x0F);
        if (room(position + 1) < width)
            return malformed("The binary property list has a damaged count");
        uint64_t count = readBigEndian(m_bytes.data() + position + 1, width);
        position += 1 + width;
        return count;
    }

    Result<void> spend(size_t payload)
    {
        // Arrays that each name the next one twice take three bytes a level with one-byte
        // references, yet 20 levels would unfold to over a million values. Nothing is given back,
        // so a shared text is charged each time it is read.
        if (m_valuesLeft == 0 || payload > m_payloadLeft)
            return malformed("The binary property list holds shared objects that multiply beyond its size");
        --m_valuesLeft;
        m_payloadLeft -= payload;
        return {};
    }

    // A text object (ASCII or UTF-16) as UTF-8.
    Result<std::string> readText(size_t position)
    {
        // Has to be read before countAt moves the position off the marker.
        uint8_t kind = m_bytes[position] >> 4;
        auto count = countAt(position);
        if (count.isError())
            return count.error();
        uint64_t unit = kind == utf16Kind ? 2 : 1;
        // Dividing the room avoids the overflow that doubling a count from the file could cause,
        // and a count that passes fits size_t.
        if (count.value() > room(position) / unit)
            return malformed("The binary property list holds a count larger than the file");
        const uint8_t* at = m_bytes.data() + position;
        size_t units = static_cast<size_t>(count.value());
        // Charged before any text is allocated, in bytes as the file stores them. The UTF-8 made
        // from UTF-16 can be half as long again, as a two-byte unit may need three bytes.
        if (auto spent = spend(units * unit); spent.isError())
            return spent.error();
        std::string text;
        if (kind == asciiKind) {
            text.assign(reinterpret_cast<const char*>(at), units);
            if (text.find('\0') != std::string::npos)
                return malformed("The binary property list holds a text with a NUL character");
            // The ASCII kind is held only to being UTF-8 here, so bytes from 0x80 up pass when
            // they form valid sequences, although writeText uses this kind for pure ASCII alone.
            if (!isPropertyListText(text))
                return malformed("The property list holds a text that is not UTF-8");
            return text;
        }
        text.reserve(units + units / 2);
        for (size_t i = 0; i < units; ++i) {
            uint32_t code = uint32_t(at[2 * i]) << 8 | at[2 * i + 1];
            // The test of i + 1 keeps a high half in last place from reading past the text; it
            // then meets the half-pair error below. The units 0xD83D 0xDE00 combine to 0x1F600,
            // and the extra step skips the second one.
            if (code >= 0xd800 && code < 0xdc00 && i + 1 < units) {
                uint32_t low = uint32_t(at[2 * i + 2]) << 8 | at[2 * i + 3];
                if (low >= 0xdc00 && low < 0xe000) {
                    code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                    ++i;
                }
            }
            if (code == 0)
                return malformed("The binary property list holds a text with a NUL character");
            // Joined pairs are 0x10000 or more by now, so whatever is left in this range is a half
            // without its partner.
            if (code >= 0xd800 && code < 0xe000)
                return malformed("The binary property list holds a text with half a UTF-16 pair");
            appendUtf8(text, code);
        }
        return text;
    }

    // The references of a container of `count` entries at the position (one per entry, two for a dictionary).
    Result<const uint8_t*> references(size_t position, uint64_t count) const
    {
        // For a dictionary the caller passes the doubled count, so this covers the keys and the
        // values together.
        if (count > room(position) / m_referenceSize)
            return malformed("The binary property list holds a count larger than the file");
        return m_bytes.data() + position;
    }

    uint64_t referenceAt(const uint8_t* references, size_t i) const
    {
        return readBigEndian(references + i * m_referenceSize, m_referenceSize);
    }

    Result<PropertyList> readObject(uint64_t index, int depth)
    {
        if (depth > PropertyList::maximumDepth)
            return malformed("The property list is nested too deeply");
        auto offset = offsetOf(index);
        if (offset.isError())
            return offset.error();
        size_t position = offset.value();
        const uint8_t marker = m_bytes[position];
        const uint8_t kind = marker >> 4, low = marker & 0x0F;
        // Fixed-size objects: the marker and `size` bytes after it.
        auto fixed = [&](size_t size) -> Result<const uint8_t*> {
            // The room is checked before the value is charged and the pointer handed out, so
            // callers may read all the bytes they asked for. With a size of 0, as for booleans,
            // the charge is what matters.
            if (room(position + 1) < size)
                return malformed("The binary property list holds an object that runs past its end");
            if (auto spent = spend(0); spent.isError())
                return spent.error();
            return m_bytes.data() + position + 1;
        };
        switch (kind) {
        case 0x0: {
            if (marker != falseMarker && marker != trueMarker)
                return malformed("The property list holds a value of an unknown kind");
            if (auto spent = fixed(0); spent.isError())
                return spent.error();
            return PropertyList(marker == trueMarker);
        }
        case integerKind: {
            // 1, 2 and 4 bytes are unsigned, 8 bytes signed; 16 bytes hold what needs all 64 bits unsigned.
            if (low > 4)
                return malformed("The binary property list holds an integer of a width it cannot have");
            size_t width = size_t { 1 } << low;
            auto at = fixed(width);
            if (at.isError())
                return at.error();
            if (width == 16) {
                uint64_t high = readBigEndian(at.value(), 8), number = readBigEndian(at.value() + 8, 8);
                // A negative number of 16 bytes is sign-extended: -5 has a high half of all ones
                // and the top bit of the low half set. All ones over a clear top bit would lie
                // below the 64-bit range and is refused.
                bool negative = high == ~uint64_t { 0 } && (number >> 63) != 0;
                if (high != 0 && !negative)
                    return malformed("The binary property list holds an integer beyond 64 bits");
                return PropertyList(static_cast<int64_t>(number));
            }
            // One byte of 0xFF is 255, while eight of them are -1, the form the writer gives
            // negative numbers.
            return PropertyList(static_cast<int64_t>(readBigEndian(at.value(), width)));
        }
        case realKind: {
            if (low != 2 && low != 3)
                return malformed("The binary property list holds a real of a width it cannot have");
            auto at = fixed(size_t { 1 } << low);
            if (at.isError())
                return at.error();
            if (low == 2)
                return PropertyList(double(std::bit_cast<float>(static_cast<uint32_t>(readBigEndian(at.value(), 4)))));
            return PropertyList(std::bit_cast<double>(readBigEndian(at.value(), 8)));
        }
        case dateMarker >> 4: {
            if (marker != dateMarker)
                return malformed("The binary property list holds a date of a width it cannot have");
            auto at = fixed(8);
            if (at.isError())
                return at.error();
            double since2001 = std::bit_cast<double>(readBigEndian(at.value(), 8));
            if (!std::isfinite(since2001))
                return malformed("The binary property list holds a date that is no time");
            return PropertyList(Date::fromReferenceDate(since2001));
        }
        case dataKind: {
            auto count = countAt(position);
            if (count.isError())
                return count.error();
            if (count.value() > room(position))
                return malformed("The binary property list holds a count larger than the file");
            size_t size = static_cast<size_t>(count.value());
            // Charged before the copy is made, so a block referred to many times is stopped before
            // it takes the memory.
            if (auto spent = spend(size); spent.isError())
                return spent.error();
            const uint8_t* at = m_bytes.data() + position;
            return PropertyList(PropertyList::Data(at, at + size));
        }
        case asciiKind:
        case utf16Kind: {
            auto text = readText(position);
            if (text.isError())
                return text.error();
            return PropertyList(std::move(text).value());
        }
        case uidKind: {
            size_t width = size_t { low } + 1;
            auto at = fixed(width);
            if (at.isError())
                return at.error();
            // Widths up to 16 bytes are accepted if the number itself is small enough: of 12
            // bytes, the first four must be zero and the last eight are read.
            size_t kept = width > 8 ? 8 : width;
            uint64_t uid = readBigEndian(at.value() + width - kept, kept);
            if ((width > 8 && readBigEndian(at.value(), width - 8) != 0) || uid > std::numeric_limits<uint32_t>::max())
                return malformed("The binary property list holds a UID beyond 32 bits");
            return PropertyList(PropertyList::Uid { uid });
        }
        case arrayKind:
        // Sets go through readArray, so a set becomes an array in the tree and would be written
        // back as one.
        case setKind:
        case dictionaryKind:
            return readContainer(index, position, kind, depth);
        default:
            return malformed("The property list holds a value of an unknown kind");
        }
    }

    Result<PropertyList> readContainer(uint64_t index, size_t position, uint8_t kind, int depth)
    {
        auto count = countAt(position);
        if (count.isError())
            return count.error();
        bool dictionary = kind == dictionaryKind;
        // A count of 2^63 would wrap to 0 when doubled and so pass the check in references.
        if (dictionary && count.value() > std::numeric_limits<uint64_t>::max() / 2)
            return malformed("The binary property list holds a count larger than the file");
        auto refs = references(position, dictionary ? 2 * count.value() : count.value());
        if (refs.isError())
            return refs.error();
        if (auto spent = spend(0); spent.isError())
            return spent.error();
        const size_t entries = static_cast<size_t>(count.value());
        // The mark is held only while this container's contents are read. Two siblings may
        // therefore refer to the same array, but an array 0 that refers to object 0 is refused on
        // the second visit. m_open is not resized during the read, which keeps this reference
        // valid.
        uint8_t& open = m_open[static_cast<size_t>(index)];
        if (open)
            return malformed("The binary property list contains itself");
        open = 1;
        auto result
            = dictionary ? readDictionary(refs.value(), entries, depth) : readArray(refs.value(), entries, depth);
        open = 0;
        return result;
    }

    Result<PropertyList> readArray(const uint8_t* refs, size_t count, int depth)
    {
        PropertyList::Array array;
        // The file was shown to hold this many references, so the reservation is bounded by the
        // input's size.
        array.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            auto item = readObject(referenceAt(refs, i), depth + 1);
            if (item.isError())
                return item;
            array.push_back(std::move(item).value());
        }
        return PropertyList(std::move(array));
    }

    Result<PropertyList> readDictionary(const uint8_t* refs, size_t count, int depth)
    {
        PropertyList::Dictionary dictionary;
        for (size_t i = 0; i < count; ++i) {
            auto keyOffset = offsetOf(referenceAt(refs, i));
            if (keyOffset.isError())
                return keyOffset.error();
            // Keys bypass readObject and go straight to readText, which takes its marker to be a
            // text's, so the kind must be checked here first.
            uint8_t keyKind = m_bytes[keyOffset.value()] >> 4;
            if (keyKind != asciiKind && keyKind != utf16Kind)
                return malformed("The binary property list holds a key that is no text");
            auto key = readText(keyOffset.value());
            if (key.isError())
                return key.error();
            // Values follow all the keys: with three entries, the key at reference 1 pairs with
            // the value at reference 4.
            auto item = readObject(referenceAt(refs, count + i), depth + 1);
            if (item.isError())
                return item;
            // Keys written in order go to the end at once; a key given twice keeps its last value.
            dictionary.insert_or_assign(dictionary.end(), std::move(key).value(), std::move(item).value());
        }
        return PropertyList(std::move(dictionary));
    }

    std::span<const uint8_t> m_bytes;
    // Also the end of the object area, against which offsetOf and room measure.
    size_t m_tableOffset { 0 };
    size_t m_offsetSize { 0 };
    size_t m_referenceSize { 0 };
    uint64_t m_objectCount { 0 };
    // The containers being read, by object number: reaching one of them again is a cycle.
    std::vector<uint8_t> m_open;
    // Starts at the input's size in bytes; each value or key read takes one.
    size_t m_valuesLeft { 0 };
    // Drawn on by texts, keys and data, again at each repeated read.
    size_t m_payloadLeft { 0 };
};

}

Result<std::vector<uint8_t>> writeBinaryPropertyList(const PropertyList& value)
{
    return Writer().write(value);
}

Result<PropertyList> readBinaryPropertyList(std::span<const uint8_t> bytes)
{
    return Reader(bytes).read();
}

}
