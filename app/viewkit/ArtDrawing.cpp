// The art messages of the icon controls, with one notice per missing drawing.

#include "app/viewkit/ArtDrawing.h"

#include "platform/core/Console.h"

#include <set>
#include <string>

namespace orv {

void drawArt(std::string_view className, std::string_view selector, const DrawingArguments& arguments)
{
    if (DrawingRegistry::shared().send(className, selector, arguments))
        return;
    static std::set<std::string, std::less<>> reported;
    std::string key = std::string(className) + " " + std::string(selector);
    if (reported.insert(key).second)
        pf::console("No drawing yet for " + key + "; it shows nothing.");
}

}
