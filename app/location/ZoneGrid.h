#pragma once
// ZoneGrid: the time zone of any point on land, from the zones' boundaries coded as a grid of cells divided in
// four until each holds one zone.

#include "platform/core/Result.h"
#include "platform/location/Coordinate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

/// The boundary grid as shipped in the resources (zones/zone-grid.txt): lines starting with "# " are remarks; then
/// a line of the grid's code and one zone id a line. The code is 24 rows of 48 cells of 7.5° from 90° north and
/// 180° west, two characters a cell, then blocks of four such pairs for the quarters of a divided cell; each pair
/// reads 56 × first + second − 1995: below 3136 − zones, the divided block after this one it names; else a zone.
/// Immutable once read, so any thread may use it.
class ZoneGrid {
public:
    /// The grid in the text; an error says what does not read.
    static pf::Result<ZoneGrid> read(std::string_view text);

    /// The zone at the place: an id of the tz database, or an "Etc/GMT±N" zone at sea; none for a place out of
    /// range or where the code leads out of itself.
    std::optional<std::string> zoneAt(loc::Coordinate) const;

    size_t zoneCount() const { return m_zones.size(); }

private:
    std::string m_code;
    std::vector<std::string> m_zones;
};

/// The grid of the program's resources, read once; none (said once) when it is missing or does not read.
const ZoneGrid* shippedZoneGrid();

}
