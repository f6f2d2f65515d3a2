#pragma once
// LensChangeAlert: the short strip that says which of the device's own cameras the viewfinder has switched to.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;

/// Reads the camera in use once, at creation, rises into its frame over 0.4 s, stays until 1 s and then fades out
/// and removes itself; it never takes touches. Its creator only adds it to a view. Main thread only.
class LensChangeAlert : public ui::View {
public:
    static std::shared_ptr<LensChangeAlert> create(gfx::Rect frame);

    const std::shared_ptr<StandardLabel>& label() const { return m_label; }

protected:
    explicit LensChangeAlert(gfx::Rect frame);

private:
    void build();
    std::shared_ptr<StandardLabel> m_label;
};

}
