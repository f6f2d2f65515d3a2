#include "app/export/ExportTexts.h"

#include <algorithm>
#include <cctype>

namespace orv {

std::string uppercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c); });
    return text;
}

}
