#pragma once
// TrimVideoCoordinator: the trim screen's side of the movie editor: its trim-button flag and the gallery relisting.

#include "app/videoedit/GalleryMoviePlayerProtocol.h"
#include "platform/decl/Binding.h"

#include <functional>

namespace orv {

/// Keeps its own `showTrim` and writes every value it is given through to the screen's flag, also an unchanged
/// one. The editor holds it weakly. Main thread only.
class TrimVideoCoordinator : public GalleryMoviePlayerProtocol {
public:
    /// `showTrim`: the screen's flag for its "TRIM VIDEO" button; `filterGalleryData`: relists the gallery.
    TrimVideoCoordinator(decl::Binding<bool> showTrim, std::function<void()> filterGalleryData);

    bool showTrim() const override { return m_showTrim; }
    void setShowTrim(bool) override;
    /// Hides the trim button, then relists the gallery so the changed or new shot shows.
    void refreshAll() override;

private:
    decl::Binding<bool> m_binding;
    std::function<void()> m_filterGalleryData;
    bool m_showTrim { false };
};

}
