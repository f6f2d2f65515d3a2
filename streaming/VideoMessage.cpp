#include "streaming/VideoMessage.h"

#include "streaming/P2PSessionDictKey.h"

#include "platform/core/BinaryPropertyList.h"
#include "platform/core/KeyedArchive.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace nearcast {

namespace {

// The binary property list's markers and trailer.
constexpr uint8_t emptyDataMarker = 0x40, longDataMarker = 0x4f, integerMarker = 0x10, floatMarker = 0x22;
constexpr size_t trailerSize = 32;

using pf::bplist::bytesNeeded;
using pf::bplist::readBigEndian;
using pf::bplist::widthOf;

void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, size_t width)
{
    for (size_t i = width; i-- > 0;)
        out.push_back(uint8_t(value >> (8 * i)));
}

size_t dataMarkerLength(size_t size)
{
    return size < 15 ? 1 : 2 + widthOf(size);
}

void appendDataMarker(std::vector<uint8_t>& out, size_t size)
{
    if (size < 15) {
        out.push_back(uint8_t(emptyDataMarker | size));
        return;
    }
    out.push_back(longDataMarker);
    const size_t width = widthOf(size);
    out.push_back(uint8_t(integerMarker | std::countr_zero(width)));
    appendBigEndian(out, size, width);
}

pf::Result<std::vector<uint8_t>> archiveDictionary(std::span<const uint8_t> units, float aspectRatio)
{
    return pf::archiveRootObject(pf::PropertyList(pf::PropertyList::Dictionary {
        { P2PSessionDictKey::videoBuffer, pf::PropertyList(pf::PropertyList::Data(units.begin(), units.end())) },
        { P2PSessionDictKey::aspectRatio, pf::PropertyList(double(aspectRatio)) } }));
}

// The archive of a message without units, cut where the units go. Its objects are written in the order of their
// numbers, so those after the units' data object move by what the units add; the ratio is a four-byte real
// before them. Unusable when the archive is not laid out so.
struct Layout {
    std::vector<uint8_t> head; // Up to the data object.
    size_t ratioAt { 0 }; // The ratio's four bytes, in the head.
    std::vector<uint8_t> tail; // After the data object, up to the offset table.
    std::vector<uint64_t> offsets; // Each object's.
    size_t firstMoved { 0 }; // The first object after the data object.
    uint8_t referenceSize { 0 };
    uint64_t topObject { 0 };
    bool usable { false };
};

Layout layoutOf(const std::vector<uint8_t>& archive)
{
    Layout layout;
    if (archive.size() < 8 + trailerSize)
        return layout;
    const uint8_t* trailer = archive.data() + archive.size() - trailerSize;
    const size_t offsetSize = trailer[6];
    layout.referenceSize = trailer[7];
    const uint64_t count = readBigEndian(trailer + 8, 8);
    layout.topObject = readBigEndian(trailer + 16, 8);
    const uint64_t table = readBigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || count == 0 || count > archive.size() || table >= archive.size()
        || table + count * offsetSize + trailerSize != archive.size())
        return layout;
    size_t data = 0, ratio = 0, datas = 0, ratios = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t offset = readBigEndian(archive.data() + table + i * offsetSize, offsetSize);
        if (offset < 8 || offset >= table || (i > 0 && offset <= layout.offsets.back()))
            return layout;
        layout.offsets.push_back(offset);
        if (archive[offset] == emptyDataMarker)
            data = i, ++datas;
        else if (archive[offset] == floatMarker)
            ratio = i, ++ratios;
    }
    if (datas != 1 || ratios != 1 || layout.offsets[ratio] + 5 > layout.offsets[data])
        return layout;
    layout.head.assign(archive.begin(), archive.begin() + std::ptrdiff_t(layout.offsets[data]));
    layout.ratioAt = layout.offsets[ratio] + 1;
    layout.tail.assign(
        archive.begin() + std::ptrdiff_t(layout.offsets[data]) + 1, archive.begin() + std::ptrdiff_t(table));
    layout.firstMoved = data + 1;
    layout.usable = true;
    return layout;
}

// The offsets of the objects (those after the units moved by `moved`) and the trailer, for a table at `table`.
void appendObjectTable(std::vector<uint8_t>& out, const Layout& layout, size_t moved, uint64_t table)
{
    const size_t offsetSize = bytesNeeded(table);
    for (size_t i = 0; i < layout.offsets.size(); ++i)
        appendBigEndian(out, layout.offsets[i] + (i >= layout.firstMoved ? moved : 0), offsetSize);
    out.insert(out.end(), 6, 0);
    out.push_back(uint8_t(offsetSize));
    out.push_back(layout.referenceSize);
    appendBigEndian(out, layout.offsets.size(), 8);
    appendBigEndian(out, layout.topObject, 8);
    appendBigEndian(out, table, 8);
}

const Layout& videoMessageLayout()
{
    static const Layout layout = [] {
        auto archive = archiveDictionary({}, 1.0f);
        return archive.isError() ? Layout {} : layoutOf(archive.value());
    }();
    return layout;
}

}

pf::Result<std::vector<uint8_t>> archiveVideoMessage(std::span<const uint8_t> units, float aspectRatio)
{
    const Layout& layout = videoMessageLayout();
    // A ratio that is not a number is archived as eight bytes.
    if (!layout.usable || aspectRatio != aspectRatio)
        return archiveDictionary(units, aspectRatio);
    const size_t moved = dataMarkerLength(units.size()) + units.size() - 1;
    const uint64_t table = layout.head.size() + moved + 1 + layout.tail.size();
    const size_t offsetSize = bytesNeeded(table);
    std::vector<uint8_t> out;
    out.reserve(table + layout.offsets.size() * offsetSize + trailerSize);
    out.insert(out.end(), layout.head.begin(), layout.head.end());
    const uint32_t ratio = std::bit_cast<uint32_t>(aspectRatio);
    for (size_t i = 0; i < 4; ++i)
        out[layout.ratioAt + i] = uint8_t(ratio >> (8 * (3 - i)));
    appendDataMarker(out, units.size());
    out.insert(out.end(), units.begin(), units.end());
    out.insert(out.end(), layout.tail.begin(), layout.tail.end());
    appendObjectTable(out, layout, moved, table);
    return out;
}

std::optional<VideoMessage> readVideoMessage(std::span<const uint8_t> bytes)
{
    const Layout& layout = videoMessageLayout();
    const size_t head = layout.head.size();
    if (!layout.usable || bytes.size() < head + 1 + layout.tail.size() + trailerSize)
        return std::nullopt;
    const auto ratioBytes = bytes.begin() + std::ptrdiff_t(layout.ratioAt);
    if (!std::equal(bytes.begin(), ratioBytes, layout.head.begin())
        || !std::equal(ratioBytes + 4, bytes.begin() + std::ptrdiff_t(head),
            layout.head.begin() + std::ptrdiff_t(layout.ratioAt) + 4))
        return std::nullopt;
    // The data's marker, in the one form the writer gives its length.
    size_t at = head;
    const uint8_t marker = bytes[at++];
    if ((marker & 0xf0) != emptyDataMarker)
        return std::nullopt;
    uint64_t length = marker & 0x0f;
    if (length == 0x0f) {
        const uint8_t count = bytes[at++];
        if ((count & 0xf0) != integerMarker || (count & 0x0f) > 3)
            return std::nullopt;
        const size_t width = size_t(1) << (count & 0x0f);
        if (width > bytes.size() - at)
            return std::nullopt;
        length = readBigEndian(bytes.data() + at, width);
        at += width;
    }
    if (length > bytes.size() - at || dataMarkerLength(length) != at - head)
        return std::nullopt;
    const auto units = bytes.subspan(at, length);
    at += length;
    if (layout.tail.size() > bytes.size() - at
        || !std::equal(layout.tail.begin(), layout.tail.end(), bytes.begin() + std::ptrdiff_t(at)))
        return std::nullopt;
    at += layout.tail.size();
    // The object table and the trailer, exactly as the writer gives them for units of that length.
    std::vector<uint8_t> table;
    appendObjectTable(table, layout, dataMarkerLength(length) + length - 1, at);
    if (bytes.size() - at != table.size()
        || !std::equal(table.begin(), table.end(), bytes.begin() + std::ptrdiff_t(at)))
        return std::nullopt;
    return VideoMessage { std::vector<uint8_t>(units.begin(), units.end()),
        std::bit_cast<float>(uint32_t(readBigEndian(bytes.data() + layout.ratioAt, 4))) };
}

}
