// The trim screen's coordinator.

#include "app/videoedit/TrimVideoCoordinator.h"

namespace orv {

// Passes the trim flag through to the screen, and on a refresh lowers it before running the
// relisting callback, which may be empty.
TrimVideoCoordinator::TrimVideoCoordinator(decl::Binding<bool> showTrim, std::function<void()> filterGalleryData)
    : m_binding(std::move(showTrim))
    , m_filterGalleryData(std::move(filterGalleryData))
{
}

void TrimVideoCoordinator::setShowTrim(bool value)
{
    m_showTrim = value;
    m_binding.set(value);
}

void TrimVideoCoordinator::refreshAll()
{
    setShowTrim(false);
    if (m_filterGalleryData)
        m_filterGalleryData();
}

}
