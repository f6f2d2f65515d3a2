/*
 * Picks the saved-still size once per run and runs two nearest-value searches, one over texts
 * parsed as numbers and one over plain floats.
 */
#include "app/shell/AppConstants.h"

#include "app/foundation/DeviceModel.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace shell {

namespace {

std::optional<double> numberIn(const std::string& text)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\n'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n'))
        --end;
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
    if (begin < end && *begin == '+')
        ++begin;
    double value = 0;
    auto [parsed, error] = std::from_chars(begin, end, value);
    // Text left over after the number, as in "50mm", disqualifies the entry; from_chars also reads
    // "inf" and "nan", which would upset the distance comparison.
    if (error != std::errc() || parsed != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}

double universalSavedImageSize()
{
    static const double s_size = orv::Device::current().isOlderDevice() ? 1000 : 2000;
    return s_size;
}

int findClosest(const std::vector<std::string>& numbers, double which)
{
    int best = -1;
    double bestDistance = 0;
    for (size_t index = 0; index < numbers.size(); ++index) {
        auto number = numberIn(numbers[index]);
        if (!number)
            continue;
        double distance = std::fabs(*number - which);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(index);
            bestDistance = distance;
        }
    }
    return best;
}

int whereInArray(float value, const std::vector<float>& list)
{
    int result = -1;
    // Elements 1000 or more away never count, so a list of only such elements gives -1. For 35 in
    // {18, 25, 32, 50} the differences 17, 10 and 3 each improve and 15 does not, giving 2.
    float smallest = 1000;
    for (float element : list) {
        float difference = std::fabs(value - element);
        if (difference < smallest) {
            smallest = difference;
            ++result;
        }
    }
    return result;
}

}
