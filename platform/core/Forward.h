#pragma once
// Declarations of the core library's types, for headers that only name them.

namespace pf {

struct Error;
template<class T>
class Result;
template<class T>
class Badge;
class Calendar;
class DateFormatter;
class TimeZone;
struct Date;
struct DateComponents;

}
