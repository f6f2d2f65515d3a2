// Image pixels on a Cairo ARGB32 surface, PNG through Cairo and JPEG through libjpeg-turbo; HEIC and WebP through
// their module, and a colour profile other than sRGB through the colour module (PictureModules.cpp).

#include "platform/graphics/Image.h"

#include "platform/graphics/ExifFacts.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsContextInternal.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/graphics/PictureDecodingInternal.h"
#include "platform/graphics/PixelBuffer.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Fnv.h"
#include "platform/core/Mutex.h"

#include <cairo.h>
#include <fmt/core.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

namespace gfx {

struct Image::Impl {
    CairoSurfacePtr surface;
    // Pixels borrowed from elsewhere (a pixel buffer), kept while the surface lives on them.
    std::shared_ptr<const void> owner;
    // A JPEG read for print, of `width` x `height` pixels: `surface` is then one opaque pixel carrying its
    // encoding, and its pixels are decoded from the encoding the first time anything reads them. A PDF page embeds
    // the encoding as it is and never does.
    bool deferred { false };
    int width { 0 }, height { 0 };
    mutable std::once_flag decoding;
    mutable CairoSurfacePtr decoded;

    /// The surface with its pixels, decoded first when they are deferred.
    cairo_surface_t* pixels() const;
};

namespace {

CairoSurfacePtr newSurface(int w, int h)
{
    CairoSurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return s;
}

struct ReadState {
    std::span<const std::uint8_t> bytes;
    size_t offset { 0 };
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length)
{
    auto* state = static_cast<ReadState*>(closure);
    if (state->offset + length > state->bytes.size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, state->bytes.data() + state->offset, length);
    state->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The JPEG bytes a PDF page embeds for the surface's pixels, kept with the surface.
void keepEncoding(cairo_surface_t* surface, std::vector<std::uint8_t> jpeg)
{
    auto* bytes = new std::vector<std::uint8_t>(std::move(jpeg));
    if (cairo_surface_set_mime_data(
            surface, CAIRO_MIME_TYPE_JPEG, bytes->data(), bytes->size(),
            [](void* data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, bytes)
        != CAIRO_STATUS_SUCCESS)
        delete bytes;
}

struct TjHandle {
    tjhandle handle;
    ~TjHandle()
    {
        if (handle)
            tjDestroy(handle);
    }
};

}

Image::Image() = default;
Image::~Image() = default;
Image::Image(const Image&) = default;
Image& Image::operator=(const Image&) = default;

Image ImageAccess::wrap(CairoSurfacePtr surface, double scale, ImageOrientation orientation)
{
    Image image;
    if (!surface)
        return image;
    auto impl = std::make_shared<Image::Impl>();
    cairo_surface_flush(surface.get());
    impl->surface = std::move(surface);
    image.m_impl = std::move(impl);
    image.m_scale = scale > 0 ? scale : 1;
    image.m_orientation = orientation;
    return image;
}

cairo_surface_t* ImageAccess::surface(const Image& image)
{
    return image.m_impl ? image.m_impl->pixels() : nullptr;
}

cairo_surface_t* ImageAccess::embeddedSurface(const Image& image)
{
    if (!image.m_impl)
        return nullptr;
    return image.hasPrintEncoding() ? image.m_impl->surface.get() : image.m_impl->pixels();
}

cairo_surface_t* Image::Impl::pixels() const
{
    if (!deferred)
        return surface.get();
    std::call_once(decoding, [this] {
        const unsigned char* jpeg = nullptr;
        unsigned long length = 0;
        cairo_surface_get_mime_data(surface.get(), CAIRO_MIME_TYPE_JPEG, &jpeg, &length);
        CairoSurfacePtr pixels = newSurface(width, height);
        TjHandle tj { tjInitDecompress() };
        if (pixels && tj.handle && jpeg) {
            cairo_surface_flush(pixels.get());
            // Checked for its frame and its end when it was read: a fault in between leaves what it decoded, and
            // pixels that cannot be had at all stay clear.
            // discard: a fault in between leaves what it decoded, as said above
            (void)tjDecompress2(tj.handle, jpeg, length, cairo_image_surface_get_data(pixels.get()), width,
                cairo_image_surface_get_stride(pixels.get()), height, TJPF_BGRA, TJFLAG_ACCURATEDCT);
            cairo_surface_mark_dirty(pixels.get());
            keepEncoding(pixels.get(), std::vector<std::uint8_t>(jpeg, jpeg + length));
        }
        decoded = std::move(pixels);
    });
    // Every reader takes the picture's own size: without memory for its pixels there is no picture to read.
    if (!decoded)
        throw std::bad_alloc();
    return decoded.get();
}

bool ImageAccess::isShared(const Image& image)
{
    // Borrowed pixels belong to their owner as well, so they are never drawn over in place.
    return image.m_impl && (image.m_impl.use_count() > 1 || image.m_impl->owner);
}

Image Image::sharingPixels(std::shared_ptr<const PixelBuffer> buffer, double scale)
{
    if (!buffer || buffer->format() != PixelFormat::bgra32)
        return {};
    auto* data = const_cast<unsigned char*>(buffer->planeData(0));
    CairoSurfacePtr surface(cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, buffer->width(), buffer->height(), buffer->bytesPerRow(0)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    Image image = ImageAccess::wrap(std::move(surface), scale);
    std::const_pointer_cast<Impl>(image.m_impl)->owner = std::move(buffer);
    return image;
}

Image Image::overPixels(std::uint8_t* pixels, int w, int h, int bytesPerRow, double scale)
{
    if (!pixels || w < 1 || h < 1 || bytesPerRow < w * 4 || bytesPerRow % 4 != 0)
        return {};
    CairoSurfacePtr surface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, w, h, bytesPerRow));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    return ImageAccess::wrap(std::move(surface), scale);
}

Image Image::blank(int w, int h, double scale)
{
    if (w < 1 || h < 1)
        return {};
    return ImageAccess::wrap(newSurface(w, h), scale);
}

Image Image::fromRGBA(const std::uint8_t* rgba, int w, int h, int stride, double scale)
{
    auto surface = w > 0 && h > 0 ? newSurface(w, h) : nullptr;
    if (!surface)
        return {};
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int dstStride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < h; ++y) {
        auto* src = rgba + y * stride;
        auto* dst = reinterpret_cast<std::uint32_t*>(data + y * dstStride);
        for (int x = 0; x < w; ++x) {
            unsigned a = src[4 * x + 3];
            auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
            dst[x] = (a << 24) | (pre(src[4 * x]) << 16) | (pre(src[4 * x + 1]) << 8) | pre(src[4 * x + 2]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return ImageAccess::wrap(std::move(surface), scale);
}

namespace {
const std::uint8_t pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
constexpr const char* unknownForm = "the data is not a picture of a known form (PNG, JPEG, HEIC, WebP)";

/// The orientation a JPEG's EXIF metadata gives its pixels; up when there is none or it does not read.
ImageOrientation exifOrientation(std::span<const std::uint8_t> bytes)
{
    return readExifFacts(bytes).orientation;
}
}

const std::vector<std::string>& pictureFileExtensions()
{
    static const std::vector<std::string> extensions { "png", "jpg", "jpeg", "heic", "heif", "hif", "webp" };
    return extensions;
}

pf::Result<std::pair<int, int>> imagePixelSize(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0) {
        // The first chunk must be the header: length 13, "IHDR", then width and height, big-endian.
        if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
            return pf::Error { pf::ErrorCode::malformed, "the PNG data has no header" };
        auto word = [&](size_t at) {
            return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16)
                | (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
        };
        std::uint32_t w = word(16), h = word(20);
        if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff)
            return pf::Error { pf::ErrorCode::malformed, "the PNG header gives no size" };
        return std::pair<int, int> { int(w), int(h) };
    }
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        TjHandle tj { tjInitDecompress() };
        int w = 0, h = 0, subsampling = 0, colorspace = 0;
        if (!tj.handle
            || tjDecompressHeader3(
                   tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &h, &subsampling, &colorspace)
                != 0
            || w <= 0 || h <= 0)
            return pf::Error { pf::ErrorCode::malformed, "the JPEG data cannot be decoded" };
        return std::pair<int, int> { w, h };
    }
    if (auto form = pictureForm(bytes); form == PictureForm::heif || form == PictureForm::webp)
        return foreignPictureSize(bytes);
    return pf::Error { pf::ErrorCode::malformed, unknownForm };
}

pf::Result<Image> Image::decode(std::span<const std::uint8_t> bytes, double scale, ImageLimits limits)
{
    if (auto form = pictureForm(bytes); form == PictureForm::heif || form == PictureForm::webp) {
        // The size it gives is checked before anything is decoded, and once more by its module as it decodes.
        auto size = foreignPictureSize(bytes);
        if (size.isError())
            return size.error();
        if (auto refusal = refusalForSize(size.value().first, size.value().second, limits))
            return *refusal;
        auto surface = decodeForeignPicture(bytes, limits);
        if (surface.isError())
            return surface.error();
        return ImageAccess::wrap(std::move(surface).value(), scale);
    }
    auto size = imagePixelSize(bytes);
    if (size.isError())
        return size.error();
    auto [claimedWidth, claimedHeight] = size.value();
    if (auto refusal = refusalForSize(claimedWidth, claimedHeight, limits))
        return *refusal;
    // Pixels in another space than sRGB are brought to it as they are decoded; most pictures carry no profile, or
    // sRGB's, and never load the colour module.
    std::vector<std::uint8_t> profile = embeddedColorProfile(bytes);
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0) {
        ReadState state { bytes };
        CairoSurfacePtr png(cairo_image_surface_create_from_png_stream(readChunk, &state));
        if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS)
            return pf::Error { pf::ErrorCode::malformed, "the PNG data cannot be decoded" };
        int w = cairo_image_surface_get_width(png.get()), h = cairo_image_surface_get_height(png.get());
        auto surface = newSurface(w, h);
        if (!surface)
            return pf::Error { pf::ErrorCode::malformed, "the PNG image is too large" };
        cairo_t* cr = cairo_create(surface.get());
        cairo_set_source_surface(cr, png.get(), 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        // discard: a damaged profile leaves the colours as they are and is said on the console
        (void)convertToSrgb(profile, surface.get());
        return ImageAccess::wrap(std::move(surface), scale);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        TjHandle tj { tjInitDecompress() };
        int w = 0, h = 0, subsampling = 0, colorspace = 0;
        if (!tj.handle
            || tjDecompressHeader3(
                   tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &h, &subsampling, &colorspace)
                != 0
            || w <= 0 || h <= 0 || w > 32768 || h > 32768)
            return pf::Error { pf::ErrorCode::malformed, "the JPEG data cannot be decoded" };
        auto surface = newSurface(w, h);
        if (!surface)
            return pf::Error { pf::ErrorCode::malformed, "the JPEG image is too large" };
        cairo_surface_flush(surface.get());
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        if (tjDecompress2(tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), data, w, stride, h,
                TJPF_BGRA, TJFLAG_ACCURATEDCT)
            != 0)
            return pf::Error { pf::ErrorCode::malformed,
                fmt::format("the JPEG data cannot be decoded: {}", tjGetErrorStr2(tj.handle)) };
        cairo_surface_mark_dirty(surface.get());
        // discard: a damaged profile leaves the colours as they are and is said on the console
        (void)convertToSrgb(profile, surface.get());
        // A photograph's camera tells which way up it was held: its pixels are turned upright here, so every
        // drawing and every encoding of it agree.
        auto orientation = exifOrientation(bytes);
        if (orientation == ImageOrientation::up)
            return ImageAccess::wrap(std::move(surface), scale);
        Image stored = ImageAccess::wrap(std::move(surface), 1, orientation);
        Size upright = stored.size();
        Image turned = ImageRenderer(upright, 1).image([&](GraphicsContext& g) {
            g.drawImage(stored, { 0, 0, upright.width, upright.height });
        });
        if (turned.isNull())
            return pf::Error { pf::ErrorCode::malformed, "the JPEG image is too large" };
        return turned.withScale(scale);
    }
    return pf::Error { pf::ErrorCode::malformed, unknownForm };
}

pf::Result<Image> Image::readFile(const std::filesystem::path& path, double scale, ImageLimits limits)
{
    auto bytes = pf::readFile(path);
    if (bytes.isError())
        return bytes.error();
    auto image = decode(bytes.value(), scale, limits);
    if (image.isError())
        return pf::Error { image.error().code, fmt::format("{}: {}", path.string(), image.error().message) };
    return image;
}

pf::Result<Image> Image::decodeKeepingEncoding(std::vector<std::uint8_t> bytes, double scale, ImageLimits limits)
{
    bool jpeg = bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
    bool upright = !jpeg || exifOrientation(bytes) == ImageOrientation::up;
    // A page embeds the JPEG's bytes as sRGB: one in another space is decoded, converted, and encoded again.
    bool srgb = !jpeg || !needsConversion(embeddedColorProfile(bytes));
    if (jpeg && upright && srgb) {
        // Its header read now, its pixels when something reads them: a page printing it embeds these bytes. One
        // cut short is refused here, as decoding it would be.
        auto size = imagePixelSize(bytes);
        if (size.isError())
            return size.error();
        auto [w, h] = size.value();
        if (auto refusal = refusalForSize(w, h, limits))
            return *refusal;
        if (bytes.size() < 4 || bytes[bytes.size() - 2] != 0xff || bytes[bytes.size() - 1] != 0xd9)
            return pf::Error { pf::ErrorCode::malformed, "the JPEG data is cut short" };
        CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
            return pf::Error { pf::ErrorCode::malformed, "the JPEG image cannot be kept" };
        Image image = ImageAccess::wrap(std::move(surface), scale);
        keepEncoding(image.m_impl->surface.get(), std::move(bytes));
        auto impl = std::const_pointer_cast<Impl>(image.m_impl);
        impl->deferred = true;
        impl->width = w;
        impl->height = h;
        return image;
    }
    auto image = decode(bytes, scale, limits);
    // A picture turned upright or converted on decoding no longer matches its bytes.
    if (!image.isError() && jpeg && upright && srgb)
        keepEncoding(ImageAccess::surface(image.value()), std::move(bytes));
    return image;
}

bool Image::isNull() const
{
    return !m_impl;
}
bool Image::isSameImage(const Image& other) const
{
    return m_impl == other.m_impl && m_scale == other.m_scale && m_orientation == other.m_orientation
        && m_template == other.m_template && m_capInsets == other.m_capInsets;
}
int Image::pixelWidth() const
{
    if (!m_impl)
        return 0;
    return m_impl->deferred ? m_impl->width : cairo_image_surface_get_width(m_impl->surface.get());
}
int Image::pixelHeight() const
{
    if (!m_impl)
        return 0;
    return m_impl->deferred ? m_impl->height : cairo_image_surface_get_height(m_impl->surface.get());
}
double Image::scale() const
{
    return m_scale;
}
ImageOrientation Image::orientation() const
{
    return m_orientation;
}

Size Image::size() const
{
    double w = pixelWidth() / m_scale, h = pixelHeight() / m_scale;
    switch (m_orientation) {
    case ImageOrientation::left:
    case ImageOrientation::right:
    case ImageOrientation::leftMirrored:
    case ImageOrientation::rightMirrored:
        return { h, w };
    default:
        return { w, h };
    }
}

Image Image::withScale(double scale) const
{
    Image copy = *this;
    copy.m_scale = scale > 0 ? scale : 1;
    return copy;
}

Image Image::withOrientation(ImageOrientation orientation) const
{
    Image copy = *this;
    copy.m_orientation = orientation;
    return copy;
}

Image Image::asTemplate(bool isTemplate) const
{
    Image copy = *this;
    copy.m_template = isTemplate;
    return copy;
}

Image Image::resizable(EdgeInsets capInsets) const
{
    Image copy = *this;
    copy.m_capInsets = capInsets;
    return copy;
}

Image Image::resized(Size points) const
{
    if (isNull())
        return {};
    int w = static_cast<int>(std::lround(std::fabs(points.width) * m_scale));
    int h = static_cast<int>(std::lround(std::fabs(points.height) * m_scale));
    auto surface = w > 0 && h > 0 ? newSurface(w, h) : nullptr;
    if (!surface)
        return {};
    auto context = GraphicsContextAccess::create(surface.get(), m_scale);
    context->drawImage(*this, { 0, 0, w / m_scale, h / m_scale });
    context.reset();
    return ImageAccess::wrap(std::move(surface), m_scale);
}

const std::uint8_t* Image::pixelBytes() const
{
    return m_impl ? cairo_image_surface_get_data(m_impl->pixels()) : nullptr;
}

int Image::bytesPerRow() const
{
    return m_impl ? cairo_image_surface_get_stride(m_impl->pixels()) : 0;
}

std::uint64_t Image::alphaDigest(const Rect& pixels) const
{
    if (isNull())
        return 0;
    Rect area = pixels.integral().intersection({ 0, 0, double(pixelWidth()), double(pixelHeight()) });
    if (area.isNull() || area.isEmpty())
        return 0;
    cairo_surface_t* s = m_impl->pixels();
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    constexpr std::uint64_t alphas = 0xFF000000FF000000ull;
    // FNV's multiplier on two pixels' alpha a word, in four independent lanes, so the multiplications of a row
    // overlap rather than wait on one another; the lanes are folded into the digest at the end of each row.
    auto step = [](std::uint64_t lane, std::uint64_t word) { return std::rotl(lane ^ word, 23) * pf::fnvPrime; };
    std::uint64_t hash = pf::fnvOffsetBasis;
    int x0 = int(area.minX()), x1 = int(area.maxX());
    for (int y = int(area.minY()); y < int(area.maxY()); ++y) {
        const unsigned char* row = data + size_t(y) * size_t(stride) + size_t(x0) * 4;
        size_t count = size_t(x1 - x0);
        std::uint64_t a = hash, b = hash ^ 1, c = hash ^ 2, d = hash ^ 3;
        size_t x = 0;
        for (; x + 8 <= count; x += 8) {
            std::uint64_t w[4];
            std::memcpy(w, row + x * 4, sizeof w);
            a = step(a, w[0] & alphas);
            b = step(b, w[1] & alphas);
            c = step(c, w[2] & alphas);
            d = step(d, w[3] & alphas);
        }
        for (; x < count; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, sizeof pixel);
            a = step(a, pixel >> 24);
        }
        hash = step(step(step(step(hash, a), b), c), d);
    }
    return hash;
}

namespace {

const cairo_user_data_key_t printCopyKey {};

// The last print copy made of a surface, kept on it so a picture placed on many pages is embedded once.
struct PrintCopy {
    int width { 0 };
    int height { 0 };
    Image image;
};

bool isOpaque(cairo_surface_t* s)
{
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xff)
                return false;
    }
    return true;
}

}

Image Image::forPrint(Size points, double dotsPerInch) const
{
    if (isNull())
        return {};
    // The stored pixels' own width and height on the page: the quarter turns swap them.
    bool swaps = m_orientation == ImageOrientation::left || m_orientation == ImageOrientation::right
        || m_orientation == ImageOrientation::leftMirrored || m_orientation == ImageOrientation::rightMirrored;
    double placedW = std::fabs(swaps ? points.height : points.width) * dotsPerInch / 72;
    double placedH = std::fabs(swaps ? points.width : points.height) * dotsPerInch / 72;
    double factor = std::min(1.0, std::max(placedW / pixelWidth(), placedH / pixelHeight()));
    int w = std::max(1, static_cast<int>(std::ceil(pixelWidth() * factor)));
    int h = std::max(1, static_cast<int>(std::ceil(pixelHeight() * factor)));
    if (hasPrintEncoding() && w >= pixelWidth())
        return *this;

    cairo_surface_t* source = m_impl->pixels();
    static pf::Mutex keptCopies;
    pf::MutexLocker lock(keptCopies);
    if (auto* kept = static_cast<PrintCopy*>(cairo_surface_get_user_data(source, &printCopyKey));
        kept && kept->width == w && kept->height == h) {
        Image copy = kept->image;
        copy.m_scale = m_scale * w / pixelWidth();
        copy.m_orientation = m_orientation;
        return copy;
    }
    lock.unlock();

    CairoSurfacePtr surface;
    if (w == pixelWidth() && h == pixelHeight()) {
        // Small enough already: only an opaque picture gains anything, its JPEG encoding.
        if (!isOpaque(source))
            return *this;
        surface = newSurface(w, h);
        if (!surface)
            return *this;
        cairo_t* cr = cairo_create(surface.get());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    } else {
        // Halved while the print takes half the pixels or fewer (bilinear sampling at half the size, between each
        // two by two, averages them exactly), then brought to the size: every pixel counts, at a fraction of the
        // cost of cairo's good filter over a camera's still.
        auto shrink = [](cairo_surface_t* from, int toWidth, int toHeight) {
            CairoSurfacePtr to = newSurface(toWidth, toHeight);
            if (!to)
                return to;
            const int fromWidth = cairo_image_surface_get_width(from);
            const int fromHeight = cairo_image_surface_get_height(from);
            cairo_t* cr = cairo_create(to.get());
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_scale(cr, double(toWidth) / fromWidth, double(toHeight) / fromHeight);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(from);
            cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_set_source(cr, pattern);
            cairo_paint(cr);
            cairo_pattern_destroy(pattern);
            cairo_destroy(cr);
            return to;
        };
        CairoSurfacePtr halved;
        cairo_surface_t* from = source;
        for (;;) {
            const int fromWidth = cairo_image_surface_get_width(from);
            const int fromHeight = cairo_image_surface_get_height(from);
            if (fromWidth < 2 * w || fromHeight < 2 * h || fromWidth % 2 || fromHeight % 2)
                break;
            CairoSurfacePtr half = shrink(from, fromWidth / 2, fromHeight / 2);
            if (!half)
                return *this;
            halved = std::move(half);
            from = halved.get();
        }
        // Bilinear sampling to fewer than twice the pixels would pass some by: sampled to twice the print's size
        // first (as many pixels as the source at least, so each is taken), then halved.
        if (cairo_image_surface_get_width(from) > w || cairo_image_surface_get_height(from) > h) {
            CairoSurfacePtr twice = shrink(from, 2 * w, 2 * h);
            if (!twice)
                return *this;
            halved = std::move(twice);
            from = halved.get();
        }
        surface = shrink(from, w, h);
        if (!surface)
            return *this;
    }
    cairo_surface_t* pixels = surface.get();
    Image printed = ImageAccess::wrap(std::move(surface), m_scale * w / pixelWidth(), m_orientation);
    if (isOpaque(pixels)) {
        auto jpeg = printed.jpegData(0.85);
        if (!jpeg.isError())
            keepEncoding(pixels, std::move(jpeg).value());
    }
    lock.lock();
    auto* kept = new PrintCopy { w, h, printed };
    if (cairo_surface_set_user_data(
            source, &printCopyKey, kept, [](void* data) { delete static_cast<PrintCopy*>(data); })
        != CAIRO_STATUS_SUCCESS)
        delete kept;
    return printed;
}

bool Image::hasPrintEncoding() const
{
    return !printEncoding().empty();
}

std::span<const std::uint8_t> Image::printEncoding() const
{
    if (isNull())
        return {};
    const unsigned char* data = nullptr;
    unsigned long length = 0;
    cairo_surface_get_mime_data(m_impl->surface.get(), CAIRO_MIME_TYPE_JPEG, &data, &length);
    return data ? std::span<const std::uint8_t>(data, length) : std::span<const std::uint8_t>();
}

Image Image::cropped(const Rect& pixels) const
{
    if (isNull())
        return {};
    Rect area = pixels.integral().intersection({ 0, 0, double(pixelWidth()), double(pixelHeight()) });
    if (area.isNull() || area.isEmpty())
        return {};
    auto surface = newSurface(static_cast<int>(area.width()), static_cast<int>(area.height()));
    if (!surface)
        return {};
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_surface(cr, m_impl->pixels(), -area.minX(), -area.minY());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return ImageAccess::wrap(std::move(surface), m_scale, m_orientation);
}

Color Image::pixelColor(int x, int y) const
{
    if (isNull() || x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight())
        return Color::clear();
    cairo_surface_t* s = m_impl->pixels();
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
    double a = (px >> 24) / 255.0;
    if (a == 0)
        return Color::clear();
    auto un = [a](unsigned v) { return std::min(1.0, v / 255.0 / a); };
    return Color::rgba(un((px >> 16) & 0xff), un((px >> 8) & 0xff), un(px & 0xff), a);
}

std::vector<std::uint8_t> Image::rgbaBytes() const
{
    std::vector<std::uint8_t> out;
    if (isNull())
        return out;
    int w = pixelWidth(), h = pixelHeight();
    out.resize(size_t(w) * h * 4);
    cairo_surface_t* s = m_impl->pixels();
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = row[x];
            unsigned a = px >> 24;
            auto un
                = [a](unsigned v) { return a ? static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a)) : 0; };
            auto* o = &out[(size_t(y) * w + x) * 4];
            o[0] = un((px >> 16) & 0xff);
            o[1] = un((px >> 8) & 0xff);
            o[2] = un(px & 0xff);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

pf::Result<std::vector<std::uint8_t>> Image::pngData() const
{
    if (isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "an empty image cannot be encoded" };
    std::vector<std::uint8_t> out;
    if (cairo_surface_write_to_png_stream(m_impl->pixels(), writeChunk, &out) != CAIRO_STATUS_SUCCESS)
        return pf::Error { pf::ErrorCode::io, "the image cannot be encoded as PNG" };
    return out;
}

pf::Result<std::vector<std::uint8_t>> Image::jpegData(double quality) const
{
    if (isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "an empty image cannot be encoded" };
    TjHandle tj { tjInitCompress() };
    if (!tj.handle)
        return pf::Error { pf::ErrorCode::io, "the JPEG encoder cannot start" };
    int q = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    cairo_surface_t* s = m_impl->pixels();
    if (tjCompress2(tj.handle, cairo_image_surface_get_data(s), pixelWidth(), cairo_image_surface_get_stride(s),
            pixelHeight(), TJPF_BGRX, &jpeg, &size, TJSAMP_420, q, TJFLAG_ACCURATEDCT)
        != 0) {
        tjFree(jpeg);
        return pf::Error { pf::ErrorCode::io,
            fmt::format("the image cannot be encoded as JPEG: {}", tjGetErrorStr2(tj.handle)) };
    }
    std::vector<std::uint8_t> out(jpeg, jpeg + size);
    tjFree(jpeg);
    return out;
}

pf::Result<void> Image::writePng(const std::filesystem::path& path) const
{
    auto data = pngData();
    if (data.isError())
        return data.error();
    return pf::writeFileAtomically(path, data.value());
}

pf::Result<void> Image::writeJpeg(const std::filesystem::path& path, double quality) const
{
    auto data = jpegData(quality);
    if (data.isError())
        return data.error();
    return pf::writeFileAtomically(path, data.value());
}

}
