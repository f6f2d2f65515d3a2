/*
 * Checks the form's typed texts and turns them into a sensor size in millimetres. A failed check
 * raises the shake flag, and nothing here lowers it again.
 */
#include "app/pickers/CustomCameraForm.h"

#include "app/foundation/StringHelpers.h"

namespace orv {

std::string CustomCameraForm::title(Stage stage)
{
    switch (stage) {
    case Stage::opening:
        return "CUSTOM SENSOR SIZE";
    case Stage::dimensions:
        return "ADD CUSTOM CAMERA";
    case Stage::pixels:
        return "CUSTOM PIXEL COUNT";
    }
    return {};
}

bool CustomCameraForm::checkWehaveData()
{
    if (make && ratio)
        return true;
    shake = true;
    return false;
}

std::optional<std::pair<double, double>> CustomCameraForm::sizesToSave()
{
    auto refuse = [this] {
        shake = true;
        return std::nullopt;
    };
    bool pixels = stage == Stage::pixels;
    if (!horizontalSize || !verticalSize || (pixels && !pixelPitch))
        return refuse();
    auto width = doubleValue(*horizontalSize);
    auto height = width ? doubleValue(*verticalSize) : std::nullopt;
    // Each text is parsed only if the one before it was a number. Off the pixels stage a pitch of
    // 1000 stands in, which cancels the division below.
    auto pitch = pixels && height ? doubleValue(*pixelPitch) : std::optional<double>(1000);
    if (!width || !height || !pitch)
        return refuse();
    // A sensor has a size: zero or less would leave the camera without an aspect ratio or an angle of view.
    if (*width <= 0 || *height <= 0 || *pitch <= 0)
        return refuse();
    // Pixels times microns gives microns, hence the division: 6000 pixels at 6 microns are 36 mm.
    // On the dimensions stage 36 becomes 36 * 1000 / 1000 = 36.
    return std::pair { *width * *pitch / 1000.0, *height * *pitch / 1000.0 };
}

}
