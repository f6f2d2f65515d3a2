/*
 * Reads a series' lenses through its "lenses" relationship and derives the ordered list, the
 * default selection and the zoom flag from them on each call. Nothing is cached, so a changed lens
 * shows at the next call.
 */
#include "app/cameradata/LensCollection.h"

#include "app/cameradata/LensObject.h"
#include "app/foundation/ManagedObjectHelpers.h"

#include <algorithm>

namespace orv {

std::vector<std::shared_ptr<LensObject>> LensCollection::lenses() const
{
    std::vector<std::shared_ptr<LensObject>> result;
    for (const auto& object : relatedObjects("lenses")) {
        if (auto lens = std::dynamic_pointer_cast<LensObject>(object))
            result.push_back(std::move(lens));
    }
    return result;
}

std::vector<std::shared_ptr<LensObject>> LensCollection::lensesInOrder() const
{
    auto result = lenses();
    // The stable sort keeps lenses of equal focal length in the order the relationship gave them.
    std::stable_sort(
        result.begin(), result.end(), [](const auto& a, const auto& b) { return a->lensMM() < b->lensMM(); });
    return result;
}

std::vector<float> LensCollection::checkedLensesInOrder() const
{
    std::vector<float> result;
    for (const auto& lens : lensesInOrder()) {
        if (lens->lensSet())
            result.push_back(lens->lensMM());
    }
    return result;
}

pf::Result<void> LensCollection::setUpWithLenses(const std::vector<std::shared_ptr<LensObject>>& lenses)
{
    // front() below needs at least one lens. Lenses already related to this record are not removed
    // here.
    ORV_ASSERT(!lenses.empty(), "a series needs at least one lens");
    for (const auto& lens : lenses)
        addRelatedObject("lenses", lens);
    const auto& first = lenses.front();
    setValue("lensSeries", first->lensSeries());
    setValue("uuid", first->value("uuid"));
    setValue("squeezeRatio", first->squeezeRatio());
    return save(*this);
}

bool LensCollection::isZoom() const
{
    // The shortest lens decides for the whole series.
    auto ordered = lensesInOrder();
    return !ordered.empty() && ordered.front()->zoom();
}

}
