// Wires the location service to the machine's sources, the web services and the run loop.
#include "app/location/SystemLocationService.h"

#include "app/shell/GlobalFlags.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/HttpClient.h"

namespace orv {

LocationServiceParts systemLocationServiceParts()
{
    loc::Poster mainPoster = [](std::function<void()> work) { pf::DispatchQueue::main().async(std::move(work)); };
    auto http = net::HttpClient::create();

    LocationServiceParts parts;
    parts.locationSource = loc::createSystemLocationSource(mainPoster);
    parts.motionKit = MotionKit::create(loc::createSystemMotionSource());
    parts.geocoder = WebReverseGeocoder::create(WebReverseGeocoder::urlFromEnvironment(), http, mainPoster);
    parts.threeWordsClient = ThreeWordsClient::create(ThreeWordsSettings::fromEnvironment(), http, mainPoster);
    parts.mainPoster = mainPoster;
    // No reachability monitor watches the network here yet: look-ups are tried, and a refused one says why.
    parts.isReachable = [] { return true; };
    parts.postNotification = [](const std::string& name, const std::string& object) {
        pf::NotificationCenter::defaultCenter().post(
            name, object.empty() ? nullptr : std::make_shared<std::string>(object));
    };
    parts.useCamera = [] { return shell::useCamera(); };
    parts.orvanePro = shell::orvanePro();
    parts.isDravon = shell::isDravon();
    return parts;
}

}
