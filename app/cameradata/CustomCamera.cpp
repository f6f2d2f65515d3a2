/*
 * Fills, describes and stores camera formats the user made. Both ways to fill one, setUp from a
 * dictionary and setDefaultValuesForCustomCamera, give a new id and save last, so the stored
 * record has all its values.
 */
#include "app/cameradata/CustomCamera.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/SetupLimits.h"
#include "app/cameradata/UniqueStamp.h"
#include "app/foundation/NumberTexts.h"

namespace orv {

void CustomCamera::updateLastUsed()
{
    setValue("lastUsed", pf::Date::now());
    (void)save(*this); // discard: a failed save is told to the user by its store
}

std::string CustomCamera::emailDescription() const
{
    return "Hey, I spent lots of time adding a new camera. Feel free to add it to the list <P> Here's the raw Data <P>"
        + customCameraMake() + " " + customCameraAspect() + " <P>H:" + shortestDecimalWithFraction(horozontalSize())
        + " V:" + shortestDecimalWithFraction(verticalSize());
}

void CustomCamera::giveNewId()
{
    setValue("uuid", uniqueTimeStamp(*this, "CustomCamera", "uuid"));
}

// An id in the dictionary is not read, so a camera taken over never shares the id of its source.
void CustomCamera::setUp(const pf::PropertyList& dictionary)
{
    setValue("lastUsed", pf::Date::now());
    giveNewId();
    for (const char* key : { "horozontalSize", "verticalSize" }) {
        auto value = dictionary.find(key);
        // Each size is judged alone: a missing, wrongly typed or out-of-range value leaves that
        // field as it was, even when the other is taken.
        if (auto size = value ? value->asReal() : std::nullopt; size && limits::sensorSize(*size))
            setValue(key, *size);
    }
    for (const char* key : { "customCameraMake", "customCameraAspect" }) {
        if (auto value = dictionary.find(key); value && value->asString())
            setValue(key, *value->asString());
    }
    (void)save(*this); // discard: a failed save is told to the user by its store
}

std::string CustomCamera::sensorDesc() const
{
    return roundTo(horozontalSize(), 2) + " x " + roundTo(verticalSize(), 2);
}

std::string CustomCamera::chipSizeString() const
{
    return "Sensor Size H:" + roundTo(horozontalSize(), 2) + "mm x V:" + roundTo(verticalSize(), 2) + "mm";
}

void CustomCamera::setDefaultValuesForCustomCamera()
{
    setCustomCameraMake("Custom Camera");
    setCustomCameraAspect("Aspect Ratio");
    // The default sensor, 20.96 by 11.78 mm, has an aspect ratio of about 1.78.
    setHorozontalSize(20.96);
    setVerticalSize(11.78);
    giveNewId();
    (void)save(*this); // discard: a failed save is told to the user by its store
}

}
