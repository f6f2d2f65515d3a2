/*
 * Turns a time into id text and moves it upward until the test finds it free. The second overload
 * supplies the current time and a test that queries the object's own context.
 */
#include "app/cameradata/UniqueStamp.h"

#include "app/cameradata/Camera.h"
#include "platform/core/Environment.h"
#include "platform/store/Context.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/Object.h"

#include <cmath>
#include <limits>

namespace orv {

std::string uniqueTimeStamp(double seconds, const std::function<bool(const std::string&)>& taken)
{
    auto text = shortestDecimalWithFraction(seconds);
    while (taken(text)) {
        // Near 1.7 billion seconds one such step is about 0.00000024 s, so the id stays very close
        // to the real time.
        seconds = std::nextafter(seconds, std::numeric_limits<double>::infinity());
        text = shortestDecimalWithFraction(seconds);
    }
    return text;
}

std::string uniqueTimeStamp(const store::Object& beside, std::string_view entity, std::string_view attribute)
{
    auto context = beside.context();
    auto now = pf::currentTimeSince1970();
    return uniqueTimeStamp(now, [&](const std::string& text) {
        // Without a context, or when the fetch fails, the text counts as free and the loop stops.
        if (!context)
            return false;
        auto found = context->fetch(
            store::FetchRequest::of(std::string(entity)).where(store::Predicate::equal(std::string(attribute), text)));
        if (found.isError())
            return false;
        for (const auto& object : found.value()) {
            if (object.get() != &beside)
                return true;
        }
        return false;
    });
}

}
