// The module that reads pictures' colour profiles and brings their pixels to sRGB, the program's space: the only code
// of the platform that links Little CMS.

#include "platform/graphics/PictureModulesInternal.h"

#include <lcms2.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The largest profile read: a printer's, with its tables, is a few MiB; a larger one is no profile.
constexpr std::size_t maximumProfileSize = 16u << 20;

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using ProfilePtr = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using TransformPtr = std::unique_ptr<void, TransformDeleter>;

void quietLittleCms()
{
    static std::once_flag once;
    // What goes wrong with a profile is told through the results here; Little CMS says nothing of its own.
    std::call_once(once, [] { cmsSetLogErrorHandler([](cmsContext, cmsUInt32Number, const char*) {}); });
}

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A JPEG's profile: the APP2 "ICC_PROFILE" segments before its scan, each numbered of a count, joined in order.
bool jpegProfile(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& profile)
{
    static constexpr char tag[] = "ICC_PROFILE";
    std::map<int, std::pair<std::size_t, std::size_t>> parts; // Number → offset and length of its bytes.
    int count = 0;
    std::size_t at = 2;
    while (at + 4 <= size && data[at] == 0xff) {
        std::uint8_t marker = data[at + 1];
        if (marker == 0xff) { // Fill bytes before a marker.
            ++at;
            continue;
        }
        if (marker == 0xda || marker == 0xd9)
            break;
        std::size_t length = (std::size_t(data[at + 2]) << 8) | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            break;
        const std::uint8_t* body = data + at + 4;
        std::size_t bodyLength = length - 2;
        if (marker == 0xe2 && bodyLength >= sizeof tag + 2 && std::memcmp(body, tag, sizeof tag) == 0) {
            int number = body[sizeof tag], of = body[sizeof tag + 1];
            if (number < 1 || of < 1 || number > of || (count && of != count) || parts.contains(number))
                return false;
            count = of;
            parts[number] = { std::size_t(body - data) + sizeof tag + 2, bodyLength - sizeof tag - 2 };
        }
        at += 2 + length;
    }
    if (!count || int(parts.size()) != count)
        return false;
    profile.clear();
    for (const auto& [number, part] : parts)
        profile.insert(profile.end(), data + part.first, data + part.first + part.second);
    return !profile.empty();
}

// A PNG's profile: its iCCP chunk (a name, a nul, method 0, then zlib data) before its first IDAT, inflated.
bool pngProfile(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& profile)
{
    std::size_t at = 8;
    while (at + 12 <= size) {
        std::uint32_t length = bigEndian32(data + at);
        const std::uint8_t* type = data + at + 4;
        if (length > size - at - 12)
            return false;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            return false;
        if (std::memcmp(type, "iCCP", 4) == 0) {
            const std::uint8_t* body = data + at + 8;
            const auto* nul = static_cast<const std::uint8_t*>(std::memchr(body, 0, std::min<std::size_t>(length, 80)));
            if (!nul || std::size_t(nul - body) + 2 > length || nul[1] != 0)
                return false;
            z_stream z {};
            if (inflateInit(&z) != Z_OK)
                return false;
            z.next_in = const_cast<Bytef*>(nul + 2);
            z.avail_in = uInt(length - std::size_t(nul - body) - 2);
            profile.clear();
            int status = Z_OK;
            std::array<std::uint8_t, 16384> chunk {};
            while (status == Z_OK && profile.size() <= maximumProfileSize) {
                z.next_out = chunk.data();
                z.avail_out = uInt(chunk.size());
                status = inflate(&z, Z_NO_FLUSH);
                profile.insert(profile.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
            }
            inflateEnd(&z);
            return status == Z_STREAM_END && !profile.empty() && profile.size() <= maximumProfileSize;
        }
        at += std::size_t(length) + 12;
    }
    return false;
}

// sRGB's curve, which both the parametric form of ICC v4 and a v2 table of a camera's sRGB profile follow.
double srgbCurve(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Whether a matrix-and-curves RGB profile is sRGB's: its colorants within a thousandth of sRGB's and its curves
// within half a step of 8 bits along their length, so converting would change no pixel.
bool isSrgb(cmsHPROFILE profile)
{
    if (!cmsIsMatrixShaper(profile))
        return false;
    static const std::array<cmsCIEXYZ, 3> srgbColorants = [] {
        ProfilePtr srgb(cmsCreate_sRGBProfile());
        std::array<cmsCIEXYZ, 3> colorants {};
        const cmsTagSignature tags[] = { cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag };
        for (int i = 0; i < 3; ++i)
            if (const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(srgb.get(), tags[i])))
                colorants[std::size_t(i)] = *xyz;
        return colorants;
    }();
    const cmsTagSignature colorantTags[] = { cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag };
    const cmsTagSignature curveTags[] = { cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag };
    for (int i = 0; i < 3; ++i) {
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, colorantTags[i]));
        const auto& want = srgbColorants[std::size_t(i)];
        if (!xyz || std::fabs(xyz->X - want.X) > 1e-3 || std::fabs(xyz->Y - want.Y) > 1e-3
            || std::fabs(xyz->Z - want.Z) > 1e-3)
            return false;
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, curveTags[i]));
        if (!curve)
            return false;
        for (int step = 0; step <= 32; ++step) {
            double v = step / 32.0;
            if (std::fabs(cmsEvalToneCurveFloat(curve, cmsFloat32Number(v)) - srgbCurve(v)) > 0.5 / 255)
                return false;
        }
    }
    return true;
}

// Brings the pixels from the space of `profile` to sRGB (null pixels only ask whether they would be).
gfx::ColorConversion convertFrom(cmsHPROFILE profile, std::uint8_t* pixels, int width, int height, int bytesPerRow,
    const gfx::InBands& inBands, std::string& why)
{
    using gfx::ColorConversion;
    ProfilePtr srgb(cmsCreate_sRGBProfile());
    // Perceptual where the profile has tables for it, colorimetric for a matrix and curves (the same there); on
    // straight 8-bit pixels, Little CMS's optimised path, their alpha left as it lies.
    TransformPtr transform(
        cmsCreateTransform(profile, TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE));
    if (!transform) {
        why = "its tables cannot convert to sRGB";
        return ColorConversion::damaged;
    }
    if (!pixels)
        return ColorConversion::converted;
    // Bands of rows at once, through one transform (without its cache, which would make it one thread's). A row with
    // transparent pixels is made straight for the transform and premultiplied again after it: the colour converts,
    // not the coverage.
    constexpr int rowsABand = 128;
    inBands((height + rowsABand - 1) / rowsABand, [&](int band) {
        std::vector<std::uint8_t> straight;
        for (int y = band * rowsABand; y < std::min(height, (band + 1) * rowsABand); ++y) {
            std::uint8_t* row = pixels + std::size_t(y) * std::size_t(bytesPerRow);
            bool opaque = true;
            for (int x = 0; opaque && x < width; ++x)
                opaque = row[4 * x + 3] == 0xff;
            if (opaque) {
                cmsDoTransform(transform.get(), row, row, cmsUInt32Number(width));
                continue;
            }
            straight.assign(row, row + std::size_t(width) * 4);
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = &straight[std::size_t(x) * 4];
                if (unsigned a = p[3]; a && a != 0xff)
                    for (int c = 0; c < 3; ++c)
                        p[c] = std::uint8_t(std::min(255u, (p[c] * 255u + a / 2) / a));
            }
            cmsDoTransform(transform.get(), straight.data(), straight.data(), cmsUInt32Number(width));
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &straight[std::size_t(x) * 4];
                unsigned a = row[4 * x + 3];
                for (int c = 0; c < 3; ++c)
                    row[4 * x + c] = std::uint8_t((p[c] * a + 127) / 255);
            }
        }
    });
    return ColorConversion::converted;
}

// PQ's signal to light, in cd/m² (up to 10,000).
double pqLight(double signal)
{
    constexpr double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
    constexpr double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
    double p = std::pow(std::clamp(signal, 0.0, 1.0), 1 / m2);
    return 10000 * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1);
}

// HLG's signal to scene light (0 to 1).
double hlgLight(double signal)
{
    constexpr double a = 0.17883277, b = 1 - 4 * a;
    const double c = 0.5 - a * std::log(4 * a);
    signal = std::clamp(signal, 0.0, 1.0);
    return signal <= 0.5 ? signal * signal / 3 : (std::exp((signal - c) / a) + b) / 12;
}

struct ToneCurveDeleter {
    void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};

// The curve from a transfer's signal to light relative to white. An HDR picture's light is brought to white at its
// reference white and clipped above it: a simple mapping that keeps what lies up to a paper white as it is.
std::unique_ptr<cmsToneCurve, ToneCurveDeleter> toneCurve(gfx::CodedColours::Transfer transfer)
{
    using Transfer = gfx::CodedColours::Transfer;
    switch (transfer) {
    case Transfer::linear:
        return std::unique_ptr<cmsToneCurve, ToneCurveDeleter>(cmsBuildGamma(nullptr, 1.0));
    case Transfer::gamma22:
        return std::unique_ptr<cmsToneCurve, ToneCurveDeleter>(cmsBuildGamma(nullptr, 2.2));
    case Transfer::gamma28:
        return std::unique_ptr<cmsToneCurve, ToneCurveDeleter>(cmsBuildGamma(nullptr, 2.8));
    case Transfer::pq:
    case Transfer::hlg: {
        constexpr int steps = 4096;
        constexpr double referenceWhite = 203; // cd/m², BT.2408's.
        const double hlgWhite = hlgLight(0.75);
        std::vector<cmsFloat32Number> table(steps);
        for (int i = 0; i < steps; ++i) {
            double signal = double(i) / (steps - 1);
            double light = transfer == Transfer::pq ? pqLight(signal) / referenceWhite : hlgLight(signal) / hlgWhite;
            table[std::size_t(i)] = cmsFloat32Number(std::min(light, 1.0));
        }
        return std::unique_ptr<cmsToneCurve, ToneCurveDeleter>(
            cmsBuildTabulatedToneCurveFloat(nullptr, cmsUInt32Number(steps), table.data()));
    }
    case Transfer::srgb:
        break;
    }
    const cmsFloat64Number srgb[] = { 2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045 };
    return std::unique_ptr<cmsToneCurve, ToneCurveDeleter>(cmsBuildParametricToneCurve(nullptr, 4, srgb));
}

}

extern "C" bool orv_embedded_color_profile(
    const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& profile)
{
    static constexpr std::uint8_t pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (size >= 8 && std::memcmp(data, pngSignature, 8) == 0)
        return pngProfile(data, size, profile);
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return jpegProfile(data, size, profile);
    return false;
}

extern "C" gfx::ColorConversion orv_convert_to_srgb(const std::uint8_t* bytes, std::size_t size, std::uint8_t* pixels,
    int width, int height, int bytesPerRow, const gfx::InBands& inBands, std::string& why)
{
    using gfx::ColorConversion;
    quietLittleCms();
    // The header's own length must be the profile's: one cut short or padded with something else is damaged.
    if (size < 132 || size > maximumProfileSize || bigEndian32(bytes) != size
        || std::memcmp(bytes + 36, "acsp", 4) != 0) {
        why = "its header does not read";
        return ColorConversion::damaged;
    }
    ProfilePtr profile(cmsOpenProfileFromMem(bytes, cmsUInt32Number(size)));
    if (!profile) {
        why = "Little CMS cannot read it";
        return ColorConversion::damaged;
    }
    if (cmsGetColorSpace(profile.get()) != cmsSigRgbData)
        return ColorConversion::notApplicable;
    if (isSrgb(profile.get()))
        return ColorConversion::alreadySrgb;
    return convertFrom(profile.get(), pixels, width, height, bytesPerRow, inBands, why);
}

extern "C" gfx::ColorConversion orv_convert_coded_to_srgb(const gfx::CodedColours& colours, std::uint8_t* pixels,
    int width, int height, int bytesPerRow, const gfx::InBands& inBands, std::string& why)
{
    using gfx::ColorConversion;
    quietLittleCms();
    const cmsCIExyY white { colours.white[0], colours.white[1], 1 };
    const cmsCIExyYTRIPLE primaries { { colours.red[0], colours.red[1], 1 }, { colours.green[0], colours.green[1], 1 },
        { colours.blue[0], colours.blue[1], 1 } };
    auto curve = toneCurve(colours.transfer);
    if (!curve) {
        why = "its transfer cannot be built";
        return ColorConversion::damaged;
    }
    cmsToneCurve* curves[3] = { curve.get(), curve.get(), curve.get() };
    // Primaries on one line, or a white at y = 0, make no colour space.
    ProfilePtr profile(cmsCreateRGBProfile(&white, &primaries, curves));
    if (!profile) {
        why = "its primaries and white make no colour space";
        return ColorConversion::damaged;
    }
    if (isSrgb(profile.get()))
        return ColorConversion::alreadySrgb;
    return convertFrom(profile.get(), pixels, width, height, bytesPerRow, inBands, why);
}
