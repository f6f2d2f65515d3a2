#pragma once
// MirrorEvents: what a mirrored store's cloud side reports as it sets up, imports and exports, and the gallery's
// listener that turns failures pointing to a full cloud account into "possibleFullIcloud".

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// A failure the mirror reports: whether it came from the cloud service, with the service's code, or from anywhere
/// else (a file, the store).
struct MirrorError {
    bool fromCloudService { false };
    int code { 0 };
    std::string message;
};

/// One event of a mirror; only its error is looked at.
struct MirrorEvent {
    enum class Kind { setup, importing, exporting };
    Kind kind { Kind::setup };
    bool succeeded { true };
    std::optional<MirrorError> error;
};

/// Where the events of every mirrored store of the program come from: the cloud folder gives the real one. Handlers
/// are called on the main thread, for as long as the source lives.
class MirrorEventSource {
public:
    using Handler = std::function<void(const MirrorEvent&)>;
    virtual ~MirrorEventSource() = default;
    virtual void addHandler(Handler) = 0;
};

/// The cloud service's codes that point to a full account: internal error (1), partial failure (2), quota
/// exceeded (25).
bool pointsToFullCloud(const MirrorEvent&);

/// Listens to the source for the rest of its life: each event first runs `silence` (when given), then posts
/// "possibleFullIcloud" on the default notification centre, with no object, for every event that points to a full
/// account, one post per event.
void listenToMirrorEvents(MirrorEventSource&, std::function<void()> silence = {});

}
