// ZoneGrid: reading the boundary grid and walking it down to a place's cell.
#include "app/location/ZoneGrid.h"

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"

#include <fmt/format.h>

#include <cmath>

namespace orv {
namespace {

constexpr int columns = 48;
constexpr int rows = 24;
constexpr size_t topCells = 2 * columns * rows;
constexpr int pairValues = 56 * 56;
constexpr int pairBase = 56 * '#' + '#';
// Each block names one further on, so a walk ends at the code's end at the latest; a cell is divided no more than
// this often all the same (7.5° / 2^40 is far finer than any border the grid draws).
constexpr int deepestDivision = 40;

}

pf::Result<ZoneGrid> ZoneGrid::read(std::string_view text)
{
    ZoneGrid grid;
    bool haveCode = false;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // '#' is a code character too; a remark is "#" and a blank, which the code never holds.
        if (line.empty() || line == "#" || line.starts_with("# "))
            continue;
        if (!haveCode) {
            grid.m_code = std::string(line);
            haveCode = true;
        } else {
            grid.m_zones.emplace_back(line);
        }
    }
    if (grid.m_code.size() < topCells || grid.m_code.size() % 2 != 0)
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the zone grid's code is {} characters, not the {} of its top cells and whole blocks",
                grid.m_code.size(), topCells) };
    for (char c : grid.m_code)
        if (c < '#' || c > '#' + 55)
            return pf::Error { pf::ErrorCode::invalidArgument,
                fmt::format("the zone grid's code holds a character it cannot (code {})", static_cast<int>(c)) };
    if (grid.m_zones.empty() || grid.m_zones.size() >= pairValues)
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the zone grid names {} zones", grid.m_zones.size()) };
    return grid;
}

std::optional<std::string> ZoneGrid::zoneAt(loc::Coordinate place) const
{
    if (!place.isValid())
        return std::nullopt;
    // The divisors stay a hair above the range so that 180° east and 90° south fall in the last cells.
    double x = columns * (180 + place.longitude) / 360.00000000000006;
    double y = rows * (90 - place.latitude) / 180.00000000000003;
    int column = static_cast<int>(x), row = static_cast<int>(y);
    if (column < 0 || column >= columns || row < 0 || row >= rows)
        return std::nullopt;
    auto pairAt = [&](size_t at) -> std::optional<int> {
        if (at + 1 >= m_code.size())
            return std::nullopt;
        return 56 * m_code[at] + m_code[at + 1] - pairBase;
    };
    const int firstZone = pairValues - static_cast<int>(m_zones.size());
    auto value = pairAt(2 * (static_cast<size_t>(row) * columns + static_cast<size_t>(column)));
    long block = -1;
    for (int depth = 0; value && *value < firstZone; depth++) {
        if (depth == deepestDivision)
            return std::nullopt;
        block += *value + 1;
        y = std::fmod(2 * (y - row), 2);
        x = std::fmod(2 * (x - column), 2);
        row = static_cast<int>(y);
        column = static_cast<int>(x);
        value = pairAt(topCells + 8 * static_cast<size_t>(block) + 4 * row + 2 * column);
    }
    if (!value)
        return std::nullopt;
    return m_zones[static_cast<size_t>(*value - firstZone)];
}

const ZoneGrid* shippedZoneGrid()
{
    static const std::optional<ZoneGrid> grid = []() -> std::optional<ZoneGrid> {
        auto path = pf::Bundle::main()->pathForResource("zones/zone-grid.txt");
        auto text = pf::readTextFile(path);
        auto read = text.isError() ? pf::Result<ZoneGrid>(text.error()) : ZoneGrid::read(text.value());
        if (read.isError()) {
            pf::notice(fmt::format("the zones' boundaries cannot be read ({}: {}); places take the zone of the "
                                   "nearest principal place",
                path.string(), read.error().message));
            return std::nullopt;
        }
        return std::move(read).value();
    }();
    return grid ? &*grid : nullptr;
}

}
