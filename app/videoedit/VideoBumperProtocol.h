#pragma once
// VideoBumperProtocol: what the title-card alert asks of the screen that put it up.

#include <memory>

namespace orv {

class PhotoMetadata;

/// Called on the main thread, from the alert's buttons.
class VideoBumperProtocol {
public:
    virtual ~VideoBumperProtocol() = default;
    /// Put the title card before this shot's movie.
    virtual void createPreRoll(const std::shared_ptr<PhotoMetadata>&) = 0;
    /// The shot was deleted.
    virtual void didSaveMedia() = 0;
};

}
