// Building and reading the messages of remote viewing; every value a peer sends is checked here.

#include "app/remote/RemoteMessages.h"

#include "platform/core/Console.h"

#include <cmath>
#include <fmt/format.h>

namespace orv {

namespace {

// Turns the calls of remote viewing into property-list dictionaries, and a peer's dictionaries
// back into Commands or Update. The two readers lean on small helpers that look up one key each
// and give nothing, or false, when the entry is missing or does not fit. A bad entry therefore
// empties its own field and leaves the rest of the message readable. No state is kept between
// calls.
const pf::PropertyList* value(const RemoteMessages::Dictionary& dictionary, const char* key)
{
    auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
}

std::optional<std::string> text(const RemoteMessages::Dictionary& dictionary, const char* key)
{
    auto* found = value(dictionary, key);
    auto* string = found ? found->asString() : nullptr;
    // The length counts bytes, not characters; 512 still passes and 513 does not. An empty string
    // is valid text.
    if (!string || string->size() > RemoteMessages::maximumTextLength)
        return std::nullopt;
    return *string;
}

// Only a number kept as a real or a whole number counts; a Bool never reads as a measure.
std::optional<double> number(const RemoteMessages::Dictionary& dictionary, const char* key, double above, double atMost)
{
    auto* found = value(dictionary, key);
    if (!found)
        return std::nullopt;
    std::optional<double> read;
    if (auto* real = found->getIf<double>())
        read = *real;
    else if (auto* whole = found->getIf<int64_t>())
        read = double(*whole);
    // The lower bound is exclusive and the upper one inclusive: with 0 and 360, 0 is refused and
    // 360 accepted. NaN compares false with both bounds, so only isfinite keeps it out.
    if (!read || !std::isfinite(*read) || *read <= above || *read > atMost)
        return std::nullopt;
    return read;
}

bool isBool(const RemoteMessages::Dictionary& dictionary, const char* key)
{
    auto* found = value(dictionary, key);
    // Tests the pointer, not the Bool behind it, so a stored false counts as present.
    return found && found->getIf<bool>();
}

std::optional<gfx::Image> picture(const RemoteMessages::Dictionary& dictionary, const char* key)
{
    auto* found = value(dictionary, key);
    auto* bytes = found ? found->getIf<pf::PropertyList::Data>() : nullptr;
    if (!bytes || bytes->empty() || bytes->size() > RemoteMessages::maximumOverlayBytes)
        return std::nullopt;
    // The header is checked first: a small file claiming a huge picture is never decoded.
    const int side = RemoteMessages::maximumOverlaySide;
    auto decoded = gfx::Image::decode(*bytes, 1, { side, side, int64_t(side) * side });
    if (decoded.isError()) {
        pf::console("Remote: dropped an overlay picture: " + decoded.error().message);
        return std::nullopt;
    }
    auto image = std::move(decoded).value();
    // Checks the decoded picture itself as well, so an empty one, or one too large on either side,
    // is refused whatever the decoder let through.
    if (image.pixelWidth() < 1 || image.pixelHeight() < 1 || image.pixelWidth() > RemoteMessages::maximumOverlaySide
        || image.pixelHeight() > RemoteMessages::maximumOverlaySide)
        return std::nullopt;
    return image;
}

// Gives a value of any kind as short text. Data, dictionaries and arrays yield only their size,
// such as "3 items", so nested content is never walked. Text over the limit is cut here, whereas
// text() refuses it.
std::string describe(const pf::PropertyList& value)
{
    using Type = pf::PropertyList::Type;
    switch (value.type()) {
    case Type::string: {
        auto& string = *value.asString();
        return string.size() > RemoteMessages::maximumTextLength ? string.substr(0, RemoteMessages::maximumTextLength)
                                                                 : string;
    }
    case Type::boolean:
        return *value.getIf<bool>() ? "true" : "false";
    case Type::integer:
        return std::to_string(*value.getIf<int64_t>());
    case Type::real:
        return fmt::format("{}", *value.getIf<double>());
    case Type::data:
        return fmt::format("{} bytes", value.getIf<pf::PropertyList::Data>()->size());
    case Type::dictionary:
        return fmt::format("{} entries", value.asDictionary()->size());
    case Type::array:
        return fmt::format("{} items", value.asArray()->size());
    default:
        return "a value";
    }
}

}

RemoteMessages::Dictionary RemoteMessages::readouts(const RemoteReadouts& readouts)
{
    // The extender is sent even when empty. The reader then gets an empty text, which it can tell
    // from a missing key.
    return {
        { "camera", readouts.camera },
        { "lensMM", readouts.lensMM },
        { "scale", readouts.scale },
        { "extenderMM", readouts.extenderMM },
        { "fov", readouts.fov },
    };
}

pf::Result<RemoteMessages::Dictionary> RemoteMessages::overlay(const gfx::Image& image)
{
    auto png = image.pngData();
    if (png.isError())
        return png.error();
    return Dictionary { { "overlay", std::move(png).value() } };
}

RemoteMessages::Dictionary RemoteMessages::stop()
{
    return { { "stop", true } };
}
RemoteMessages::Dictionary RemoteMessages::shutterRefused(const std::string& reason)
{
    return { { "shutterRefused", reason } };
}
RemoteMessages::Dictionary RemoteMessages::request()
{
    // The reader asks only whether this key holds acceptable text, so the word itself does not
    // matter; the same goes for "now" in remove().
    return { { "request", "Data" } };
}
RemoteMessages::Dictionary RemoteMessages::lens(int step)
{
    return { { "lens", step } };
}
RemoteMessages::Dictionary RemoteMessages::takePicture()
{
    return { { "takePicture", true } };
}
RemoteMessages::Dictionary RemoteMessages::remove()
{
    return { { "remove", "now" } };
}

RemoteMessages::Commands RemoteMessages::readCommands(const Dictionary& dictionary)
{
    Commands commands;
    commands.request = text(dictionary, "request").has_value();
    commands.remove = text(dictionary, "remove").has_value();
    commands.takePicture = isBool(dictionary, "takePicture");
    if (auto* lens = value(dictionary, "lens")) {
        auto* step = lens->getIf<int64_t>();
        // The range is checked on the 64-bit value before narrowing. Checked afterwards,
        // 4294967297 could pass as a step of 1. A step out of range leaves lens empty and is not
        // clamped.
        if (step && *step >= -maximumLensStep && *step <= maximumLensStep)
            commands.lens = int(*step);
    }
    // Unlike the other keys, this one takes a value of any kind, because describe has a text for
    // each.
    if (auto* setUp = value(dictionary, "setUp"))
        commands.setUp = describe(*setUp);
    return commands;
}

RemoteMessages::Update RemoteMessages::readUpdate(const Dictionary& dictionary)
{
    Update update;
    update.camera = text(dictionary, "camera");
    update.lensMM = text(dictionary, "lensMM");
    update.extenderMM = text(dictionary, "extenderMM");
    update.fov = number(dictionary, "fov", 0, 360);
    // The picture is enlarged at most a hundredfold and shrunk to no less than a hundredth.
    update.scale = number(dictionary, "scale", 0.01, 100);
    update.overlay = picture(dictionary, "overlay");
    update.tessel = isBool(dictionary, "tessel");
    update.stop = value(dictionary, "stop") != nullptr;
    update.shutterRefused = text(dictionary, "shutterRefused");
    return update;
}

std::string P2PAuthentication::key() const
{
    return m_response ? "responseToReceiveVideo" : "requestToStreamVideo";
}

pf::PropertyList::Dictionary P2PAuthentication::packet() const
{
    // A request carries true whatever m_accepted holds, which is false for requests; only a
    // response sends the user's answer.
    return { { key(), m_response ? m_accepted : true } };
}

}
