#pragma once
// RemoteMessages: builds and reads the dictionaries that travel beside the video between a sharing viewfinder and
// the devices watching it.

#include "app/remote/RemoteReadouts.h"

#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orv {

/// The sender writes the readouts, the overlay and the stop notice; the watching device writes the request, the
/// lens step, the shutter and its leaving. A message is read key by key: a key that is absent, holds a value of
/// another kind or a value out of range is skipped and the others still count, so a peer's message can change
/// nothing but the readouts and commands named here. Any thread.
class RemoteMessages {
public:
    using Dictionary = pf::PropertyList::Dictionary;

    /// Longest text a message may carry under any key; longer ones are refused.
    static constexpr size_t maximumTextLength = 512;
    /// Largest overlay picture, in encoded bytes and in pixels on each side.
    static constexpr size_t maximumOverlayBytes = 16 * 1024 * 1024;
    static constexpr int maximumOverlaySide = 4096;
    /// Largest lens step a message may ask for in either direction.
    static constexpr int maximumLensStep = 100;

    /// What one message from a watching device asks.
    struct Commands {
        bool request { false };
        bool remove { false };
        /// Any Bool fires the shutter, false as well.
        bool takePicture { false };
        std::optional<int> lens;
        /// The text of a received set-up, shown as it stands.
        std::optional<std::string> setUp;
    };

    /// What one message from the sender tells.
    struct Update {
        std::optional<std::string> camera;
        std::optional<std::string> lensMM;
        std::optional<std::string> extenderMM;
        std::optional<double> fov;
        std::optional<double> scale;
        std::optional<gfx::Image> overlay;
        /// A Bool of either value hides the lens step buttons.
        bool tessel { false };
        /// Present with any value.
        bool stop { false };
        /// Why the shutter fired from a watching device took nothing ("the camera is set to movies").
        std::optional<std::string> shutterRefused;
    };

    // Sender to watcher.
    static Dictionary readouts(const RemoteReadouts&);
    /// The picture as PNG bytes; an error when it cannot be encoded.
    static pf::Result<Dictionary> overlay(const gfx::Image&);
    static Dictionary stop();
    /// Says why a remote shutter took nothing; devices that do not know the key skip it.
    static Dictionary shutterRefused(const std::string& reason);

    // Watcher to sender.
    static Dictionary request();
    static Dictionary lens(int step);
    static Dictionary takePicture();
    static Dictionary remove();

    static Commands readCommands(const Dictionary&);
    static Update readUpdate(const Dictionary&);
};

/// The two consent packets; defined for the exchange, though sharing starts without asking. A value; any thread.
class P2PAuthentication {
public:
    static P2PAuthentication requestToStreamVideo() { return P2PAuthentication(false, false); }
    static P2PAuthentication responseToReceiveVideo(bool accepted) { return P2PAuthentication(true, accepted); }

    bool isResponse() const { return m_response; }
    std::string key() const;
    pf::PropertyList::Dictionary packet() const;

private:
    P2PAuthentication(bool response, bool accepted)
        : m_response(response)
        , m_accepted(accepted)
    {
    }
    bool m_response;
    bool m_accepted;
};

}
