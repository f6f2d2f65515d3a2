#pragma once
// Item sources for the share sheet that can offer different content per activity.

#include "platform/graphics/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace orv {

/// The activities a share sheet offers.
enum class ActivityType { postToTwitter, postToFacebook, mail, message, copyToPasteboard, saveToFiles, other };

/// What a source hands over: nothing, a text or an image; a placeholder of no particular kind is `std::monostate`.
using ActivityItem = std::variant<std::monostate, std::string, gfx::Image>;

/// Adds the program's hashtag to posts on the two social services and nothing elsewhere. Main thread only.
class TextProvider {
public:
    static std::shared_ptr<TextProvider> create();
    ActivityItem placeholderItem() const { return std::monostate {}; }
    /// Nothing for a missing activity type.
    std::optional<ActivityItem> item(std::optional<ActivityType>) const;

private:
    TextProvider() = default;
};

/// Hands over one image for every activity. Main thread only.
class ImageProvider {
public:
    static std::shared_ptr<ImageProvider> create(gfx::Image);
    const std::optional<gfx::Image>& image() const { return m_image; }
    void setImage(std::optional<gfx::Image> image) { m_image = std::move(image); }
    /// The image, or an item of no particular kind once the image has been taken away.
    ActivityItem placeholderItem() const;
    std::optional<ActivityItem> item(std::optional<ActivityType>) const;

private:
    explicit ImageProvider(gfx::Image image)
        : m_image(std::move(image))
    {
    }
    std::optional<gfx::Image> m_image;
};

}
