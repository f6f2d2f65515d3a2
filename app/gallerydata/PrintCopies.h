#pragma once
// PrintCopies: this machine's print-sized JPEG copies of the shots' stills, which the PDF exports print.

#include "platform/core/Result.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Size.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// The resolution a page prints a still at: 300 pixels an inch, or the still's own pixels when it has fewer.
inline constexpr double printPixelsPerInch = 300;
/// The largest box, in points, in which the shot list and the storyboard print a still (the shot list's slot), and
/// the pixels a copy has for each of those points: one copy serves both at print resolution.
inline constexpr gfx::Size printCopyBox { 262.875, 130.5 };
/// The box, in points, in which the shot plan prints its picture: larger than the first copy holds, so a still has a
/// second copy for it (no larger than the still itself).
inline constexpr gfx::Size planPrintCopyBox { 519.5, 259.75 };
inline constexpr double printCopyPixelsPerPoint = printPixelsPerInch / 72;

/// A still's two copies: `slot` for the shot list's and the storyboard's slots, `plan` for the shot plan's picture.
/// The pages that print a still small keep to the small copy, so their PDFs do not grow.
enum class PrintCopySize { slot, plan };
/// The box, in points, the copy of that size holds at print resolution.
gfx::Size boxOf(PrintCopySize);
/// The smallest copy that holds print resolution in `slot` (points); none when the slot is larger than either.
std::optional<PrintCopySize> printCopySizeFor(gfx::Size slot);

/// The size in points `picture` prints at when fitted into `slot` (points).
gfx::Size printedSize(const gfx::Image& picture, gfx::Size slot);
/// Whether `picture`, fitted into `slot` (points), holds print resolution there.
bool holdsPrintResolution(const gfx::Image& picture, gfx::Size slot);
/// The pixels of a still (or of a movie's thumbnail) file to print, read without following a link; none, said on the
/// console, when it cannot be read.
std::optional<gfx::Image> readForPrint(const std::filesystem::path& file);

/// Where the copies are kept: this machine's caches, never the gallery's folder (which may be synced). A still's
/// copy is named after its file and keyed by the still file's size and modification time, so a still written again
/// never prints from the copy of its earlier pixels.
std::filesystem::path printCopiesFolder();

/// The copy of that size of the still file as it is now: its pixels at the still's size in points, carrying its JPEG
/// bytes, which a PDF page embeds as they are. None when there is none, or it is stale, damaged or refused.
std::optional<gfx::Image> printCopyOf(const std::filesystem::path& still, PrintCopySize = PrintCopySize::slot);
/// Makes both copies of the still file from its pixels and keeps them; the `slot` copy, or why there is none. Kept
/// only while the file is the one `pixels` were read from. Every export prints a still over a black box, so a still
/// with clear or soft edges is copied flattened over black.
pf::Result<gfx::Image> makePrintCopy(const gfx::Image& pixels, const std::filesystem::path& still);
/// What an export prints for the still file in `slot` (points): the copy for that slot, made now when there is none,
/// when the copy holds print resolution there; the still itself otherwise, or when no copy can be made; none when
/// the still cannot be read.
std::optional<gfx::Image> printPictureOf(const std::filesystem::path& still, gfx::Size slot);
/// Makes the copies the still files lack, one after another in the background.
void makePrintCopiesSoon(std::vector<std::filesystem::path> stills);
/// Removes the copies of the still file named so, when there are any.
void removePrintCopy(const std::string& stillName);

}
