#pragma once
// LutObject: one look, a colour lookup image with a title, kept in the user's database.

#include "platform/core/Result.h"
#include "platform/graphics/Image.h"
#include "platform/store/Object.h"

#include <optional>
#include <string>

namespace orv {

/// A look. Its id is the time its image was stored, made unique among the looks, and sorts newest first.
/// Main thread only.
class LutObject : public store::Object {
public:
    using Object::Object;

    std::string name() const { return string("name"); }
    void setName(const std::string& value) { setValue("name", value); }
    std::string id() const { return string("id"); }

    /// Stores the image as PNG and gives the look a new id; does not save. An image that cannot be encoded
    /// stores nothing and is returned as the error.
    pf::Result<void> saveImage(const gfx::Image&);
    /// The stored image; none when the data does not decode.
    std::optional<gfx::Image> savedImage() const;
    /// Deletes the look and saves its context at once.
    pf::Result<void> deleteThisItem();
};

}
