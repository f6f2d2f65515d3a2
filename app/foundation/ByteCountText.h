#pragma once
// Byte counts as texts for people: decimal units (1 kB = 1000 bytes), the file style, megabytes only, and the
// binary "%.2f GB" style of the older disk report.

#include <cstdint>
#include <string>

namespace orv {

// Pure functions: any thread. The texts do not follow the locale.

/// The count in the largest decimal unit it reaches ("Zero KB", "512 bytes", "12 KB", "3.4 MB", "12.5 GB").
/// Whole units below a megabyte; one decimal in megabytes; two in gigabytes and above; trailing zeros dropped.
std::string decimalByteCountText(int64_t bytes);
/// The file style: the same texts as the decimal style (file sizes are counted in units of 1000 here too).
std::string fileByteCountText(int64_t bytes);
/// Megabytes only, without the unit name: "12.5" for 12,500,000 bytes, "0" for zero.
std::string megabyteCountText(int64_t bytes);

/// `value` with exactly two decimals and a point, whatever the locale (as C's "%.2f" writes it).
std::string fixedTwoDecimals(double value);

}
