// The messages of remote viewing: what each end writes reads back on the other, and a peer's hostile or damaged
// values are refused key by key.

#include "app/remote/RemoteMessages.h"

#include "platform/core/KeyedArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace orv;
using Dictionary = RemoteMessages::Dictionary;

namespace {

// Every pixel is full red at alpha 128, about half transparent, so a reader can tell whether
// colour and alpha both survive the trip.
gfx::Image smallPicture()
{
    std::vector<std::uint8_t> rgba(8 * 4 * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 255;
        rgba[i + 3] = 128;
    }
    return gfx::Image::fromRGBA(rgba.data(), 8, 4, 8 * 4);
}

// A message as the other end sees it: archived, then read back.
Dictionary travelled(const Dictionary& message)
{
    // Going through the real archive matters because the readers tell a Bool from a number and a
    // whole number from a fraction, and those types have to survive archiving. The checks are
    // non-fatal since the function returns a value, and the message must come back as a dictionary
    // to be dereferenced.
    auto archived = pf::archiveRootObject(pf::PropertyList(message));
    EXPECT_FALSE(archived.isError());
    auto read = pf::unarchiveRootObject(archived.value());
    EXPECT_FALSE(read.isError());
    return *read.value().asDictionary();
}

}

// Each kind of message is read by the same readUpdate, which leaves unset whatever the message
// doesn't carry. That is why the readouts must show no overlay and no stop, and the overlay no
// camera.
TEST(RemoteMessagesTest, TheSendersMessagesReadBackOnTheWatchingSide)
{
    RemoteReadouts readouts { "ARRI Alexa Mini Cooke S4", "32mm", 1.35, "1.4x", 44.6 };
    auto update = RemoteMessages::readUpdate(travelled(RemoteMessages::readouts(readouts)));
    EXPECT_EQ(update.camera, "ARRI Alexa Mini Cooke S4");
    EXPECT_EQ(update.lensMM, "32mm");
    EXPECT_EQ(update.extenderMM, "1.4x");
    EXPECT_EQ(update.scale, 1.35);
    EXPECT_EQ(update.fov, 44.6);
    EXPECT_FALSE(update.overlay);
    EXPECT_FALSE(update.stop);

    // Making the overlay message can fail, unlike the readouts, so its result is checked before
    // the value is used.
    auto overlay = RemoteMessages::overlay(smallPicture());
    ASSERT_FALSE(overlay.isError());
    auto withOverlay = RemoteMessages::readUpdate(travelled(overlay.value()));
    ASSERT_TRUE(withOverlay.overlay);
    EXPECT_EQ(withOverlay.overlay->pixelWidth(), 8);
    // Red stays above 0.9 though the pixel is half transparent. A colour still multiplied by its
    // alpha would read about 0.5 (128 / 255).
    EXPECT_GT(withOverlay.overlay->pixelColor(2, 2).red(), 0.9);
    EXPECT_FALSE(withOverlay.camera) << "the overlay travels alone";

    EXPECT_TRUE(RemoteMessages::readUpdate(travelled(RemoteMessages::stop())).stop);
    EXPECT_EQ(RemoteMessages::readUpdate(travelled(RemoteMessages::shutterRefused("the camera is set to movies")))
                  .shutterRefused,
        "the camera is set to movies");
}

// Each row lists the full set of commands expected, so a message that also set off a command it
// doesn't name would fail.
TEST(RemoteMessagesTest, TheWatchersCommandsReadBackOnTheSendingSide)
{
    // A lens of nullopt means that no step may be read, which differs from a step of 0.
    struct Case {
        Dictionary message;
        bool request, remove, takePicture;
        std::optional<int> lens;
        const char* why;
    };
    // The shutter depends on the key holding a Bool and not on its value, so false fires it too.
    // The last row shows that keys are read independently: one message yields both a request and a
    // lens step of 1.
    const Case cases[] = {
        { RemoteMessages::request(), true, false, false, std::nullopt, "the request for readouts" },
        { RemoteMessages::remove(), false, true, false, std::nullopt, "leaving the stream" },
        { RemoteMessages::takePicture(), false, false, true, std::nullopt, "the remote shutter" },
        { { { "takePicture", false } }, false, false, true, std::nullopt, "any Bool fires the shutter" },
        { RemoteMessages::lens(-1), false, false, false, -1, "a lens step down" },
        { RemoteMessages::lens(1), false, false, false, 1, "a lens step up" },
        { { { "request", "anything" }, { "lens", 1 } }, true, false, false, 1, "several keys in one message" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto commands = RemoteMessages::readCommands(travelled(c.message));
        EXPECT_EQ(commands.request, c.request);
        EXPECT_EQ(commands.remove, c.remove);
        EXPECT_EQ(commands.takePicture, c.takePicture);
        EXPECT_EQ(commands.lens, c.lens);
    }
}

TEST(RemoteMessagesTest, HostileValuesAreRefusedKeyByKey)
{
    // One character over the limit is the shortest text that must be refused.
    const std::string longText(RemoteMessages::maximumTextLength + 1, 'x');
    struct Case {
        Dictionary message;
        const char* why;
    };
    // The near misses count most here: 1 is not accepted for a Bool, nor true for a number. The
    // step of 1 << 40 is 1099511627776, whose low 32 bits are all zero, so cutting it down to a
    // 32-bit int would quietly give a step of 0 instead of a refusal.
    const Case commands[] = {
        { { { "request", 1 } }, "a request that is no text" },
        { { { "remove", true } }, "a removal that is no text" },
        { { { "takePicture", "yes" } }, "a shutter that is no Bool" },
        { { { "takePicture", 1 } }, "a shutter that is a number" },
        { { { "lens", 1.5 } }, "a lens step that is no whole number" },
        { { { "lens", true } }, "a lens step that is a Bool" },
        { { { "lens", int64_t(1) << 40 } }, "a lens step far out of range" },
        { { { "lens", "../../etc/passwd" } }, "a lens step that is text" },
        { { { "request", longText } }, "an over-long text" },
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.why);
        auto read = RemoteMessages::readCommands(travelled(c.message));
        // The lens is tested for being present, so even a step of 0 read from a bad value would
        // fail.
        EXPECT_FALSE(read.request || read.remove || read.takePicture || read.lens);
    }

    // Numbers are checked for range as well as type: NaN, infinity, a negative angle and a zero
    // scale are all doubles, yet none may be read. An overlay must be data that decodes to a
    // picture, so text naming a file is refused as well.
    const Case updates[] = {
        { { { "fov", std::nan("") } }, "an angle that is not a number" },
        { { { "fov", -20.0 } }, "a negative angle" },
        { { { "fov", "44" } }, "an angle that is text" },
        { { { "scale", 0.0 } }, "a zero scale" },
        { { { "scale", std::numeric_limits<double>::infinity() } }, "an infinite scale" },
        { { { "scale", true } }, "a scale that is a Bool" },
        { { { "camera", longText } }, "an over-long camera title" },
        { { { "lensMM", 32 } }, "a focal length that is no text" },
        { { { "overlay", pf::PropertyList::Data { 0x89, 'P', 'N', 'G', 0, 0 } } }, "a damaged picture" },
        { { { "overlay", "picture.png" } }, "a picture named by a path" },
        { { { "tessel", 1 } }, "a tessel that is no Bool" },
        { { { "shutterRefused", true } }, "a shutter refusal that is no text" },
        { { { "shutterRefused", longText } }, "an over-long shutter refusal" },
    };
    for (const auto& c : updates) {
        SCOPED_TRACE(c.why);
        auto read = RemoteMessages::readUpdate(travelled(c.message));
        EXPECT_FALSE(
            read.fov || read.scale || read.camera || read.lensMM || read.overlay || read.tessel || read.shutterRefused);
    }

    // One bad key leaves the others standing.
    auto mixed = RemoteMessages::readouts({ "Camera", "50mm", 1, "", 40 });
    // Replaces the valid angle of 40 with text, leaving the other readouts as they were written.
    mixed["fov"] = "wide";
    auto read = RemoteMessages::readUpdate(travelled(mixed));
    EXPECT_FALSE(read.fov);
    EXPECT_EQ(read.lensMM, "50mm");
    // An unset value never equals an empty string, so this passes only if the key was really read.
    EXPECT_EQ(read.extenderMM, "") << "an empty extender is read, and hides the extender text";
}

// Whole dictionaries are compared, so an extra entry would fail as surely as a wrong one. A
// refusal is sent as false under the same key as a consent, and key() names that entry.
TEST(RemoteMessagesTest, TheConsentPacketsHoldOneEntry)
{
    EXPECT_EQ(P2PAuthentication::requestToStreamVideo().packet(), (Dictionary { { "requestToStreamVideo", true } }));
    EXPECT_EQ(P2PAuthentication::responseToReceiveVideo(false).packet(),
        (Dictionary { { "responseToReceiveVideo", false } }));
    EXPECT_EQ(P2PAuthentication::responseToReceiveVideo(true).key(), "responseToReceiveVideo");
}
