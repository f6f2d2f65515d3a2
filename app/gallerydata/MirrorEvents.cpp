/*
 * Registers one handler on the mirror source that runs the caller's callback, then tests the
 * event's error and posts a notification when it suggests a full account.
 */
#include "app/gallerydata/MirrorEvents.h"

#include "platform/core/NotificationCenter.h"

namespace orv {

bool pointsToFullCloud(const MirrorEvent& event)
{
    // The number alone proves nothing: code 2 from a file error gives false.
    if (!event.error || !event.error->fromCloudService)
        return false;
    int code = event.error->code;
    return code == 1 || code == 2 || code == 25;
}

void listenToMirrorEvents(MirrorEventSource& source, std::function<void()> silence)
{
    source.addHandler([silence = std::move(silence)](const MirrorEvent& event) {
        if (silence)
            silence();
        if (pointsToFullCloud(event))
            pf::NotificationCenter::defaultCenter().post("possibleFullIcloud");
    });
}

}
