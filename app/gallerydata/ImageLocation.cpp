#include "app/gallerydata/ImageLocation.h"

#include <string>

namespace orv {

namespace {

// A TIFF structure inside the EXIF block, read with its byte order; every read is bounds-checked.
class Tiff {
public:
    explicit Tiff(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }

    bool readHeader()
    {
        if (m_bytes.size() < 8)
            return false;
        if (m_bytes[0] == 'I' && m_bytes[1] == 'I')
            m_littleEndian = true;
        else if (m_bytes[0] == 'M' && m_bytes[1] == 'M')
            m_littleEndian = false;
        else
            return false;
        auto magic = u16(2);
        return magic && *magic == 42;
    }

    std::optional<std::uint16_t> u16(std::size_t at) const
    {
        if (at + 2 > m_bytes.size())
            return std::nullopt;
        return m_littleEndian ? static_cast<std::uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8)
                              : static_cast<std::uint16_t>(m_bytes[at] << 8 | m_bytes[at + 1]);
    }

    std::optional<std::uint32_t> u32(std::size_t at) const
    {
        if (at + 4 > m_bytes.size())
            return std::nullopt;
        std::uint32_t b0 = m_bytes[at], b1 = m_bytes[at + 1], b2 = m_bytes[at + 2], b3 = m_bytes[at + 3];
        return m_littleEndian ? (b0 | b1 << 8 | b2 << 16 | b3 << 24) : (b0 << 24 | b1 << 16 | b2 << 8 | b3);
    }

    struct Entry {
        std::uint16_t tag;
        std::uint16_t type;
        std::uint32_t count;
        std::size_t valueAt; // Where the value lies: in the entry itself when it fits in four bytes.
    };

    /// The entry of that tag in the directory at the offset.
    std::optional<Entry> find(std::size_t directory, std::uint16_t tag) const
    {
        auto entries = u16(directory);
        if (!entries)
            return std::nullopt;
        for (std::size_t i = 0; i < *entries; ++i) {
            std::size_t at = directory + 2 + i * 12;
            auto entryTag = u16(at);
            auto type = u16(at + 2);
            auto count = u32(at + 4);
            if (!entryTag || !type || !count)
                return std::nullopt;
            if (*entryTag != tag)
                continue;
            std::size_t unit = *type == 2 ? 1 : *type == 3 ? 2 : *type == 4 ? 4 : *type == 5 ? 8 : 0;
            if (unit == 0 || *count > m_bytes.size())
                return std::nullopt;
            std::size_t size = unit * *count;
            std::size_t valueAt = at + 8;
            if (size > 4) {
                auto offset = u32(at + 8);
                if (!offset)
                    return std::nullopt;
                valueAt = *offset;
            }
            if (valueAt + size > m_bytes.size())
                return std::nullopt;
            return Entry { *entryTag, *type, *count, valueAt };
        }
        return std::nullopt;
    }

    std::optional<std::string> text(const Entry& entry) const
    {
        if (entry.type != 2)
            return std::nullopt;
        std::string value;
        for (std::size_t i = 0; i < entry.count; ++i) {
            char c = static_cast<char>(m_bytes[entry.valueAt + i]);
            if (c == '\0')
                break;
            value += c;
        }
        return value;
    }

    /// Degrees, minutes and seconds as three rationals, in degrees.
    std::optional<double> degrees(const Entry& entry) const
    {
        if (entry.type != 5 || entry.count < 1)
            return std::nullopt;
        double total = 0;
        double scale = 1;
        for (std::size_t i = 0; i < std::min<std::size_t>(entry.count, 3); ++i) {
            auto numerator = u32(entry.valueAt + i * 8);
            auto denominator = u32(entry.valueAt + i * 8 + 4);
            if (!numerator || !denominator || *denominator == 0)
                return std::nullopt;
            total += static_cast<double>(*numerator) / *denominator / scale;
            scale *= 60;
        }
        return total;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    bool m_littleEndian { true };
};

std::optional<std::span<const std::uint8_t>> exifBlock(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
        std::uint8_t marker = bytes[at + 1];
        if (marker == 0xDA || marker == 0xD9)
            break;
        std::size_t length = static_cast<std::size_t>(bytes[at + 2] << 8 | bytes[at + 3]);
        if (length < 2 || at + 2 + length > bytes.size())
            return std::nullopt;
        auto segment = bytes.subspan(at + 4, length - 2);
        static constexpr std::uint8_t exifHeader[] = { 'E', 'x', 'i', 'f', 0, 0 };
        if (marker == 0xE1 && segment.size() > 6 && std::equal(exifHeader, exifHeader + 6, segment.begin()))
            return segment.subspan(6);
        at += 2 + length;
    }
    return std::nullopt;
}

}

std::optional<loc::Coordinate> gpsLocationOfImageFile(std::span<const std::uint8_t> bytes)
{
    auto block = exifBlock(bytes);
    if (!block)
        return std::nullopt;
    Tiff tiff(*block);
    if (!tiff.readHeader())
        return std::nullopt;
    auto first = tiff.u32(4);
    if (!first)
        return std::nullopt;
    auto pointer = tiff.find(*first, 0x8825);
    if (!pointer || pointer->type != 4)
        return std::nullopt;
    auto gps = tiff.u32(pointer->valueAt);
    if (!gps)
        return std::nullopt;
    auto latitudeRef = tiff.find(*gps, 1);
    auto latitude = tiff.find(*gps, 2);
    auto longitudeRef = tiff.find(*gps, 3);
    auto longitude = tiff.find(*gps, 4);
    if (!latitudeRef || !latitude || !longitudeRef || !longitude)
        return std::nullopt;
    auto north = tiff.text(*latitudeRef);
    auto east = tiff.text(*longitudeRef);
    auto lat = tiff.degrees(*latitude);
    auto lon = tiff.degrees(*longitude);
    if (!north || !east || !lat || !lon)
        return std::nullopt;
    return loc::Coordinate { *north == "S" ? -*lat : *lat, *east == "W" ? -*lon : *lon };
}

}
