/*
 * Checks what two share-item providers hand over for an activity. The text provider decides by
 * activity type, while the image provider gives its one image for the types tried here. A missing
 * item is an empty optional, but a placeholder is a variant whose empty state is std::monostate,
 * so the two are tested differently.
 */
#include "app/ui/ShareItemProviders.h"

#include <gtest/gtest.h>

TEST(ShareItemProvidersTest, HashtagOnlyForTheSocialPosts)
{
    auto provider = orv::TextProvider::create();
    using orv::ActivityType;
    for (auto type : { ActivityType::postToTwitter, ActivityType::postToFacebook }) {
        auto item = provider->item(type);
        ASSERT_TRUE(item);
        EXPECT_EQ(std::get<std::string>(*item), "#Marrowind");
    }
    for (auto type :
        { ActivityType::mail, ActivityType::message, ActivityType::copyToPasteboard, ActivityType::saveToFiles })
        EXPECT_FALSE(provider->item(type));
    EXPECT_FALSE(provider->item(std::nullopt));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(provider->placeholderItem()));
}

TEST(ShareItemProvidersTest, TheSameImageForEveryActivity)
{
    auto image = gfx::Image::blank(4, 2);
    auto provider = orv::ImageProvider::create(image);
    EXPECT_EQ(std::get<gfx::Image>(provider->placeholderItem()).pixelWidth(), 4);
    for (auto type : { orv::ActivityType::mail, orv::ActivityType::postToTwitter, orv::ActivityType::other })
        EXPECT_EQ(std::get<gfx::Image>(*provider->item(type)).pixelHeight(), 2);
    // Clearing the image empties both answers, so neither item() nor placeholderItem() goes on
    // with the earlier one.
    provider->setImage(std::nullopt);
    EXPECT_FALSE(provider->item(orv::ActivityType::mail));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(provider->placeholderItem()));
}
