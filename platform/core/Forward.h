/*
 * Lets a header name these types without including their definitions; until the defining header is
 * included they are incomplete, fit for pointers and references but not for members held by value
 * or for calls on them.
 */
#pragma once
// Declarations of the core library's types, for headers that only name them.

namespace pf {

struct Error;
template <class T> class Result;
template <class T> class Badge;
class Calendar;
class DateFormatter;
class TimeZone;
class ScopedTimeZoneDatabase;
struct LocalTimeType;
struct PosixTimeZone;
struct TzifZone;
struct Date;
struct DateComponents;
class Bundle;
class Clock;
class DispatchQueue;
class ManualClock;
class NotificationCenter;
class ObserverToken;
class RunLoop;
class Timer;
struct DeviceProfile;
struct DeviceProfileTable;
struct Notification;
class KeyValueStore;
class PropertyList;
class PropertyListStore;
class UserDefaults;
struct DiskSpace;
struct FileDates;
struct ProcessIo;
struct ProcessStat;
class VectorsUpTo;

}
