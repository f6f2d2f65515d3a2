/*
 * Wraps a clear colour in a geometry reader and publishes the centre of its frame as a one-element
 * list, so that the key's reduce can join the lists of several readers.
 */
#include "app/galleryviews/AbsolutePositionReader.h"

#include "platform/decl/ColorView.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Preferences.h"

namespace orv {

decl::AnyView AbsolutePositionReader::body(decl::Context&) const
{
    auto id = this->id;
    return decl::GeometryReader([id](const decl::GeometryProxy& proxy) {
        // Measured in the container's named space, not the reader's own: a frame from x 10 to 50
        // there reports 30.
        auto frame = proxy.frame(decl::CoordinateSpace::named(absolutePositionSpace));
        return decl::ColorView(gfx::Color::clear())
            .preference<AbsolutePositionKey>({ AbsolutePositionValue { id, { frame.midX(), frame.midY() } } });
    });
}

}
