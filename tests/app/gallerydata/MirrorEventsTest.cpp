// The gallery's listener to its store's mirror: which failures warn of a full cloud account, once per event.

#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/MirrorEvents.h"

#include "platform/core/NotificationCenter.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv {
namespace {

// Keeps each handler for its own lifetime and calls them directly from send(), so a test can read
// its counters as soon as send() returns.
class FakeMirror : public MirrorEventSource {
public:
    void addHandler(Handler handler) override { handlers.push_back(std::move(handler)); }
    void send(const MirrorEvent& event)
    {
        for (auto& handler : handlers)
            handler(event);
    }
    std::vector<Handler> handlers;
};

MirrorEvent failed(bool fromCloud, int code)
{
    MirrorEvent event;
    event.kind = MirrorEvent::Kind::exporting;
    event.succeeded = false;
    event.error = MirrorError { fromCloud, code, "the mirror failed" };
    return event;
}

// Counts the warnings posted to the default notification center. The counter is declared before
// the token, so it exists before the observer that increments it is registered.
struct MirrorEventsTest : ::testing::Test {
    int warnings = 0;
    pf::ObserverToken token = pf::NotificationCenter::defaultCenter().addObserver(
        "possibleFullIcloud", [this](const pf::Notification& note) {
            EXPECT_FALSE(note.object);
            ++warnings;
        });
};

TEST_F(MirrorEventsTest, OnlyTheCloudsFullAccountCodesWarnOncePerEvent)
{
    struct Case {
        MirrorEvent event;
        bool warns;
        const char* why;
    };
    // Code 25 appears with both origins: it warns from the cloud and stays silent otherwise, so
    // the code alone doesn't decide.
    const Case cases[] = {
        { failed(true, 25), true, "quota exceeded" },
        { failed(true, 1), true, "internal error" },
        { failed(true, 2), true, "partial failure" },
        { failed(true, 3), false, "the network is unavailable" },
        { failed(false, 25), false, "not the cloud service's error" },
        { MirrorEvent {}, false, "no error" },
    };
    FakeMirror mirror;
    int silenced = 0;
    listenToMirrorEvents(mirror, [&] { ++silenced; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The counter runs on through the whole table, so each case is judged by its own increase.
        int before = warnings;
        mirror.send(c.event);
        EXPECT_EQ(warnings - before, c.warns ? 1 : 0);
    }
    EXPECT_EQ(silenced, 6) << "every event is heard";
    mirror.send(failed(true, 25));
    mirror.send(failed(true, 25));
    // Three warnings from the table and two from the identical events just sent make five.
    EXPECT_EQ(warnings, 5) << "nothing is coalesced";
}

TEST_F(MirrorEventsTest, TheGalleryStoreListensAndWarnsAfterItHasGone)
{
    test::TempHome home;
    // Declared outside the block, so the source and the handler it holds outlive the manager.
    FakeMirror mirror;
    {
        auto manager = GalleryCoreDataManager::create(UserStoreEnvironment::standard());
        manager->addNotifications(mirror);
        mirror.send(failed(true, 25));
        EXPECT_EQ(warnings, 1);
    }
    // The manager's last reference here went with the block, so the handler it registered has to
    // do its work without it.
    mirror.send(failed(true, 2));
    EXPECT_EQ(warnings, 2) << "the listening lasts as long as the source";
}

}
}
