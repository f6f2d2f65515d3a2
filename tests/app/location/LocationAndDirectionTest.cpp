// The location service driven by a scripted position source, motion source, geocoder and a three-word web
// service on 127.0.0.1.
#include "app/location/LocationAndDirection.h"
#include "app/location/PlaceTime.h"

#include "platform/core/Environment.h"
#include "platform/location/FakeLocationSource.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace orv {
namespace {

constexpr const char* testKey = "K3YSECRT";

// The main queue of the test: closures posted from any thread, run when the test drains it.
class MainQueue {
public:
    // The returned closure holds a plain pointer to this queue, so the queue must outlive
    // everything that was given a poster.
    loc::Poster poster()
    {
        return [this](std::function<void()> work) {
            std::lock_guard lock(m_mutex);
            m_work.push_back(std::move(work));
            m_ready.notify_all();
        };
    }
    void drain()
    {
        // The lock is held only inside take(), not while the work runs, so a closure may post more
        // work without deadlock. Work posted that way is run by the same loop.
        while (auto work = take())
            work();
    }
    /// Runs posted work until the condition holds, waiting for other threads' posts; false after 10 s.
    bool runUntil(const std::function<bool()>& condition)
    {
        // One deadline covers the whole call, so a steady trickle of unrelated posts can't extend
        // the wait by restarting it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested first and without the lock, on the thread that drains. State
        // changed by the posted closures can therefore be read by it directly.
        while (!condition()) {
            std::unique_lock lock(m_mutex);
            // The predicate covers work posted before the wait began, which would otherwise be a
            // missed wake-up. It is false here only when the deadline passed with the queue still
            // empty.
            if (!m_ready.wait_until(lock, deadline, [this] { return !m_work.empty(); }))
                return false;
            // drain() takes the same mutex through take(), so keeping it here would deadlock.
            lock.unlock();
            drain();
        }
        return true;
    }

private:
    std::function<void()> take()
    {
        std::lock_guard lock(m_mutex);
        // An empty function tells drain() to stop, which is why an empty closure must not be
        // posted.
        if (m_work.empty())
            return nullptr;
        auto work = std::move(m_work.front());
        m_work.pop_front();
        return work;
    }
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_work;
};

// Settings row held in memory. The setters for place, zone, tilt, address and words also write
// their name to the log, so a test can check the order of writes as well as the final values.
class MemoryRow final : public CurrentSettingsRow {
public:
    double latitude() const override { return m_latitude; }
    double longitude() const override { return m_longitude; }
    void setLatitude(double v) override
    {
        m_latitude = v;
        log.push_back("latitude");
    }
    void setLongitude(double v) override
    {
        m_longitude = v;
        log.push_back("longitude");
    }
    void setTimezone(const std::string& v) override
    {
        timezone = v;
        log.push_back("timezone");
    }
    void setCompassDirection(double v) override { compassDirection = v; }
    void clearCompassDirection() override { compassDirection.reset(); }
    void setTilt(double v) override
    {
        tilt = v;
        // Runs of tilt writes count as one entry. Handing the same row over again writes its tilt
        // again, and the expected log would otherwise depend on how often that happens.
        if (log.empty() || log.back() != "tilt")
            log.push_back("tilt");
    }
    void clearTilt() override { tilt.reset(); }
    void setDutchAngle(double v) override { dutchAngle = v; }
    std::string address() const override { return m_address; }
    void setAddress(const std::string& v) override
    {
        m_address = v;
        // Clearing is a write of the empty string, logged under its own name to tell it from a
        // real address.
        log.push_back(v.empty() ? "address cleared" : "address");
    }
    std::string threeWords() const override { return m_threeWords; }
    void setThreeWords(const std::string& v) override
    {
        m_threeWords = v;
        log.push_back(v.empty() ? "threeWords cleared" : "threeWords");
    }
    pf::Result<void> save() override
    {
        saves++;
        return {};
    }

    std::vector<std::string> log;
    std::string timezone;
    // Heading and tilt begin as 0 rather than empty, so a test that finds them empty knows the
    // service cleared them.
    std::optional<double> compassDirection { 0 };
    std::optional<double> tilt { 0 };
    double dutchAngle { 0 };
    int saves { 0 };

private:
    double m_latitude { 0 };
    double m_longitude { 0 };
    std::string m_address;
    std::string m_threeWords;
};

// Holds each look-up until the test answers it.
class FakeGeocoder final : public ReverseGeocoder {
public:
    void reverseGeocode(loc::Coordinate coordinate, Completion completion) override
    {
        // Entries stay in the list after they are answered, so the size counts all look-ups so far
        // and an index keeps its meaning for the whole test.
        pending.push_back({ coordinate, std::move(completion) });
    }
    void answer(size_t index, const std::string& name)
    {
        // Runs the stored completion at once on the calling thread. The two missing fields leave
        // no gap in the address: "Main Street 1" becomes "Main Street 1, Springfield, 12345".
        pending.at(index).second(
            std::vector<Placemark> { Placemark { name, std::nullopt, "Springfield", "12345", std::nullopt } });
    }
    void fail(size_t index) { pending.at(index).second(pf::Error { pf::ErrorCode::unavailable, "offline" }); }
    std::vector<std::pair<loc::Coordinate, Completion>> pending;
};

// The three-word service: words made from the coordinates it is asked about, or a scripted damage.
class ThreeWordsServer : public test::LocalHttpServer {
public:
    enum class Mode { words, malformed, errorObject };

    ThreeWordsServer()
    {
        // The handler is registered before start(), so no request can arrive without it. It runs
        // on the server's side, not on the thread of the test.
        server().Get("/v3/convert-to-3wa", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            coordinates.push_back(request.get_param_value("coordinates"));
            keys.push_back(request.get_param_value("key"));
            switch (mode) {
            case Mode::words:
                // The words repeat the coordinates of the request, so a request for
                // 51.5072,-0.1275 yields "words.51.5072,-0.1275" and a test can tell which fix the
                // words belong to.
                response.set_content(
                    "{\"words\":\"words." + coordinates.back() + "\",\"language\":\"en\"}", "application/json");
                break;
            case Mode::malformed:
                response.set_content("{\"words\": ", "application/json");
                break;
            case Mode::errorObject:
                response.set_content("{\"error\":{\"code\":\"BadCoordinates\"}}", "application/json");
                break;
            }
        });
        start();
    }

    Mode mode { Mode::words };
    std::vector<std::string> coordinates;
    std::vector<std::string> keys;

private:
    std::mutex m_mutex;
};

// Counts tilt updates but keeps just the last roll, which is enough to check one sample at a time.
class Readout final : public TiltDelegate, public SteadicamDelegate {
public:
    void updateTiltAndDirection() override { tiltUpdates++; }
    void updateSteadicam(double roll) override { lastRoll = roll; }
    int tiltUpdates { 0 };
    double lastRoll { 0 };
};

class LocationAndDirectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Permission is in place before the service exists, so these tests start past the
        // permission request; PermissionsFixesAndFailures builds its own service to cover that
        // step.
        source->setAuthorization(loc::LocationAuthorization::authorizedWhenInUse);
        makeService(server.url(), testKey);
    }

    // Can be called again within a test to swap in a service with another address or key. The
    // sources, geocoder and row are kept, so the new service meets the row as the previous one
    // left it.
    void makeService(const std::string& url, const std::string& key)
    {
        http = net::HttpClient::create();
        LocationServiceParts parts;
        parts.locationSource = source;
        parts.motionKit = MotionKit::create(motion);
        parts.geocoder = geocoder;
        parts.threeWordsClient = ThreeWordsClient::create({ url, key }, http, queue.poster());
        parts.mainPoster = queue.poster();
        // These closures read the fixture's flags when called, so a test can change the network or
        // camera state after the service has been built.
        parts.isReachable = [this] { return reachable; };
        parts.useCamera = [this] { return usesCamera; };
        parts.postNotification = [this](const std::string& name, const std::string& object) {
            notifications.push_back(name + ":" + object);
        };
        service = LocationAndDirection::create(std::move(parts));
        // The row is set before updates start, because starting also writes the zone to it.
        service->setMetaData(row);
        service->startUpdates();
    }

    loc::Location fixAt(double latitude, double longitude, double accuracy = 10)
    {
        loc::Location fix;
        fix.coordinate = { latitude, longitude };
        fix.horizontalAccuracy = accuracy;
        return fix;
    }

    // One fix whose address and three words arrive.
    void settleAt(double latitude, double longitude, const std::string& name)
    {
        // Look-ups accumulate, so the one caused by this fix is found at the old size of the list.
        size_t before = geocoder->pending.size();
        source->deliver(fixAt(latitude, longitude));
        ASSERT_EQ(geocoder->pending.size(), before + 1);
        // Counted before the answer, since the address notification may be posted while answer()
        // runs. The wait then needs two more: one for the address and one for the three words.
        size_t notified = notifications.size();
        geocoder->answer(before, name);
        ASSERT_TRUE(queue.runUntil([&] { return notifications.size() >= notified + 2; }));
    }

    // Declared first and so destroyed last: the fixed locale and zone cover the life of every
    // other member, whatever the machine is set to.
    pf::ScopedEnvironment environment { "en_GB", "Europe/London" };
    // Comes before the service and HTTP client, which hold posters to it; members are destroyed in
    // reverse order, so the queue outlives them.
    MainQueue queue;
    ThreeWordsServer server;
    std::shared_ptr<loc::FakeLocationSource> source = loc::FakeLocationSource::create();
    std::shared_ptr<loc::FakeMotionSource> motion = loc::FakeMotionSource::create();
    std::shared_ptr<FakeGeocoder> geocoder = std::make_shared<FakeGeocoder>();
    std::shared_ptr<MemoryRow> row = std::make_shared<MemoryRow>();
    std::shared_ptr<net::HttpClient> http;
    std::shared_ptr<LocationAndDirection> service;
    std::vector<std::string> notifications;
    bool reachable { true };
    bool usesCamera { true };
};

TEST_F(LocationAndDirectionTest, ScriptedFixFillsTheShotInOrder)
{
    // The row still holds 0, 0 here, which does not count as a place, so it has the environment's
    // zone.
    EXPECT_EQ(row->timezone, "Europe/London");
    source->deliver(fixAt(51.5072, -0.1275));
    EXPECT_EQ(row->latitude(), 51.5072);
    EXPECT_EQ(row->longitude(), -0.1275);
    EXPECT_EQ(service->locationString(), "Lat: 51.5072 Lon: -0.1275");

    EXPECT_FALSE(row->tilt) << "no motion sensor has reported: the row's tilt is unknown, not level";
    EXPECT_FALSE(service->hasTilt());
    // Tilt is the z component times 90, so 0.1 g gives 9 degrees. It reaches the row through the
    // main queue, hence the drain before the check; the fix above needed none.
    motion->deliver(loc::MotionSensor::accelerometer, { -1, 0, 0.1 });
    queue.drain();
    EXPECT_EQ(row->tilt, 9);
    EXPECT_TRUE(service->hasTilt());
    // A row set later takes the tilt of this run at once.
    auto later = std::make_shared<MemoryRow>();
    // Emptied so that the 9 below can only come from setMetaData, as no new sample is delivered in
    // between.
    later->tilt.reset();
    service->setMetaData(later);
    EXPECT_EQ(later->tilt, 9);
    // The first row goes back in place because the address and words that follow are checked on
    // it.
    service->setMetaData(row);

    ASSERT_EQ(geocoder->pending.size(), 1u);
    geocoder->answer(0, "Main Street 1");
    EXPECT_EQ(row->address(), "Main Street 1, Springfield, 12345");
    // The words come over HTTP and are posted from another thread, so a single drain could run too
    // early.
    ASSERT_TRUE(queue.runUntil([&] { return notifications.size() == 2; }));
    EXPECT_EQ(service->threeWords(), "words.51.5072,-0.1275");
    EXPECT_EQ(row->threeWords(), "words.51.5072,-0.1275");
    EXPECT_EQ(notifications, (std::vector<std::string> { "Address Changed:", "ThreeWords:words.51.5072,-0.1275" }));
    // The zone appears once: the fix lies in London too, so it causes no second write. Tilt was
    // written again when the row was handed back, which the log folds into one entry.
    EXPECT_EQ(
        row->log, (std::vector<std::string> { "timezone", "latitude", "longitude", "tilt", "address", "threeWords" }));
    EXPECT_EQ(server.keys, std::vector<std::string> { testKey });
}

TEST_F(LocationAndDirectionTest, FailedLookUpsKeepThePreviousGoodValuesAndSayWhy)
{
    // Stores a good address and good words first, so that there is something for the failures
    // below to damage.
    settleAt(51.5072, -0.1275, "Main Street 1");
    const std::string goodWords = row->threeWords();

    struct Case {
        std::function<void()> damage;
        const char* reason;
        const char* why;
    };
    // Each case builds a new service, so no damage carries over to the next. The reason is the
    // part of the console message that must tell the failures apart.
    const Case cases[] = {
        { [this] { makeService(server.url(), ""); }, "not configured", "missing key" },
        { [this] { makeService("http://127.0.0.1:" + std::to_string(test::closedLocalPort()), testKey); }, "failed",
            "refused connection" },
        { [this] {
             makeService(server.url(), testKey);
             server.mode = ThreeWordsServer::Mode::malformed;
         },
            "not JSON", "malformed reply" },
        { [this] {
             makeService(server.url(), testKey);
             server.mode = ThreeWordsServer::Mode::errorObject;
         },
            "holds no words", "error object" },
    };
    double step = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh capture for each case, begun before the damage, so that a message from an
        // earlier case can't satisfy the wait below.
        test::ConsoleCapture console;
        c.damage();
        // Read after the damage, because makeService has replaced the service. The row's words are
        // compared with goodWords instead, since the row outlives the swap.
        const std::string serviceWords = service->threeWords();
        // The steps add up, so the last fix is 0.0004 degrees, or some 44 m, from the first. That
        // must stay within the distance at which the service drops the old address and words.
        step += 0.0001; // about 10 m: still the same place
        source->deliver(fixAt(51.5072 + step, -0.1275));
        ASSERT_FALSE(geocoder->pending.empty());
        // Answers the newest look-up; earlier cases left theirs in the list. The words are
        // requested only after this answer.
        geocoder->answer(geocoder->pending.size() - 1, "Main Street 1");
        ASSERT_TRUE(queue.runUntil([&] { return console.contains("no three-word address"); }));
        EXPECT_TRUE(console.contains(c.reason));
        // The key is sent as a query parameter, so a message that quoted the request's URL would
        // print it.
        EXPECT_FALSE(console.contains(testKey));
        EXPECT_EQ(service->threeWords(), serviceWords);
        EXPECT_EQ(row->threeWords(), goodWords);
        server.mode = ThreeWordsServer::Mode::words;
    }
}

TEST_F(LocationAndDirectionTest, LateRepliesNeverOverwriteANewerFix)
{
    // Both look-ups are left open, so the test can answer them in the reverse order.
    source->deliver(fixAt(51.5072, -0.1275));
    source->deliver(fixAt(51.5080, -0.1280));
    ASSERT_EQ(geocoder->pending.size(), 2u);
    geocoder->answer(1, "Newer Street");
    ASSERT_TRUE(queue.runUntil([&] { return notifications.size() == 2; }));
    // The reply for the first fix comes when the second is already settled. It must change neither
    // the address nor the words, and the drain runs whatever it might have posted.
    geocoder->answer(0, "Older Street");
    queue.drain();
    EXPECT_EQ(row->address(), "Newer Street, Springfield, 12345");
    EXPECT_EQ(service->threeWords(), "words.51.508,-0.128");
    // The three-word request follows the address reply, so a dropped reply must also save its web
    // request.
    EXPECT_EQ(server.coordinates.size(), 1u) << "no look-up for the older fix";
}

TEST_F(LocationAndDirectionTest, AFarFixClearsTheOldPlacesAddress)
{
    settleAt(51.5072, -0.1275, "Main Street 1");
    // With the network reported as unreachable no new words can arrive, so the empty words below
    // show clearing and not a replacement.
    reachable = false;
    source->deliver(fixAt(51.5172, -0.1275)); // about 1.1 km north
    // The old address goes as soon as the far fix arrives, before its look-up is answered;
    // otherwise the shot would pair the new position with the old street.
    EXPECT_EQ(row->address(), "");
    EXPECT_EQ(row->threeWords(), "");
    EXPECT_EQ(service->threeWords(), "");
    geocoder->answer(geocoder->pending.size() - 1, "North Road");
    queue.drain();
    EXPECT_EQ(row->address(), "North Road, Springfield, 12345") << "unreachable network: the address still comes";
    EXPECT_EQ(row->threeWords(), "");
}

TEST_F(LocationAndDirectionTest, WithoutACameraFixesMoveTheShotButLookNothingUp)
{
    // The service asks useCamera for each fix, so changing the flag after SetUp is enough.
    usesCamera = false;
    source->deliver(fixAt(48.8566, 2.3522));
    EXPECT_EQ(row->latitude(), 48.8566);
    EXPECT_TRUE(geocoder->pending.empty());
    EXPECT_EQ(row->address(), "");
}

TEST_F(LocationAndDirectionTest, HeadingFollowsRollAndFallsBackToMagneticNorth)
{
    // The sample is (-sin 20°, cos 20°), a turn of 70 degrees from upright. The roll is read
    // without a drain, so it must be set during delivery.
    motion->deliver(loc::MotionSensor::accelerometer, { -0.3420201433, 0.9396926208, 0 }); // rawRoll 70
    ASSERT_NEAR(service->rawRoll(), 70, 1e-6);
    struct Case {
        loc::Heading heading;
        double expected;
        const char* why;
    };
    // The order matters, as the third case expects the value left by the second. The first gives
    // 290 + 70 = 360, folded to 0; the second has no true heading, so 300 + 70 = 370 becomes 10.
    // The last takes its true heading of 210 unchanged.
    const Case cases[] = {
        { { 10, 290, 5 }, 0, "true heading plus roll folds past north" },
        { { 300, -1, 5 }, 10, "true north unknown: magnetic heading" },
        { { 100, 100, -1 }, 10, "an invalid reading is ignored" },
        { { 200, 210, 5, {}, true }, 210, "a fused compass already follows the camera: no roll on top" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        source->deliverHeading(c.heading);
        EXPECT_NEAR(service->compassBearing(), c.expected, 1e-6);
    }
    // The default of -1 makes a missing heading fail the comparison instead of throwing.
    EXPECT_NEAR(row->compassDirection.value_or(-1), 210, 1e-6);
    EXPECT_EQ(source->headingFilter(), 1);
}

TEST_F(LocationAndDirectionTest, TheRowHasNoHeadingUntilTheCompassReportsOne)
{
    // The row was handed over before any heading: whatever it held from an earlier run is not where the camera
    // points now.
    EXPECT_FALSE(service->hasHeading());
    // The row began with 0, so an empty value proves that handing it over cleared the heading.
    EXPECT_FALSE(row->compassDirection) << "no heading yet in this run";
    source->deliverHeading({ 100, 100, -1 });
    EXPECT_FALSE(row->compassDirection) << "an invalid reading is no heading";
    // A heading of exactly 0 must be stored, so presence has to be tracked apart from the number;
    // a test for non-zero would lose due north.
    source->deliverHeading({ 0, 0, 5, {}, true });
    EXPECT_TRUE(service->hasHeading());
    EXPECT_NEAR(row->compassDirection.value_or(-1), 0, 1e-6) << "north is a heading like any other";
    // A row handed over later takes the heading the service has.
    auto later = std::make_shared<MemoryRow>();
    // A stale value that the service's own heading must overwrite.
    later->compassDirection = 42;
    service->setMetaData(later);
    EXPECT_NEAR(later->compassDirection.value_or(-1), 0, 1e-6);
}

TEST_F(LocationAndDirectionTest, TiltRollAndTheStoredTilt)
{
    auto readout = std::make_shared<Readout>();
    service->tiltDelegate = readout;
    service->steadicamDelegate = readout;
    struct Case {
        loc::Vector3 sample;
        double tilt;
        bool up;
        double rawRoll;
        double roll;
        double storedTilt;
        const char* why;
    };
    // Tilt is z times 90, held within -90 and 90: 1.2 g would give 108 and reads 90. Up is true
    // only above 0. Raw roll runs from 0 to 360 and roll is its signed form, so 270 becomes -90
    // and 180 becomes -180. With x and y both 0 the raw roll reads 90.
    const Case cases[] = {
        { { -1, 0, 0 }, 0, false, 0, 0, 0, "upright, landscape left" },
        { { 1, 0, 0 }, 0, false, 180, -180, 0, "upside down" },
        { { 0, -1, 0 }, 0, false, 270, -90, 0, "portrait upside down" },
        { { 0, 0, -1 }, -90, false, 90, 90, -90, "on its back" },
        { { 0, 0, 1.2 }, 90, true, 90, 90, 90, "beyond 1 g" },
        { { 0, 0, -0.6 / 90 }, -0.6, false, 90, 90, -1, "half a degree and more below rounds down" },
        { { 0, 0, -1.6 / 90 }, -1.6, false, 90, 90, -2, "rounding is symmetric about 0" },
        { { 0, 0, 0.5 / 90 }, 0.5, true, 90, 90, 1, "half up" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        motion->deliver(loc::MotionSensor::accelerometer, c.sample);
        queue.drain();
        EXPECT_NEAR(service->currentTilt(), c.tilt, 1e-9);
        EXPECT_EQ(service->up(), c.up);
        EXPECT_NEAR(service->rawRoll(), c.rawRoll, 1e-9);
        EXPECT_NEAR(service->currentRoll(), c.roll, 1e-9);
        // The row stores tilt in whole degrees, with halves rounded away from 0, while the Dutch
        // angle keeps its fraction.
        EXPECT_EQ(row->tilt, c.storedTilt);
        EXPECT_NEAR(row->dutchAngle, c.roll, 1e-9);
        EXPECT_NEAR(readout->lastRoll, c.roll, 1e-9);
    }
    // One tilt message per sample, even when the tilt equals the one before, as in the first three
    // cases.
    EXPECT_EQ(readout->tiltUpdates, static_cast<int>(std::size(cases)));

    // Stopping must release both the accelerometer and the compass, since startUpdates used both.
    service->stopUpdates();
    EXPECT_FALSE(motion->isRunning(loc::MotionSensor::accelerometer));
    EXPECT_FALSE(source->isUpdatingHeading());
}

TEST_F(LocationAndDirectionTest, PermissionsFixesAndFailures)
{
    // A source with no permission set yet. This service gets no motion kit, geocoder, three-word
    // client or row, so it must also work without them.
    auto fresh = loc::FakeLocationSource::create();
    LocationServiceParts parts;
    parts.locationSource = fresh;
    parts.mainPoster = queue.poster();
    auto lonely = LocationAndDirection::create(std::move(parts));
    std::vector<bool> published;
    auto subscription = lonely->gpsUncertain().subscribe([&](const bool& value) { published.push_back(value); });

    // Creating the service is enough to ask for permission; startUpdates is not called in this
    // test.
    EXPECT_EQ(fresh->authorizationRequests(), 1);
    EXPECT_FALSE(lonely->locationCoordinate());
    fresh->setAuthorization(loc::LocationAuthorization::denied);
    EXPECT_TRUE(lonely->locationDenied());
    // Denial must not lead to a request for a position. The request goes out once permission is
    // granted later, and only once.
    EXPECT_EQ(fresh->locationRequests(), 0);
    fresh->setAuthorization(loc::LocationAuthorization::authorizedWhenInUse);
    EXPECT_FALSE(lonely->locationDenied());
    EXPECT_EQ(fresh->locationRequests(), 1);

    fresh->deliver(fixAt(10, 20, 60));
    // A fix with a 60 m radius is not accepted as final, so the source stays at its finest
    // accuracy setting. The 30 m fix is, after which monitoring starts and the accuracy asked for
    // is relaxed to 100.
    EXPECT_FALSE(fresh->isMonitoring()) << "60 m is not good enough";
    EXPECT_EQ(fresh->desiredAccuracy(), 0);
    fresh->deliver(fixAt(10, 20, 30));
    EXPECT_TRUE(fresh->isMonitoring());
    EXPECT_EQ(fresh->desiredAccuracy(), 100);

    test::ConsoleCapture console;
    fresh->fail({ pf::ErrorCode::unavailable, "no signal" });
    EXPECT_TRUE(console.contains("location error no signal"));
    // The list holds two true values in a row, so subscribers are also told when the value has not
    // changed.
    EXPECT_EQ(published, (std::vector<bool> { false, true, true, false }));
    // A failure after a good fix keeps the last coordinate, which is why a location still counts
    // as available.
    EXPECT_EQ(lonely->locationCoordinate(), (loc::Coordinate { 10, 20 }));
    EXPECT_FALSE(lonely->noLocationAvailable());
}

TEST_F(LocationAndDirectionTest, TheShotTakesTheZoneOfItsFixNotTheMachines)
{
    // The machine keeps London's zone; the fixes are in Lisbon and then Madrid.
    EXPECT_EQ(row->timezone, "Europe/London");
    // The zone is worked out while the fix is delivered; no drain or web reply is needed.
    source->deliver(fixAt(38.7223, -9.1393));
    EXPECT_EQ(row->timezone, "Europe/Lisbon");
    EXPECT_EQ(service->timeZone(), "Europe/Lisbon");
    source->deliver(fixAt(40.4168, -3.7038));
    EXPECT_EQ(row->timezone, "Europe/Madrid");
    // A service started for a shot that has a place takes that place's zone at once.
    auto stored = std::make_shared<MemoryRow>();
    // Badajoz lies in Spain close to the Portuguese border, so the lookup has to follow the border
    // and not just the longitude.
    stored->setLatitude(38.8794);
    stored->setLongitude(-6.9707);
    service->setMetaData(stored);
    // No fix is delivered for this row, so the zone must come from its stored coordinates when
    // updates start.
    service->startUpdates();
    EXPECT_EQ(stored->timezone, "Europe/Madrid") << "Badajoz";
}

TEST_F(LocationAndDirectionTest, SunTextsUseTheServicesPlace)
{
    // A latitude this small is printed as 5e-05 by default number formatting, but the link needs
    // plain decimals. The link also puts longitude first.
    source->deliver(fixAt(0.00005, -0.1275));
    EXPECT_EQ(
        service->returnBriselProStringForDate(std::nullopt, std::nullopt), "briselPro://?location=-0.1275,0.00005");
    loc::Location elsewhere = fixAt(51.5072, -0.1275);
    // The service keeps the zone of its fix, off the Gulf of Guinea: UTC the year round.
    EXPECT_EQ(zoneOffsetHours(pf::Date { 1718971200 }, service->timeZone()), 0) << service->timeZone();
    // The place comes from the argument and the zone from the service. The times are London's in
    // UTC; with London's summer time they would read 4:43 and 21:22.
    EXPECT_EQ(service->retrieveSunInfoForDate(pf::Date { 1718971200 }, elsewhere, std::string("Not/AZone")),
        "DATE: 2024-06-21 \nSunrise 3:43 Sunset 20:22")
        << "an unknown zone falls back to the service's own";
    // No motion sample is delivered in this test, so the tilt being rounded is still 0.
    EXPECT_NEAR(service->tiltRoundedToFive(), 0, 1e-12);
}

}
}

namespace orv {
namespace {

/// Collects the device-motion messages it is sent.
class RecordingMotionDelegate : public MotionKitDelegate {
public:
    void getGravityAccelerationValFromDeviceMotion(double x, double y, double z) override
    {
        gravity.push_back({ x, y, z });
    }
    void getMagneticFieldFromDeviceMotion(double x, double y, double z) override { fields.push_back({ x, y, z }); }
    std::vector<loc::Vector3> gravity;
    std::vector<loc::Vector3> fields;
};

}

TEST(MotionKitTest, DeviceMotionReadingsFlowToCallbacksAndDelegateAndSingleReadingsStop)
{
    auto motion = loc::FakeMotionSource::create();
    auto kit = MotionKit::create(motion);
    ASSERT_TRUE(kit->isDeviceMotionAvailable);
    auto delegate = std::make_shared<RecordingMotionDelegate>();
    kit->delegate = delegate;

    std::vector<loc::Vector3> gravity;
    // A continuous request: the callback stays registered after its first reading, which is why
    // two deliveries give two entries.
    kit->getGravityAccelerationFromDeviceMotion(0.01, [&](double x, double y, double z) {
        gravity.push_back({ x, y, z });
    });
    EXPECT_DOUBLE_EQ(motion->deviceMotionInterval(), 0.01);
    // Recorded lying flat, screen up, top to magnetic north.
    motion->deliverMotion({ 0, 0, -1 }, { 0, 0, 0 }, { 0, 19.5, -45 }, 0.01);
    motion->deliverMotion({ 0, 0, -1 }, { 0, 0, 0 }, { 0, 19.5, -45 }, 0.01);
    ASSERT_EQ(gravity.size(), 2u);
    EXPECT_DOUBLE_EQ(gravity[1].z, -1);
    // The delegate receives the same readings as the callback, so neither replaces the other.
    EXPECT_EQ(delegate->gravity.size(), 2u);

    // A single reading takes over the shared stream at half a second, delivers once and ends it for everyone.
    std::vector<loc::Vector3> field;
    // There is one device-motion stream for all requests. This call replaces the gravity request
    // and its interval, so whoever needs a continuous stream must start it again afterwards.
    kit->getMageticFieldAtCurrentInstant([&](double x, double y, double z) { field.push_back({ x, y, z }); });
    EXPECT_DOUBLE_EQ(motion->deviceMotionInterval(), 0.5);
    motion->deliverMotion({ 0, 0, -1 }, { 0, 0, 0 }, { 1, 19.5, -45 }, 0.5);
    // Arrives after the stream has stopped. Its x of 2 must not show up, and the gravity list must
    // stay at two entries.
    motion->deliverMotion({ 0, 0, -1 }, { 0, 0, 0 }, { 2, 19.5, -45 }, 0.5);
    ASSERT_EQ(field.size(), 1u);
    EXPECT_DOUBLE_EQ(field[0].x, 1);
    EXPECT_EQ(delegate->fields.size(), 1u) << "the delegate hears of it after the stop";
    EXPECT_FALSE(motion->isDeviceMotionRunning());
    EXPECT_EQ(gravity.size(), 2u);

    std::optional<loc::Attitude> attitude;
    kit->getAttitudeAtCurrentInstant([&](const loc::Attitude& a) { attitude = a; });
    motion->deliverMotion({ 0, 0, -1 }, { 0, 0, 0 }, { 0, 19.5, -45 }, 0.5);
    // Asserted before the values are read, since an empty optional must not be dereferenced. With
    // the device flat and the horizontal field along y, both yaw and pitch are 0.
    ASSERT_TRUE(attitude);
    EXPECT_NEAR(attitude->yaw, 0, 1e-9);
    EXPECT_NEAR(attitude->pitch, 0, 1e-9);
}

TEST(MotionKitTest, WithoutTheSensorsNothingStarts)
{
    auto motion = loc::FakeMotionSource::create();
    // Device motion needs the gyroscope and magnetometer, so they are taken away before the kit is
    // created and its availability flag is read.
    motion->setAvailable(loc::MotionSensor::gyroscope, false);
    motion->setAvailable(loc::MotionSensor::magnetometer, false);
    auto kit = MotionKit::create(motion);
    EXPECT_FALSE(kit->isDeviceMotionAvailable);
    bool called = false;
    kit->getDeviceMotionObject(0.01, [&](const loc::DeviceMotion&) { called = true; });
    EXPECT_FALSE(motion->isDeviceMotionRunning());
    // Delivered although nothing should be running, to show that the refused request left no
    // callback behind.
    motion->deliverMotion({ 0, 0, -1 }, {}, {}, 0.01);
    EXPECT_FALSE(called);
}

TEST_F(LocationAndDirectionTest, DeviceMotionReachesTheMotionDelegateOnTheMainThread)
{
    struct Receiver : MotionDelegate {
        // The heading is optional, so the list can tell a message without a heading from no
        // message at all.
        void updateMotion(const loc::DeviceMotion& motion) override { headings.push_back(motion.magneticHeading); }
        std::vector<std::optional<double>> headings;
    };
    auto receiver = std::make_shared<Receiver>();
    service->motionDelegate = receiver;
    service->startUpdatingMotion();
    EXPECT_DOUBLE_EQ(motion->deviceMotionInterval(), 0.01);
    motion->deliverMotion({ 0, 0, -1 }, { 0, 0, 0 }, { 19.5, 0, -45 }, 0.01);
    // Delivery alone must not call the delegate. It is called when the queue is run, which keeps
    // the callback on the main thread.
    EXPECT_TRUE(receiver->headings.empty()) << "handed over through the main queue";
    ASSERT_TRUE(queue.runUntil([&] { return !receiver->headings.empty(); }));
    // Checks that a heading was derived from the magnetic field, not its size; the field here lies
    // along x instead of y.
    ASSERT_TRUE(receiver->headings[0]);
    service->stopUpdatingMotion();
    EXPECT_FALSE(motion->isDeviceMotionRunning());
}

}
