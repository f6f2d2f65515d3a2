#pragma once
// The streaming library's version, as the program reads it.

extern "C" {
/// 1.0.
extern const double NearcastVersionNumber;
/// The build's what-marker line, ending in a newline.
extern const unsigned char NearcastVersionString[];
}
