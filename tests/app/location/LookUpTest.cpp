// The three-word request and reply, address texts, geocoder replies, the motion wrapper and the value subject.
#include "app/location/MotionKit.h"
#include "app/location/ReverseGeocoder.h"
#include "app/location/ThreeWordsClient.h"
#include "app/location/ValueSubject.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ThreeWordsClientTest, RequestCarriesFixedDecimalCoordinates)
{
    // The base address ends in a slash here, yet the request's address has a single slash before
    // v3, so joining the two must not double it.
    auto client = ThreeWordsClient::create(
        { "https://words.example/", "ABCD1234" }, net::HttpClient::create(), [](auto work) { work(); });
    // 0.00005 is small enough for default stream formatting to print it as 5e-05, and the query
    // must carry plain decimals instead. The comma between the two numbers arrives escaped as %2C.
    auto request = client->requestFor({ 0.00005, -0.125 });
    EXPECT_EQ(request.url, "https://words.example/v3/convert-to-3wa");
    EXPECT_EQ(net::HttpClient::requestUrl(request),
        "https://words.example/v3/convert-to-3wa?coordinates=0.00005%2C-0.125&key=ABCD1234");

    // An empty key counts as not configured, and the caller hears of it through the callback. The
    // last argument runs its work on the spot, so error is already set when it is checked below.
    auto unconfigured = ThreeWordsClient::create(
        { "https://words.example", "" }, net::HttpClient::create(), [](auto work) { work(); });
    std::optional<pf::Error> error;
    unconfigured->return3WordsFor({ 1, 2 }, [&](pf::Result<std::string> words) { error = words.error(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, pf::ErrorCode::notConfigured);
}

TEST(ThreeWordsClientTest, RepliesWithoutWordsAreRefused)
{
    // A null words means the body must give an error; otherwise it is the exact text to extract.
    struct Case {
        const char* body;
        const char* words;
        const char* why;
    };
    const Case cases[] = {
        { "{\"words\":\"index.home.raft\",\"nearestPlace\":\"Bayswater\"}", "index.home.raft", "a reply" },
        { "\"index.home.raft\"", nullptr, "a bare string is not an object" },
        { "{\"words\":7}", nullptr, "words not a text" },
        { "{\"error\":{\"code\":\"InvalidKey\"}}", nullptr, "the service's error object" },
        { "<html>", nullptr, "not JSON" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto words = ThreeWordsClient::wordsFromReply(c.body);
        if (c.words)
            EXPECT_EQ(words.value(), c.words);
        else
            EXPECT_TRUE(words.isError());
    }
}

// An absent part takes its separator with it, so a place without a street starts with its city and
// not with a comma.
TEST(ReverseGeocoderTest, AddressTextsAndReplies)
{
    EXPECT_EQ(
        addressText({ "Main Street 1", std::nullopt, "Springfield", "12345" }), "Main Street 1, Springfield, 12345");
    EXPECT_EQ(addressText({ "Main Street 1", "Old Town", "Springfield", "12345" }),
        "Main Street 1, Old Town, Springfield, 12345");
    EXPECT_EQ(addressText({ "Pier", std::nullopt, std::nullopt, std::nullopt }), "Pier");
    EXPECT_EQ(addressText({ std::nullopt, std::nullopt, "Springfield", "12345" }), "Springfield, 12345");

    // The empty name is passed over and the text starts with the road, followed by the house
    // number. Suburb, city and postcode fill the other three parts.
    auto placemarks = WebReverseGeocoder::placemarksFromReply(
        R"({"name":"","address":{"road":"Baker Street","house_number":"221B","suburb":"Marylebone","city":"London","postcode":"NW1 6XE"}})");
    ASSERT_FALSE(placemarks.isError());
    ASSERT_EQ(placemarks.value().size(), 1u);
    EXPECT_EQ(addressText(placemarks.value()[0]), "Baker Street 221B, Marylebone, London, NW1 6XE");
    // The service's own error object gives an empty list, meaning that nothing was found, while
    // JSON of the wrong shape, such as an array, is an error.
    EXPECT_TRUE(WebReverseGeocoder::placemarksFromReply(R"({"error":"Unable to geocode"})").value().empty());
    EXPECT_TRUE(WebReverseGeocoder::placemarksFromReply("[1,2]").isError());

    auto geocoder = WebReverseGeocoder::create("", net::HttpClient::create(), [](auto work) { work(); });
    std::optional<pf::Error> error;
    geocoder->reverseGeocode({ 1, 2 }, [&](auto result) { error = result.error(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, pf::ErrorCode::notConfigured);
}

// Keeps just the fourth argument of a sample, its magnitude. Both fields start at 0, which no
// sample in the test produces, so a delivery that did not arrive would show.
class RecordingDelegate final : public MotionKitDelegate {
public:
    void retrieveAccelerometerValues(double, double, double, double absolute) override { accelerometer = absolute; }
    void retrieveMagnetometerValues(double, double, double, double absolute) override { magnetometer = absolute; }
    double accelerometer { 0 };
    double magnetometer { 0 };
};

TEST(MotionKitTest, SamplesReachCallbackAndDelegate)
{
    auto source = loc::FakeMotionSource::create();
    // The gyroscope is taken away before the kit is created, so the kit meets a device without one
    // from the start.
    source->setAvailable(loc::MotionSensor::gyroscope, false);
    auto kit = MotionKit::create(source);
    auto delegate = std::make_shared<RecordingDelegate>();
    // The local shared_ptr keeps the delegate alive for the whole test, whatever kind of reference
    // the kit holds.
    kit->delegate = delegate;
    EXPECT_FALSE(kit->isGyroAvailable);
    EXPECT_TRUE(kit->isDeviceMotionAvailable) << "the accelerometer and the magnetometer fuse without a gyroscope";

    int calls = 0;
    // The callback gets the raw axes, so z keeps its sign, while the delegate gets the magnitude
    // of the same sample: 0, 0, -1 gives 1.
    kit->getAccelerometerValues(0.1, [&](double, double, double z) {
        calls++;
        EXPECT_EQ(z, -1);
    });
    // No callback is passed, so the magnetometer's sample can be seen through the delegate alone.
    kit->getMagnetometerValues(0.5);
    // Adding 100 keeps a stray gyroscope call apart from the accelerometer's single count.
    kit->getGyroValues(0.1, [&](double, double, double) { calls += 100; });
    EXPECT_FALSE(source->isRunning(loc::MotionSensor::gyroscope)) << "a missing sensor starts nothing";

    source->deliver(loc::MotionSensor::accelerometer, { 0, 0, -1 });
    // The magnitude is the square root of 9 + 16 + 0, which is 5.
    source->deliver(loc::MotionSensor::magnetometer, { 3, 4, 0 });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(delegate->accelerometer, 1);
    EXPECT_EQ(delegate->magnetometer, 5);
    kit->stopAccelerometerUpdates();
    EXPECT_FALSE(source->isRunning(loc::MotionSensor::accelerometer));
}

TEST(ValueSubjectTest, NewSubscribersGetTheLastValue)
{
    ValueSubject<bool> subject(false);
    std::vector<bool> first, second;
    // Subscribing hands over the current value at once, which is why first begins with the initial
    // false, before anything is sent.
    auto a = subject.subscribe([&](const bool& v) { first.push_back(v); });
    subject.send(true);
    auto b = subject.subscribe([&](const bool& v) { second.push_back(v); });
    // Cancelled before the last send, so first ends at true. The second subscriber joined after
    // true was sent and receives that, then false.
    a.cancel();
    subject.send(false);
    EXPECT_EQ(first, (std::vector<bool> { false, true }));
    EXPECT_EQ(second, (std::vector<bool> { true, false }));
}

}
}
