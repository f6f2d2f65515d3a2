#include "app/gallerydata/PrintCopies.h"

#include "app/gallerydata/MediaTrash.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <fmt/core.h>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

namespace orv {

namespace {

// What a copy was made of: the still file's size and modification time, and the still's pixel size.
struct StillKey {
    std::uint64_t bytes { 0 };
    std::int64_t modifiedNanoseconds { 0 };

    bool operator==(const StillKey&) const = default;
};

std::optional<StillKey> keyOf(const std::filesystem::path& still)
{
    struct stat facts { };
    if (::stat(still.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return std::nullopt;
    return StillKey { std::uint64_t(facts.st_size),
        std::int64_t(facts.st_mtim.tv_sec) * 1000000000 + std::int64_t(facts.st_mtim.tv_nsec) };
}

// A copy holds no more than its box at its pixels a point (the shot plan's is 2165 pixels wide); a larger one is
// not one of ours.
constexpr gfx::ImageLimits copyLimits { 2304, 2304, 2304ll * 1152 };
constexpr std::uint64_t largestCopyBytes = 8 << 20;
// The copy's first segment, a JPEG comment, says what it was made of.
constexpr std::string_view keyPrefix = "orvane print copy ";

constexpr PrintCopySize bothSizes[] = { PrintCopySize::slot, PrintCopySize::plan };

// The shot plan's copies are kept in a folder of their own, so no still's name can give another still's copy.
std::filesystem::path copyPath(const std::string& stillName, PrintCopySize size)
{
    std::filesystem::path name = std::filesystem::path(stillName).filename().replace_extension(".jpg");
    return size == PrintCopySize::plan ? printCopiesFolder() / "Plan" / name : printCopiesFolder() / name;
}

std::string keyText(const StillKey& key, int width, int height)
{
    return fmt::format("{}{} {} {}x{}", keyPrefix, key.bytes, key.modifiedNanoseconds, width, height);
}

// The still's pixel size the copy's comment gives, when the comment is there and names this key.
std::optional<std::pair<int, int>> stillSizeIn(std::span<const std::uint8_t> copy, const StillKey& key)
{
    if (copy.size() < 6 || copy[0] != 0xff || copy[1] != 0xd8 || copy[2] != 0xff || copy[3] != 0xfe)
        return std::nullopt;
    size_t length = size_t(copy[4]) << 8 | copy[5];
    if (length < 2 || 4 + length > copy.size())
        return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(copy.data() + 6), length - 2);
    std::string expected = keyText(key, 0, 0);
    std::string_view prefix = std::string_view(expected).substr(0, expected.size() - 3); // without "0x0"
    if (!text.starts_with(prefix))
        return std::nullopt;
    std::string_view size = text.substr(prefix.size());
    auto cross = size.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    int width = 0, height = 0;
    auto parse = [](std::string_view digits, int& value) {
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && value > 0;
    };
    if (!parse(size.substr(0, cross), width) || !parse(size.substr(cross + 1), height))
        return std::nullopt;
    return std::pair { width, height };
}

// The still's pixels in the copy's size and its JPEG bytes with the key, from the still's pixels.
pf::Result<std::pair<gfx::Image, std::vector<std::uint8_t>>> copyFrom(
    const gfx::Image& pixels, const StillKey& key, PrintCopySize kind)
{
    const double w = pixels.pixelWidth(), h = pixels.pixelHeight();
    if (w < 1 || h < 1)
        return pf::Error { pf::ErrorCode::invalidArgument, "the still is empty" };
    const gfx::Size box = boxOf(kind);
    double fit = std::min(box.width / w, box.height / h);
    gfx::Image copy = pixels.withScale(1)
                          .withOrientation(gfx::ImageOrientation::up)
                          .forPrint({ w * fit, h * fit }, 72 * printCopyPixelsPerPoint);
    if (!copy.hasPrintEncoding() && !copy.isNull()) {
        // Every export draws a still over a black box, so one with clear or soft edges (as the viewfinder's
        // framing leaves them) prints the same flattened over black, and is kept so.
        gfx::Size size { double(copy.pixelWidth()), double(copy.pixelHeight()) };
        gfx::Image flat = gfx::ImageRenderer(size, 1, gfx::ImageOpacity::opaque).image([&](gfx::GraphicsContext& g) {
            g.setFillColor(gfx::Color::black());
            g.fillRect({ 0, 0, size.width, size.height });
            g.drawImage(copy.withScale(1), { 0, 0, size.width, size.height });
        });
        copy = flat.forPrint(size);
    }
    auto jpeg = copy.printEncoding();
    if (jpeg.size() < 4)
        return pf::Error { pf::ErrorCode::io, "the still's copy cannot be encoded" };
    std::string text = keyText(key, pixels.pixelWidth(), pixels.pixelHeight());
    std::vector<std::uint8_t> bytes { 0xff, 0xd8, 0xff, 0xfe, std::uint8_t((text.size() + 2) >> 8),
        std::uint8_t((text.size() + 2) & 0xff) };
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.insert(bytes.end(), jpeg.begin() + 2, jpeg.end());
    // Drawn at the size in points of the still as its file holds it (upright, a pixel a point), as a page would
    // draw the still.
    copy = copy.withScale(copy.pixelWidth() / w);
    return std::pair { std::move(copy), std::move(bytes) };
}

pf::Result<gfx::Image> keep(
    const gfx::Image& pixels, const std::filesystem::path& still, const StillKey& key, PrintCopySize size)
{
    auto made = copyFrom(pixels, key, size);
    if (made.isError())
        return made.error();
    // A still written again meanwhile is not what these pixels are: its copy waits for the next export.
    if (keyOf(still) != key)
        return std::move(made.value().first);
    auto file = copyPath(still.filename().string(), size);
    // discard: a folder that cannot be made fails the write below, which says so
    (void)pf::createDirectories(file.parent_path());
    if (auto written = pf::writeFileAtomically(file, made.value().second); written.isError())
        return written.error();
    return std::move(made.value().first);
}

}

std::filesystem::path printCopiesFolder()
{
    return pf::cachesFolder() / "PrintCopies";
}

gfx::Size boxOf(PrintCopySize size)
{
    return size == PrintCopySize::plan ? planPrintCopyBox : printCopyBox;
}

std::optional<PrintCopySize> printCopySizeFor(gfx::Size slot)
{
    for (auto size : bothSizes)
        if (slot.width <= boxOf(size).width && slot.height <= boxOf(size).height)
            return size;
    return std::nullopt;
}

std::optional<gfx::Image> printCopyOf(const std::filesystem::path& still, PrintCopySize size)
{
    auto key = keyOf(still);
    if (!key)
        return std::nullopt;
    auto file = copyPath(still.filename().string(), size);
    auto bytes = pf::readPlainFile(
        file, { .ownFile = true, .maxBytes = largestCopyBytes, .refusal = pf::ErrorCode::permissionDenied });
    if (bytes.isError()) {
        if (bytes.error().code != pf::ErrorCode::notFound)
            pf::console("The print copy " + file.filename().string() + " is not used: " + bytes.error().message);
        return std::nullopt;
    }
    auto stillSize = stillSizeIn(bytes.value(), *key);
    if (!stillSize)
        return std::nullopt;
    auto copy = gfx::Image::decodeKeepingEncoding(std::move(bytes).value(), 1, copyLimits);
    if (copy.isError()) {
        pf::console("The print copy " + file.filename().string() + " is not used: " + copy.error().message);
        return std::nullopt;
    }
    auto& image = copy.value();
    auto [width, height] = *stillSize;
    // Of the still's shape and no larger: anything else is not a copy of it.
    if (!image.hasPrintEncoding() || image.pixelWidth() > width || image.pixelHeight() > height
        || std::abs(std::int64_t(image.pixelWidth()) * height - std::int64_t(image.pixelHeight()) * width)
            > std::max(width, height))
        return std::nullopt;
    return image.withScale(double(image.pixelWidth()) / width);
}

pf::Result<gfx::Image> makePrintCopy(const gfx::Image& pixels, const std::filesystem::path& still)
{
    auto key = keyOf(still);
    if (!key)
        return pf::Error { pf::ErrorCode::notFound, still.filename().string() + " is not there" };
    auto slotCopy = keep(pixels, still, *key, PrintCopySize::slot);
    if (slotCopy.isError())
        return slotCopy;
    if (auto planCopy = keep(pixels, still, *key, PrintCopySize::plan); planCopy.isError())
        return planCopy.error();
    return slotCopy;
}

gfx::Size printedSize(const gfx::Image& picture, gfx::Size slot)
{
    gfx::Size size = picture.size();
    double scale = std::min(slot.width / std::max(size.width, 1e-9), slot.height / std::max(size.height, 1e-9));
    return { size.width * scale, size.height * scale };
}

bool holdsPrintResolution(const gfx::Image& picture, gfx::Size slot)
{
    gfx::Size printed = printedSize(picture, slot);
    // A hair under, so a copy made for this very box is not refused for rounding its pixels.
    return picture.pixelWidth() * 72.0 >= 0.98 * printed.width * printPixelsPerInch
        && picture.pixelHeight() * 72.0 >= 0.98 * printed.height * printPixelsPerInch;
}

std::optional<gfx::Image> readForPrint(const std::filesystem::path& still)
{
    // The still may come from the synced folder, which anyone on the crew can write: never through a link.
    auto bytes = pf::readPlainFile(still, mediaFileRules);
    if (bytes.isError()) {
        pf::console(fmt::format("{} is not printed: {}", still.filename().string(), bytes.error().message));
        return std::nullopt;
    }
    auto image = gfx::Image::decode(bytes.value());
    if (image.isError()) {
        pf::console(fmt::format("{} is not printed: {}", still.filename().string(), image.error().message));
        return std::nullopt;
    }
    return std::move(image.value());
}

std::optional<gfx::Image> printPictureOf(const std::filesystem::path& still, gfx::Size slot)
{
    auto size = printCopySizeFor(slot);
    if (!size)
        return keyOf(still) ? readForPrint(still) : std::nullopt;
    auto kept = printCopyOf(still, *size);
    if (kept && holdsPrintResolution(*kept, slot))
        return kept;
    auto key = keyOf(still);
    auto pixels = key ? readForPrint(still) : std::nullopt;
    if (!pixels)
        return std::nullopt;
    if (kept)
        return pixels;
    // Only the copy this export prints: the other waits for its own export, or the still's next saving.
    auto copy = keep(*pixels, still, *key, *size);
    if (copy.isError()) {
        pf::console("No print copy of " + still.filename().string() + ": " + copy.error().message);
        return pixels;
    }
    if (!holdsPrintResolution(copy.value(), slot))
        return pixels;
    return std::move(copy).value();
}

void makePrintCopiesSoon(std::vector<std::filesystem::path> stills)
{
    if (stills.empty())
        return;
    // One at a time on a queue of their own: a gallery arriving whole from another machine never holds up the
    // saving of new shots.
    static const std::shared_ptr<pf::DispatchQueue> queue = pf::DispatchQueue::createSerial("print copies");
    queue->async([stills = std::move(stills)] {
        for (const auto& still : stills) {
            std::vector<PrintCopySize> lacking;
            for (auto size : bothSizes)
                if (!printCopyOf(still, size))
                    lacking.push_back(size);
            auto key = lacking.empty() ? std::nullopt : keyOf(still);
            auto pixels = key ? readForPrint(still) : std::nullopt;
            for (auto size : pixels ? lacking : std::vector<PrintCopySize> {})
                if (auto made = keep(*pixels, still, *key, size); made.isError()) {
                    pf::console("No print copy of " + still.filename().string() + ": " + made.error().message);
                    break;
                }
        }
    });
}

void removePrintCopy(const std::string& stillName)
{
    for (auto size : bothSizes)
        if (auto file = copyPath(stillName, size); pf::fileExists(file))
            (void)pf::removeItem(file); // discard: a print copy left is keyed to its still and never used for another
}

}
