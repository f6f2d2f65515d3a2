/*
 * Defines the version constants with C linkage, so their names stay unmangled.
 */
#include "streaming/Nearcast.h"

extern "C" {
const double NearcastVersionNumber = 1.0;
const unsigned char NearcastVersionString[] = "@(#)PROGRAM:Nearcast  PROJECT:Nearcast-1\n";
}
