/*
 * Checks how posts reach the handlers registered with a notification center, and how the returned
 * tokens control them. A handler is called inside post(), on the posting thread, if the name and
 * the sender it was added for match. Its observation lasts as long as its token, so the tests keep
 * each token in a local, even when they never use it again. The fixture gives each test its own
 * center, except for the last test, which uses the process-wide one.
 */
#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Device {
    std::string name;
};

class NotificationCenterTest : public testing::Test {
protected:
    std::shared_ptr<pf::NotificationCenter> m_center = pf::NotificationCenter::create();
};

TEST_F(NotificationCenterTest, DeliversToMatchingObserversInTheOrderAdded)
{
    std::string order;
    auto first = m_center->addObserver("RefreshApp", [&](const pf::Notification&) { order += '1'; });
    auto other = m_center->addObserver("ResignActive", [&](const pf::Notification&) { order += 'x'; });
    // This observer was added between the two for RefreshApp and appends the first letter of the
    // posted name, which gives the 'R' between '1' and '2'.
    auto everything = m_center->addObserver("", [&](const pf::Notification& n) { order += n.name.front(); });
    auto second = m_center->addObserver("RefreshApp", [&](const pf::Notification&) { order += '2'; });
    m_center->post("RefreshApp");
    EXPECT_EQ(order, "1R2") << "delivered before post() returns, in the order the observers were added";
}

TEST_F(NotificationCenterTest, SenderFilterMatchesOnlyThatObject)
{
    // Both devices have equal contents, so only their identity can tell them apart. Of the three
    // posts, with theirs, with no sender and with mine, just the last one counts.
    auto mine = std::make_shared<Device>();
    auto theirs = std::make_shared<Device>();
    int count = 0;
    auto token = m_center->addObserver(
        "DeviceDidReceiveMessage", [&](const pf::Notification&) { ++count; }, mine.get());
    m_center->post("DeviceDidReceiveMessage", theirs);
    m_center->post("DeviceDidReceiveMessage");
    m_center->post("DeviceDidReceiveMessage", mine);
    EXPECT_EQ(count, 1);
}

TEST_F(NotificationCenterTest, TokensEndTheirObservation)
{
    int count = 0;
    auto handler = [&](const pf::Notification&) { ++count; };
    auto removed = m_center->addObserver("N", handler);
    auto moved = m_center->addObserver("N", handler);
    std::optional<pf::ObserverToken> scoped = m_center->addObserver("N", handler);
    EXPECT_TRUE(removed.isActive());
    removed.remove();
    EXPECT_FALSE(removed.isActive());
    // Moving hands the observation over: the source turns inactive and the handler stays
    // registered once.
    pf::ObserverToken target = std::move(moved);
    EXPECT_FALSE(moved.isActive());
    EXPECT_TRUE(target.isActive());
    // Destroying a token ends its observation just as remove() does, which leaves target as the
    // only one of the three.
    scoped.reset();
    m_center->post("N");
    EXPECT_EQ(count, 1) << "only the moved-to token still observes";
    target = pf::ObserverToken();
    m_center->post("N");
    EXPECT_EQ(count, 1) << "assigning over a token ends its observation";
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringDeliveryIsNotCalledAfterwards)
{
    std::string order;
    // Declared before the first handler, which captures it by reference, and filled in only after
    // that observer has been added. This keeps 'a' ahead of 'b' in the order of delivery.
    pf::ObserverToken second;
    auto first = m_center->addObserver("N", [&](const pf::Notification&) {
        order += 'a';
        second.remove();
    });
    second = m_center->addObserver("N", [&](const pf::Notification&) { order += 'b'; });
    std::optional<pf::ObserverToken> added;
    auto third = m_center->addObserver("N", [&](const pf::Notification&) {
        order += 'c';
        // Adds the fourth observer once only. The first post gives "ac", and the second adds "acd"
        // to it.
        if (!added)
            added = m_center->addObserver("N", [&](const pf::Notification&) { order += 'd'; });
    });
    m_center->post("N");
    EXPECT_EQ(order, "ac") << "an observer added during a delivery waits for the next post";
    m_center->post("N");
    EXPECT_EQ(order, "acacd");
}

TEST_F(NotificationCenterTest, UserInfoValuesAreReadByTheirType)
{
    auto device = std::make_shared<Device>(Device { "camera" });
    std::optional<std::string> seenName;
    bool wrongTypeIsNull = false;
    bool missingIsNull = false;
    auto token = m_center->addObserver("DeviceDidReceiveMedia", [&](const pf::Notification& n) {
        if (auto* sender = n.userInfoValue<std::shared_ptr<Device>>("senderDevice"))
            seenName = (*sender)->name;
        // The type asked for must be the type stored: the entry holds a shared pointer to a
        // Device, so asking for a string under the same key gives null, as a key that isn't there
        // does.
        wrongTypeIsNull = n.userInfoValue<std::string>("senderDevice") == nullptr;
        missingIsNull = n.userInfoValue<std::shared_ptr<Device>>("other") == nullptr;
    });
    m_center->post("DeviceDidReceiveMedia", {}, { { "senderDevice", device } });
    EXPECT_EQ(seenName, "camera");
    EXPECT_TRUE(wrongTypeIsNull);
    EXPECT_TRUE(missingIsNull);
}

TEST_F(NotificationCenterTest, DeliversOnThePostingThread)
{
    std::thread::id deliveredOn;
    auto token = m_center->addObserver("N", [&](const pf::Notification&) { deliveredOn = std::this_thread::get_id(); });
    std::thread::id poster;
    std::thread thread([&] {
        poster = std::this_thread::get_id();
        m_center->post("N");
    });
    thread.join();
    EXPECT_EQ(deliveredOn, poster);
}

TEST_F(NotificationCenterTest, TokenMayOutliveItsCentre)
{
    auto token = m_center->addObserver("N", [](const pf::Notification&) {});
    // The fixture's pointer is the only one the test holds to this center. The token must notice
    // that the center is gone, and remove() must still return normally.
    m_center.reset();
    EXPECT_FALSE(token.isActive());
    token.remove();
}

TEST(NotificationCenterDefaultTest, DefaultCenterIsShared)
{
    int count = 0;
    // The handler refers to a local, and the shared center outlives the test. The token's
    // destructor ends the observation before count can dangle.
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        "ResignActive", [&](const pf::Notification&) { ++count; });
    pf::NotificationCenter::defaultCenter().post("ResignActive");
    EXPECT_EQ(count, 1);
}

}
