#pragma once
// Splash: the small edition splash, the edition's wordmark on the accent colour for a second.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

/// Fades out and removes itself one second after it is made. Main thread only.
class Splash : public ui::View {
public:
    static std::shared_ptr<Splash> create(gfx::Rect frame);

protected:
    explicit Splash(gfx::Rect frame);
};

}
