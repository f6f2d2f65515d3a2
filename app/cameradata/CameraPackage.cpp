/*
 * Records the set-up in use into a stored package and reads it back as titles, lens lists and
 * frame lines. Lenses are kept as one joined string, which is split into numbers on each read.
 * Changes to the set-up or to the shown frame lines are saved within the call that makes them.
 */
#include "app/cameradata/CameraPackage.h"

#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/OrvaneCamera.h"
#include "app/cameradata/RangeExtender.h"
#include "app/foundation/NumberTexts.h"
#include "app/foundation/StringHelpers.h"
#include "platform/core/Environment.h"

namespace orv {

std::vector<std::shared_ptr<FramelineMarkings>> CameraPackage::framelineMarkings() const
{
    std::vector<std::shared_ptr<FramelineMarkings>> markings;
    for (const auto& object : relatedObjects("framelineMarkings")) {
        // Related objects of another type are left out.
        if (auto marking = std::dynamic_pointer_cast<FramelineMarkings>(object))
            markings.push_back(marking);
    }
    return markings;
}

std::string CameraPackage::theTitle() const
{
    if (auto given = title())
        return *given;
    // A package without a series still ends in " : ".
    return cameraTitle() + " : " + lensSeriesID().value_or("");
}

void CameraPackage::updatePreviousCamera(LensBag& bag, const OrvaneCamera& camera, const RangeExtender* extender,
    const std::vector<std::shared_ptr<FramelineMarkings>>& shown)
{
    setValue("lenses", bag.allLensesAsJoinedString());
    // Without a collection in the bag, the series recorded earlier stays in place.
    if (bag.lensCollection())
        setValue("lensSeriesID", bag.lensCollection()->lensSeries());
    setValue("cameraTitle", camera.fullTitle());
    setValue("cameraID", camera.uuid);
    // An empty value clears an extender left from the previous set-up.
    setValue("extenderID", extender ? store::Value(extender->uuid()) : store::Value());
    // The new time moves this package to the front of lists sorted newest first.
    setValue("timeStamp", pf::currentTimeSince1970());
    // Old links go first, so that afterwards the package holds just the markings passed in. Only
    // the relation is changed here; the markings themselves are not deleted.
    for (const auto& old : relatedObjects("framelineMarkings"))
        removeRelatedObject("framelineMarkings", old);
    for (const auto& marking : shown)
        addRelatedObject("framelineMarkings", marking);
    (void)save(*this); // discard: a failed save is told to the user by its store
}

std::vector<float> CameraPackage::selectedLenses() const
{
    return brokenToFloatArray(lenses());
}

std::string CameraPackage::cleanedLenses() const
{
    std::string text;
    for (float lens : selectedLenses()) {
        // The separator goes before each lens but the first, so an empty list gives an empty text.
        if (!text.empty())
            text += " / ";
        text += roundTo(lens, 1);
    }
    return text;
}

void CameraPackage::showAllCurrentFrameLines()
{
    for (const auto& marking : framelineMarkings()) {
        marking->setCurrentMarkings(true);
        (void)save(*marking); // discard: a failed save is told to the user by its store
    }
}

}
