/*
 * Two sources answer a share sheet by activity: one yields its text for the two social posts
 * alone, the other yields its image whatever the activity, until that image is taken away.
 */
#include "app/ui/ShareItemProviders.h"

namespace orv {

std::shared_ptr<TextProvider> TextProvider::create()
{
    return std::shared_ptr<TextProvider>(new TextProvider());
}

std::optional<ActivityItem> TextProvider::item(std::optional<ActivityType> type) const
{
    // A missing type compares unequal to both values, so it falls through to nothing.
    if (type == ActivityType::postToTwitter || type == ActivityType::postToFacebook)
        return ActivityItem(std::string("#Marrowind"));
    return std::nullopt;
}

std::shared_ptr<ImageProvider> ImageProvider::create(gfx::Image image)
{
    return std::shared_ptr<ImageProvider>(new ImageProvider(std::move(image)));
}

ActivityItem ImageProvider::placeholderItem() const
{
    if (m_image)
        return *m_image;
    return std::monostate {};
}

std::optional<ActivityItem> ImageProvider::item(std::optional<ActivityType>) const
{
    if (m_image)
        return ActivityItem(*m_image);
    return std::nullopt;
}

}
