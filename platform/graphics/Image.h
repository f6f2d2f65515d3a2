#pragma once
// An immutable bitmap: premultiplied ARGB pixels with a scale (pixels per point) and an orientation.

#include "platform/core/Result.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/ImageOrientation.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace gfx {

class PixelBuffer;

/// How large a picture from outside may be; checked from its header before anything is decoded, so a small file
/// that claims a huge picture never gets its pixels allocated. A plain value.
struct ImageLimits {
    int maximumWidth { 8192 };
    int maximumHeight { 8192 };
    std::int64_t maximumPixels { 48ll << 20 };

    /// Stills, imported pictures, anything without a cap of its own: a camera's largest photo (48 megapixels,
    /// about 200 MB once decoded), no larger.
    static ImageLimits standard() { return {}; }
    /// A shot's thumbnail, drawn a few hundred points wide.
    static ImageLimits thumbnail() { return { 2048, 2048, 2048ll * 2048 }; }
    /// A shot's map picture, a screen's size at most.
    static ImageLimits mapSnapshot() { return { 4096, 4096, 4096ll * 4096 }; }
    /// A picture sent by a nearby device to lay over its stream.
    static ImageLimits remoteOverlay() { return { 4096, 4096, 4096ll * 4096 }; }
    /// A map tile.
    static ImageLimits mapTile() { return { 1024, 1024, 1024ll * 1024 }; }
    /// A colour lookup image.
    static ImageLimits lookupImage() { return { 2048, 2048, 2048ll * 2048 }; }
};

/// The width and height a PNG, JPEG, HEIC or WebP picture says it has, read from its header alone.
pf::Result<std::pair<int, int>> imagePixelSize(std::span<const std::uint8_t>);

/// The file name extensions of the pictures `Image::decode` reads, in lower case, for choosers' filters.
const std::vector<std::string>& pictureFileExtensions();

/// A value type sharing its pixels, which are never written once made. Thread-safe.
class Image {
public:
    Image();
    ~Image();
    Image(const Image&);
    Image& operator=(const Image&);

    /// A transparent image of the given pixel size; a null image for a size below 1.
    static Image blank(int pixelWidth, int pixelHeight, double scale = 1);
    /// From straight (not premultiplied) RGBA bytes, rows of `stride` bytes.
    static Image fromRGBA(const std::uint8_t* rgba, int pixelWidth, int pixelHeight, int stride, double scale = 1);
    /// The pixels of a bgra32 buffer, shared without a copy: the image keeps the buffer, which must not be written
    /// again while any image holds it. A null image for another format.
    static Image sharingPixels(std::shared_ptr<const PixelBuffer>, double scale = 1);
    /// Over memory the caller keeps (a display's shared image, say): premultiplied B, G, R, A bytes, `bytesPerRow` a
    /// row. The memory must outlive every image made of it; an ImageRenderer's redraw of the only image over it
    /// draws there in place. A null image for a size below 1 or rows too short.
    static Image overPixels(std::uint8_t* pixels, int pixelWidth, int pixelHeight, int bytesPerRow, double scale = 1);
    /// PNG, JPEG, HEIC or WebP data, told apart by their signatures. A picture whose header exceeds the limits is
    /// refused (Error{malformed}, "... too large ...") before it is decoded. A picture whose colour profile is not
    /// sRGB's is converted to sRGB, the program's space; one whose profile is damaged is taken as sRGB.
    static pf::Result<Image> decode(
        std::span<const std::uint8_t>, double scale = 1, ImageLimits = ImageLimits::standard());
    /// A file read as pf::readFile reads it: one over its bound, or anything but a regular file (a FIFO is not
    /// waited on), is refused.
    static pf::Result<Image> readFile(
        const std::filesystem::path&, double scale = 1, ImageLimits = ImageLimits::standard());
    /// The same, and a JPEG that needs no turning nor converting keeps its bytes as the picture's encoding for PDF
    /// pages, which then embed them as they are rather than encode the pixels again (see `forPrint`). Such a JPEG is
    /// read only as far as its header and its end (one cut short is refused); its pixels are decoded the first time
    /// anything other than a PDF page reads them. Thread-safe.
    static pf::Result<Image> decodeKeepingEncoding(
        std::vector<std::uint8_t>, double scale = 1, ImageLimits = ImageLimits::standard());

    bool isNull() const;
    /// True for the same picture: one image and its copies, with the same template flag and caps (two decodings of
    /// one file are not the same image).
    bool isSameImage(const Image&) const;
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const;
    ImageOrientation orientation() const;
    /// The size in points of the upright picture: pixels over scale, width and height swapped for the quarter turns.
    Size size() const;

    /// The same pixels under another scale or orientation flag.
    Image withScale(double) const;
    Image withOrientation(ImageOrientation) const;

    /// A template image draws only its alpha, filled with the tint of the view showing it.
    bool isTemplate() const { return m_template; }
    Image asTemplate(bool isTemplate = true) const;
    /// Cap insets in points: a resizable image stretches only the middle between the caps when drawn larger.
    const EdgeInsets& capInsets() const { return m_capInsets; }
    bool isResizable() const { return m_capInsets != EdgeInsets {}; }
    Image resizable(EdgeInsets capInsets) const;

    /// The upright picture stretched to a size in points, at this image's scale.
    Image resized(Size points) const;
    /// The picture as a printed page needs it when placed at `points` (its size on the page): no more pixels than
    /// `dotsPerInch` asks for and never more than its own, the stored orientation and scale kept so it draws the
    /// same. An opaque picture also carries its JPEG encoding, which PDF pages embed as it is (a photograph then
    /// costs a tenth of its lossless size); a transparent one stays lossless. Thread-safe, so pictures can be
    /// made ready on other threads before a page is drawn.
    Image forPrint(Size points, double dotsPerInch = 300) const;
    /// Whether the image carries the JPEG encoding of its pixels for PDF pages.
    bool hasPrintEncoding() const;
    /// That encoding's bytes, kept as long as the image; empty when it has none.
    std::span<const std::uint8_t> printEncoding() const;
    /// The stored pixels inside a rectangle in pixels, clipped to the image; null when nothing is left.
    Image cropped(const Rect& pixels) const;

    /// A digest of the alpha of the stored pixels inside a rectangle in pixels (clipped to the image), to tell
    /// whether a shape changed without keeping a copy of it.
    std::uint64_t alphaDigest(const Rect& pixels) const;
    /// The straight colour of a stored pixel; clear outside the image.
    Color pixelColor(int x, int y) const;
    /// The stored pixels as they lie, for a host that hands them to the screen: premultiplied B, G, R, A bytes,
    /// `bytesPerRow()` a row; null for a null image.
    const std::uint8_t* pixelBytes() const;
    int bytesPerRow() const;
    /// Straight RGBA bytes of the stored pixels, 4 × width a row.
    std::vector<std::uint8_t> rgbaBytes() const;

    pf::Result<std::vector<std::uint8_t>> pngData() const;
    /// Quality from 0 to 1. Transparent pixels come out as if over black.
    pf::Result<std::vector<std::uint8_t>> jpegData(double quality) const;
    pf::Result<void> writePng(const std::filesystem::path&) const;
    pf::Result<void> writeJpeg(const std::filesystem::path&, double quality) const;

private:
    friend struct ImageAccess;
    struct Impl;
    std::shared_ptr<const Impl> m_impl;
    double m_scale { 1 };
    ImageOrientation m_orientation { ImageOrientation::up };
    bool m_template { false };
    EdgeInsets m_capInsets;
};

}
