#pragma once
// LensChangeAlert: the short strip over the picture's foot that says which of the device's own cameras the viewfinder
// has switched to, or gives another passing notice.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace orv {

class StandardLabel;

/// Rises into its frame over 0.4 s, stays until its time is up and then fades out and removes itself; it never
/// takes touches. Its creator only adds it to a view. Main thread only.
class LensChangeAlert : public ui::View {
public:
    /// Names the camera in use, read once at creation, for a second.
    static std::shared_ptr<LensChangeAlert> create(gfx::Rect frame);
    /// Any notice, for `seconds` from creation.
    static std::shared_ptr<LensChangeAlert> create(gfx::Rect frame, const std::string& text, double seconds);

    const std::shared_ptr<StandardLabel>& label() const { return m_label; }

protected:
    explicit LensChangeAlert(gfx::Rect frame);

private:
    void build(const std::string& text, double seconds);
    std::shared_ptr<StandardLabel> m_label;
};

}
