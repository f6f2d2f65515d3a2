/*
 * Lets a header name these types in pointers, references and signatures without their definitions;
 * code that creates one, reads a member or needs a size must include the header that defines it.
 */
#pragma once
// Declarations of the location program library's types.

namespace orv {

struct spa_data;
struct CivilTime;
struct SunPosition;
class DaysData;
struct SkyColor;
struct SunGradientStop;
struct SunMoment;
struct TileId;
struct MercatorMeters;
struct Placemark;
class ReverseGeocoder;
class WebReverseGeocoder;
struct ThreeWordsSettings;
class ThreeWordsClient;
class MotionKit;
class MotionKitDelegate;
class CurrentSettingsRow;
class TiltDelegate;
class SteadicamDelegate;
struct LocationServiceParts;
class LocationAndDirection;
template <class T> class ValueSubject;
enum class SunpathStyle;
class SunpathView;
class W3wLogo;
class ThreeWordsView;

}
