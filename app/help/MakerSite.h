#pragma once
// The maker's web site as the program's settings give it, and the test of an address before it is opened.

#include <string>
#include <string_view>

namespace orv {

/// The gallery's setting of the maker's site (`GallerySettings::makerWebSite`) without trailing slashes; empty
/// when unset.
std::string makerWebSite();
/// A scheme, a colon and no blanks or control characters: what the desktop can be asked to open.
bool isOpenableAddress(std::string_view);

}
