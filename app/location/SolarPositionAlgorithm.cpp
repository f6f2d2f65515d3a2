// The solar position algorithm, step for step as published, in double precision.
#include "app/location/SolarPositionAlgorithm.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

constexpr double pi = std::numbers::pi;
// In degrees. The centre of the disc lies this far below the horizon, refraction aside, when its
// upper edge touches it.
constexpr double sunRadius = 0.26667;

constexpr int lCount = 6;
constexpr int bCount = 2;
constexpr int rCount = 5;
constexpr int yCount = 63;
// Rows reserved for each group of a table. Shorter groups are filled up with zero rows, and the
// subcounts end the sums before those.
constexpr int lMaxSubcount = 64;
constexpr int bMaxSubcount = 5;
constexpr int rMaxSubcount = 40;

// The enumerators are column and array indices, and the last of each list is its size, so a new
// one must go before it.
enum { termA, termB, termC, termCount };
enum { termX0, termX1, termX2, termX3, termX4, termXCount };
enum { termPsiA, termPsiB, termEpsC, termEpsD, termPeCount };
// Positions at the start of the day before, the day itself and the day after, in the order the
// loop over jdCount fills them.
enum { jdMinus, jdZero, jdPlus, jdCount };
enum { sunTransit, sunRise, sunSet, sunCount };

// The number of filled rows in each group of the tables below. It must change together with them:
// too small a number silently drops terms, and one above the reserved rows would read past the
// group.
constexpr int l_subcount[lCount] = { 64, 34, 20, 7, 3, 1 };
constexpr int b_subcount[bCount] = { 5, 2 };
constexpr int r_subcount[rCount] = { 40, 10, 6, 2, 1 };

// Earth periodic terms.
constexpr double L_TERMS[lCount][lMaxSubcount][termCount] = {
    {
        { 175347046.0, 0, 0 },
        { 3341656.0, 4.6692568, 6283.07585 },
        { 34894.0, 4.6261, 12566.1517 },
        { 3497.0, 2.7441, 5753.3849 },
        { 3418.0, 2.8289, 3.5231 },
        { 3136.0, 3.6277, 77713.7715 },
        { 2676.0, 4.4181, 7860.4194 },
        { 2343.0, 6.1352, 3930.2097 },
        { 1324.0, 0.7425, 11506.7698 },
        { 1273.0, 2.0371, 529.691 },
        { 1199.0, 1.1096, 1577.3435 },
        { 990, 5.233, 5884.927 },
        { 902, 2.045, 26.298 },
        { 857, 3.508, 398.149 },
        { 780, 1.179, 5223.694 },
        { 753, 2.533, 5507.553 },
        { 505, 4.583, 18849.228 },
        { 492, 4.205, 775.523 },
        { 357, 2.92, 0.067 },
        { 317, 5.849, 11790.629 },
        { 284, 1.899, 796.298 },
        { 271, 0.315, 10977.079 },
        { 243, 0.345, 5486.778 },
        { 206, 4.806, 2544.314 },
        { 205, 1.869, 5573.143 },
        { 202, 2.458, 6069.777 },
        { 156, 0.833, 213.299 },
        { 132, 3.411, 2942.463 },
        { 126, 1.083, 20.775 },
        { 115, 0.645, 0.98 },
        { 103, 0.636, 4694.003 },
        { 102, 0.976, 15720.839 },
        { 102, 4.267, 7.114 },
        { 99, 6.21, 2146.17 },
        { 98, 0.68, 155.42 },
        { 86, 5.98, 161000.69 },
        { 85, 1.3, 6275.96 },
        { 85, 3.67, 71430.7 },
        { 80, 1.81, 17260.15 },
        { 79, 3.04, 12036.46 },
        { 75, 1.76, 5088.63 },
        { 74, 3.5, 3154.69 },
        { 74, 4.68, 801.82 },
        { 70, 0.83, 9437.76 },
        { 62, 3.98, 8827.39 },
        { 61, 1.82, 7084.9 },
        { 57, 2.78, 6286.6 },
        { 56, 4.39, 14143.5 },
        { 56, 3.47, 6279.55 },
        { 52, 0.19, 12139.55 },
        { 52, 1.33, 1748.02 },
        { 51, 0.28, 5856.48 },
        { 49, 0.49, 1194.45 },
        { 41, 5.37, 8429.24 },
        { 41, 2.4, 19651.05 },
        { 39, 6.17, 10447.39 },
        { 37, 6.04, 10213.29 },
        { 37, 2.57, 1059.38 },
        { 36, 1.71, 2352.87 },
        { 36, 1.78, 6812.77 },
        { 33, 0.59, 17789.85 },
        { 30, 0.44, 83996.85 },
        { 30, 2.74, 1349.87 },
        { 25, 3.16, 4690.48 },
    },
    {
        { 628331966747.0, 0, 0 },
        { 206059.0, 2.678235, 6283.07585 },
        { 4303.0, 2.6351, 12566.1517 },
        { 425.0, 1.59, 3.523 },
        { 119.0, 5.796, 26.298 },
        { 109.0, 2.966, 1577.344 },
        { 93, 2.59, 18849.23 },
        { 72, 1.14, 529.69 },
        { 68, 1.87, 398.15 },
        { 67, 4.41, 5507.55 },
        { 59, 2.89, 5223.69 },
        { 56, 2.17, 155.42 },
        { 45, 0.4, 796.3 },
        { 36, 0.47, 775.52 },
        { 29, 2.65, 7.11 },
        { 21, 5.34, 0.98 },
        { 19, 1.85, 5486.78 },
        { 19, 4.97, 213.3 },
        { 17, 2.99, 6275.96 },
        { 16, 0.03, 2544.31 },
        { 16, 1.43, 2146.17 },
        { 15, 1.21, 10977.08 },
        { 12, 2.83, 1748.02 },
        { 12, 3.26, 5088.63 },
        { 12, 5.27, 1194.45 },
        { 12, 2.08, 4694 },
        { 11, 0.77, 553.57 },
        { 10, 1.3, 6286.6 },
        { 10, 4.24, 1349.87 },
        { 9, 2.7, 242.73 },
        { 9, 5.64, 951.72 },
        { 8, 5.3, 2352.87 },
        { 6, 2.65, 9437.76 },
        { 6, 4.67, 4690.48 },
    },
    {
        { 52919.0, 0, 0 },
        { 8720.0, 1.0721, 6283.0758 },
        { 309.0, 0.867, 12566.152 },
        { 27, 0.05, 3.52 },
        { 16, 5.19, 26.3 },
        { 16, 3.68, 155.42 },
        { 10, 0.76, 18849.23 },
        { 9, 2.06, 77713.77 },
        { 7, 0.83, 775.52 },
        { 5, 4.66, 1577.34 },
        { 4, 1.03, 7.11 },
        { 4, 3.44, 5573.14 },
        { 3, 5.14, 796.3 },
        { 3, 6.05, 5507.55 },
        { 3, 1.19, 242.73 },
        { 3, 6.12, 529.69 },
        { 3, 0.31, 398.15 },
        { 3, 2.28, 553.57 },
        { 2, 4.38, 5223.69 },
        { 2, 3.75, 0.98 },
    },
    {
        { 289.0, 5.844, 6283.076 },
        { 35, 0, 0 },
        { 17, 5.49, 12566.15 },
        { 3, 5.2, 155.42 },
        { 1, 4.72, 3.52 },
        { 1, 5.3, 18849.23 },
        { 1, 5.97, 242.73 },
    },
    {
        { 114.0, 3.142, 0 },
        { 8, 4.13, 6283.08 },
        { 1, 3.84, 12566.15 },
    },
    {
        { 1, 3.14, 0 },
    },
};

// A row holds an amplitude, a phase in radians and a rate in radians per millennium. The group's
// index is the power of jme that its sum is multiplied with. Amplitudes are in units of 1e-8, here
// of a radian.
constexpr double B_TERMS[bCount][bMaxSubcount][termCount] = {
    {
        { 280.0, 3.199, 84334.662 },
        { 102.0, 5.422, 5507.553 },
        { 80, 3.88, 5223.69 },
        { 44, 3.7, 2352.87 },
        { 32, 4, 1577.34 },
    },
    {
        { 9, 3.9, 5507.55 },
        { 6, 1.73, 5223.69 },
    },
};

// Laid out as the tables above, but the amplitudes are 1e-8 of an astronomical unit: the first row
// alone gives a distance of 1.00013989.
constexpr double R_TERMS[rCount][rMaxSubcount][termCount] = {
    {
        { 100013989.0, 0, 0 },
        { 1670700.0, 3.0984635, 6283.07585 },
        { 13956.0, 3.05525, 12566.1517 },
        { 3084.0, 5.1985, 77713.7715 },
        { 1628.0, 1.1739, 5753.3849 },
        { 1576.0, 2.8469, 7860.4194 },
        { 925.0, 5.453, 11506.77 },
        { 542.0, 4.564, 3930.21 },
        { 472.0, 3.661, 5884.927 },
        { 346.0, 0.964, 5507.553 },
        { 329.0, 5.9, 5223.694 },
        { 307.0, 0.299, 5573.143 },
        { 243.0, 4.273, 11790.629 },
        { 212.0, 5.847, 1577.344 },
        { 186.0, 5.022, 10977.079 },
        { 175.0, 3.012, 18849.228 },
        { 110.0, 5.055, 5486.778 },
        { 98, 0.89, 6069.78 },
        { 86, 5.69, 15720.84 },
        { 86, 1.27, 161000.69 },
        { 65, 0.27, 17260.15 },
        { 63, 0.92, 529.69 },
        { 57, 2.01, 83996.85 },
        { 56, 5.24, 71430.7 },
        { 49, 3.25, 2544.31 },
        { 47, 2.58, 775.52 },
        { 45, 5.54, 9437.76 },
        { 43, 6.01, 6275.96 },
        { 39, 5.36, 4694 },
        { 38, 2.39, 8827.39 },
        { 37, 0.83, 19651.05 },
        { 37, 4.9, 12139.55 },
        { 36, 1.67, 12036.46 },
        { 35, 1.84, 2942.46 },
        { 33, 0.24, 7084.9 },
        { 32, 0.18, 5088.63 },
        { 32, 1.78, 398.15 },
        { 28, 1.21, 6286.6 },
        { 28, 1.9, 6279.55 },
        { 26, 4.59, 10447.39 },
    },
    {
        { 103019.0, 1.10749, 6283.07585 },
        { 1721.0, 1.0644, 12566.1517 },
        { 702.0, 3.142, 0 },
        { 32, 1.02, 18849.23 },
        { 31, 2.84, 5507.55 },
        { 25, 1.32, 5223.69 },
        { 18, 1.42, 1577.34 },
        { 10, 5.91, 10977.08 },
        { 9, 1.42, 6275.96 },
        { 9, 0.27, 5486.78 },
    },
    {
        { 4359.0, 5.7846, 6283.0758 },
        { 124.0, 5.579, 12566.152 },
        { 12, 3.14, 0 },
        { 9, 3.63, 77713.77 },
        { 6, 1.87, 5573.14 },
        { 3, 5.47, 18849.23 },
    },
    {
        { 145.0, 4.273, 6283.076 },
        { 7, 3.92, 12566.15 },
    },
    {
        { 4, 2.56, 6283.08 },
    },
};

// Periodic terms for the nutation in longitude and obliquity: multipliers of x0 to x4.
constexpr int Y_TERMS[yCount][termXCount] = {
    { 0, 0, 0, 0, 1 },
    { -2, 0, 0, 2, 2 },
    { 0, 0, 0, 2, 2 },
    { 0, 0, 0, 0, 2 },
    { 0, 1, 0, 0, 0 },
    { 0, 0, 1, 0, 0 },
    { -2, 1, 0, 2, 2 },
    { 0, 0, 0, 2, 1 },
    { 0, 0, 1, 2, 2 },
    { -2, -1, 0, 2, 2 },
    { -2, 0, 1, 0, 0 },
    { -2, 0, 0, 2, 1 },
    { 0, 0, -1, 2, 2 },
    { 2, 0, 0, 0, 0 },
    { 0, 0, 1, 0, 1 },
    { 2, 0, -1, 2, 2 },
    { 0, 0, -1, 0, 1 },
    { 0, 0, 1, 2, 1 },
    { -2, 0, 2, 0, 0 },
    { 0, 0, -2, 2, 1 },
    { 2, 0, 0, 2, 2 },
    { 0, 0, 2, 2, 2 },
    { 0, 0, 2, 0, 0 },
    { -2, 0, 1, 2, 2 },
    { 0, 0, 0, 2, 0 },
    { -2, 0, 0, 2, 0 },
    { 0, 0, -1, 2, 1 },
    { 0, 2, 0, 0, 0 },
    { 2, 0, -1, 0, 1 },
    { -2, 2, 0, 2, 2 },
    { 0, 1, 0, 0, 1 },
    { -2, 0, 1, 0, 1 },
    { 0, -1, 0, 0, 1 },
    { 0, 0, 2, -2, 0 },
    { 2, 0, -1, 2, 1 },
    { 2, 0, 1, 2, 2 },
    { 0, 1, 0, 2, 2 },
    { -2, 1, 1, 0, 0 },
    { 0, -1, 0, 2, 2 },
    { 2, 0, 0, 2, 1 },
    { 2, 0, 1, 0, 0 },
    { -2, 0, 2, 2, 2 },
    { -2, 0, 1, 2, 1 },
    { 2, 0, -2, 0, 1 },
    { 2, 0, 0, 0, 1 },
    { 0, -1, 1, 0, 0 },
    { -2, -1, 0, 2, 1 },
    { -2, 0, 0, 0, 1 },
    { 0, 0, 2, 2, 1 },
    { -2, 0, 2, 0, 1 },
    { -2, 1, 0, 2, 1 },
    { 0, 0, 1, -2, 0 },
    { -1, 0, 1, 0, 0 },
    { -2, 1, 0, 0, 0 },
    { 1, 0, 0, 0, 0 },
    { 0, 0, 1, 2, 0 },
    { 0, 0, -2, 2, 2 },
    { -1, -1, 1, 0, 0 },
    { 0, 1, 1, 0, 0 },
    { 0, -1, 1, 2, 2 },
    { 2, -1, -1, 2, 2 },
    { 0, 0, 3, 2, 2 },
    { 2, -1, 0, 2, 2 },
};

// Nutation coefficients: longitude A + B·jce (sine), obliquity C + D·jce (cosine), in 0.0001 arc seconds.
constexpr double PE_TERMS[yCount][termPeCount] = {
    { -171996, -174.2, 92025, 8.9 },
    { -13187, -1.6, 5736, -3.1 },
    { -2274, -0.2, 977, -0.5 },
    { 2062, 0.2, -895, 0.5 },
    { 1426, -3.4, 54, -0.1 },
    { 712, 0.1, -7, 0 },
    { -517, 1.2, 224, -0.6 },
    { -386, -0.4, 200, 0 },
    { -301, 0, 129, -0.1 },
    { 217, -0.5, -95, 0.3 },
    { -158, 0, 0, 0 },
    { 129, 0.1, -70, 0 },
    { 123, 0, -53, 0 },
    { 63, 0, 0, 0 },
    { 63, 0.1, -33, 0 },
    { -59, 0, 26, 0 },
    { -58, -0.1, 32, 0 },
    { -51, 0, 27, 0 },
    { 48, 0, 0, 0 },
    { 46, 0, -24, 0 },
    { -38, 0, 16, 0 },
    { -31, 0, 13, 0 },
    { 29, 0, 0, 0 },
    { 29, 0, -12, 0 },
    { 26, 0, 0, 0 },
    { -22, 0, 0, 0 },
    { 21, 0, -10, 0 },
    { 17, -0.1, 0, 0 },
    { 16, 0, -8, 0 },
    { -16, 0.1, 7, 0 },
    { -15, 0, 9, 0 },
    { -13, 0, 7, 0 },
    { -12, 0, 6, 0 },
    { 11, 0, 0, 0 },
    { -10, 0, 5, 0 },
    { -8, 0, 3, 0 },
    { 7, 0, -3, 0 },
    { -7, 0, 0, 0 },
    { -7, 0, 3, 0 },
    { -7, 0, 3, 0 },
    { 6, 0, 0, 0 },
    { 6, 0, -3, 0 },
    { 6, 0, -3, 0 },
    { -6, 0, 3, 0 },
    { -6, 0, 3, 0 },
    { 5, 0, 0, 0 },
    { -5, 0, 3, 0 },
    { -5, 0, 3, 0 },
    { -5, 0, 3, 0 },
    { 4, 0, 0, 0 },
    { 4, 0, 0, 0 },
    { 4, 0, 0, 0 },
    { -4, 0, 0, 0 },
    { -4, 0, 0, 0 },
    { -4, 0, 0, 0 },
    { 3, 0, 0, 0 },
    { -3, 0, 0, 0 },
    { -3, 0, 0, 0 },
    { -3, 0, 0, 0 },
    { -3, 0, 0, 0 },
    { -3, 0, 0, 0 },
    { -3, 0, 0, 0 },
    { -3, 0, 0, 0 },
};

// Adds A·cos(B + C·jme) over the filled rows. A row with B and C zero is a constant: the first of
// L_TERMS contributes 1.75347046 radians, about 100.47 degrees, once earth_values has scaled it.
double earth_periodic_term_summation(const double terms[][termCount], int count, double jme)
{
    double sum = 0;
    for (int i = 0; i < count; i++)
        sum += terms[i][termA] * std::cos(terms[i][termB] + terms[i][termC] * jme);
    return sum;
}

// Evaluates the polynomial in jme whose coefficients are the group sums. At jme 0 only the first
// group counts, since pow(0, 0) is 1. The division undoes the scale of the amplitudes.
double earth_values(const double term_sum[], int count, double jme)
{
    double sum = 0;
    for (int i = 0; i < count; i++)
        sum += term_sum[i] * std::pow(jme, i);
    return sum / 1.0e8;
}

// Forms the argument of one nutation term in degrees: the row { -2, 0, 0, 2, 2 } gives -2·x0 +
// 2·x3 + 2·x4.
double xy_term_summation(int i, const double x[termXCount])
{
    double sum = 0;
    for (int j = 0; j < termXCount; j++)
        sum += x[j] * Y_TERMS[i][j];
    return sum;
}

// Expects the transit already in m_rts and puts rise and set h0 to either side of it, as fractions
// of a day: transit 0.5 with h0 90 gives 0.25 and 0.75. Wrapping may put the set before the rise
// in number: transit 0.9 gives a set of 0.15.
void approx_sun_rise_and_set(double* m_rts, double h0)
{
    double h0_dfrac = h0 / 360.0;
    m_rts[sunRise] = limit_zero2one(m_rts[sunTransit] - h0_dfrac);
    m_rts[sunSet] = limit_zero2one(m_rts[sunTransit] + h0_dfrac);
    m_rts[sunTransit] = limit_zero2one(m_rts[sunTransit]);
}

// Interpolates with second differences through three daily values, n being the fraction of a day
// after the middle one: n 0 gives the middle value and n 1 the last.
double rts_alpha_delta_prime(const double* ad, double n)
{
    double a = ad[jdZero] - ad[jdMinus];
    double b = ad[jdPlus] - ad[jdZero];
    // The sun moves about one degree a day, so a difference of 2 or more means that the right
    // ascension passed 360. From 359.5 to 0.4 the difference is -359.1, and its fractional part
    // restores 0.9.
    if (std::fabs(a) >= 2.0)
        a = limit_zero2one(a);
    if (std::fabs(b) >= 2.0)
        b = limit_zero2one(b);
    return ad[jdZero] + n * (a + b + (b - a) * n) / 2.0;
}

// Altitude of the sun's centre in degrees, without refraction, which is already contained in the
// h0_prime it is compared with.
double rts_sun_altitude(double latitude, double delta_prime, double h_prime)
{
    double latitude_rad = deg2rad(latitude);
    double delta_prime_rad = deg2rad(delta_prime);
    return rad2deg(std::asin(std::sin(latitude_rad) * std::sin(delta_prime_rad)
        + std::cos(latitude_rad) * std::cos(delta_prime_rad) * std::cos(deg2rad(h_prime))));
}

// Makes one correction step: the altitude left over against h0_prime, divided by the altitude's
// rate of change per day. At the equator with declination 0 and hour angle 90, a sun still 1
// degree too high sets 1/360 of a day, or 4 minutes, later. The sine's sign turns the correction
// round for the rise, whose hour angle is negative.
double sun_rise_and_set(const double* m_rts, const double* h_rts, const double* delta_prime, double latitude,
    const double* h_prime, double h0_prime, int sun)
{
    return m_rts[sun]
        + (h_rts[sun] - h0_prime)
        / (360.0 * std::cos(deg2rad(delta_prime[sun])) * std::cos(deg2rad(latitude)) * std::sin(deg2rad(h_prime[sun])));
}

}

double rad2deg(double radians)
{
    return (180.0 / pi) * radians;
}
double deg2rad(double degrees)
{
    return (pi / 180.0) * degrees;
}
// Cuts towards zero, which equals rounding down for the positive values julian_day passes within
// the accepted years.
int integer(double value)
{
    return static_cast<int>(value);
}

// Brings an angle into one turn by taking the fraction of turns with floor, so negative angles
// wrap upwards: -30 becomes 330.
double limit_degrees(double degrees)
{
    degrees /= 360.0;
    double limited = 360.0 * (degrees - std::floor(degrees));
    if (limited < 0)
        limited += 360.0;
    return limited;
}

// Gives the signed angle nearest to zero: 350 becomes -10. Rise and transit corrections need the
// sign to know on which side of the meridian the sun stands.
double limit_degrees180pm(double degrees)
{
    degrees /= 360.0;
    double limited = 360.0 * (degrees - std::floor(degrees));
    if (limited < -180.0)
        limited += 360.0;
    else if (limited > 180.0)
        limited -= 360.0;
    return limited;
}

// Wraps by half turns, not whole ones: 190 becomes 10.
double limit_degrees180(double degrees)
{
    degrees /= 180.0;
    double limited = 180.0 * (degrees - std::floor(degrees));
    if (limited < 0)
        limited += 180.0;
    return limited;
}

// Keeps the time of day and drops the day: 1.15 becomes 0.15 and -0.1 becomes 0.9.
double limit_zero2one(double value)
{
    double limited = value - std::floor(value);
    if (limited < 0)
        limited += 1.0;
    return limited;
}

// Adds or takes off one day of 1440 minutes at most, so the input must lie within about a day of
// the true value: -1435 becomes 5. Values from -20 to 20 pass unchanged.
double limit_minutes(double minutes)
{
    double limited = minutes;
    if (limited < -20.0)
        limited += 1440.0;
    else if (limited > 20.0)
        limited -= 1440.0;
    return limited;
}

// The zone is in hours east. The result is a clock hour without its day: 0.95 in zone +2 becomes
// 0.8 hours, with no sign that it belongs to the next date.
double dayfrac_to_local_hr(double dayfrac, double timezone)
{
    return 24.0 * limit_zero2one(dayfrac + timezone / 24.0);
}

double third_order_polynomial(double a, double b, double c, double d, double x)
{
    return ((a * x + b) * x + c) * x + d;
}

// Returns 0 when all inputs pass, else the code of the first test that fails. The codes do not
// follow the order of the tests, so reordering these changes which code a caller gets when several
// inputs are wrong.
int validate_inputs(const spa_data* spa)
{
    if (spa->year < -2000 || spa->year > 6000)
        return 1;
    if (spa->month < 1 || spa->month > 12)
        return 2;
    if (spa->day < 1 || spa->day > 31)
        return 3;
    if (spa->hour < 0 || spa->hour > 24)
        return 4;
    if (spa->minute < 0 || spa->minute > 59)
        return 5;
    if (spa->second < 0 || spa->second >= 60)
        return 6;
    if (spa->pressure < 0 || spa->pressure > 5000)
        return 12;
    if (spa->temperature <= -273 || spa->temperature > 6000)
        return 13;
    if (spa->delta_ut1 <= -1 || spa->delta_ut1 >= 1)
        return 17;
    // Hour 24 stands for the end of the day and is accepted only as 24:00:00; the codes are those
    // of the minute and the second.
    if (spa->hour == 24 && spa->minute > 0)
        return 5;
    if (spa->hour == 24 && spa->second > 0)
        return 6;
    if (std::fabs(spa->delta_t) > 8000)
        return 7;
    if (std::fabs(spa->timezone) > 18)
        return 8;
    if (std::fabs(spa->longitude) > 180)
        return 9;
    if (std::fabs(spa->latitude) > 90)
        return 10;
    if (std::fabs(spa->atmos_refract) > 5)
        return 16;
    if (spa->elevation < -6500000)
        return 11;
    // Slope and rotation are read only when the incidence angle is wanted, so other callers may
    // leave them out of range.
    if (spa->function == SPA_ZA_INC || spa->function == SPA_ALL) {
        if (std::fabs(spa->slope) > 360)
            return 14;
        if (std::fabs(spa->azm_rotation) > 360)
            return 15;
    }
    return 0;
}

double julian_day(int year, int month, int day, int hour, int minute, double second, double dut1, double tz)
{
    // Clock time becomes universal time by subtracting the zone. The fraction may fall outside the
    // day without harm, because days are simply added below: 01:00 on the 1st in zone +2 is day
    // 0.958.
    double day_decimal = day + (hour - tz + (minute + (second + dut1) / 60.0) / 60.0) / 24.0;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (month < 3) {
        month += 12;
        year--;
    }
    // For noon on 1 January 2000 in zone 0 the year is 1999, the month 13 and day_decimal 1.5:
    // 2452653 + 428 + 1.5 - 1524.5 gives 2451558, and the correction of -13 below gives 2451545.
    double jd = integer(365.25 * (year + 4716.0)) + integer(30.6001 * (month + 1)) + day_decimal - 1524.5;
    // Later days get the Gregorian correction for the century years that are not leap years;
    // earlier dates are taken as dates of the Julian calendar.
    if (jd > 2299160.0) {
        int a = integer(year / 100);
        jd += (2 - a + integer(a / 4));
    }
    return jd;
}

// Centuries of 36525 days since noon on 1 January 2000, negative before it. This one follows
// universal time and serves the sidereal time, while the ephemeris century serves the orbits.
double julian_century(double jd)
{
    return (jd - 2451545.0) / 36525.0;
}
// delta_t is in seconds and leads from universal time to the uniform time scale of the periodic
// terms.
double julian_ephemeris_day(double jd, double delta_t)
{
    return jd + delta_t / 86400.0;
}
double julian_ephemeris_century(double jde)
{
    return (jde - 2451545.0) / 36525.0;
}
double julian_ephemeris_millennium(double jce)
{
    return jce / 10.0;
}

// The second group alone adds some 6283 radians per millennium, a thousand turns, so the sum has
// to be wrapped.
double earth_heliocentric_longitude(double jme)
{
    double sum[lCount];
    for (int i = 0; i < lCount; i++)
        sum[i] = earth_periodic_term_summation(L_TERMS[i], l_subcount[i], jme);
    return limit_degrees(rad2deg(earth_values(sum, lCount, jme)));
}

// Left unwrapped on purpose of its sign: it is a small angle to either side of zero, and wrapping
// would turn a slightly negative one into nearly 360.
double earth_heliocentric_latitude(double jme)
{
    double sum[bCount];
    for (int i = 0; i < bCount; i++)
        sum[i] = earth_periodic_term_summation(B_TERMS[i], b_subcount[i], jme);
    return rad2deg(earth_values(sum, bCount, jme));
}

// The sum is a distance in astronomical units, so it is not converted to degrees like the other
// two.
double earth_radius_vector(double jme)
{
    double sum[rCount];
    for (int i = 0; i < rCount; i++)
        sum[i] = earth_periodic_term_summation(R_TERMS[i], r_subcount[i], jme);
    return earth_values(sum, rCount, jme);
}

// Seen from the Earth the sun stands opposite to where the Earth stands seen from the sun. One
// subtraction is enough because l is already within a turn: 200 becomes 20.
double geocentric_longitude(double l)
{
    double theta = l + 180.0;
    if (theta >= 360.0)
        theta -= 360.0;
    return theta;
}

double geocentric_latitude(double b)
{
    return -b;
}

// This and the next four functions give, in degrees, the arguments x0 to x4 of the nutation terms
// as polynomials in jce. They are left unwrapped, since the nutation sum takes only sines and
// cosines of their combinations.
double mean_elongation_moon_sun(double jce)
{
    return third_order_polynomial(1.0 / 189474.0, -0.0019142, 445267.11148, 297.85036, jce);
}

double mean_anomaly_sun(double jce)
{
    return third_order_polynomial(-1.0 / 300000.0, -0.0001603, 35999.05034, 357.52772, jce);
}

double mean_anomaly_moon(double jce)
{
    return third_order_polynomial(1.0 / 56250.0, 0.0086972, 477198.867398, 134.96298, jce);
}

double argument_latitude_moon(double jce)
{
    return third_order_polynomial(1.0 / 327270.0, -0.0036825, 483202.017538, 93.27191, jce);
}

double ascending_longitude_moon(double jce)
{
    return third_order_polynomial(1.0 / 450000.0, 0.0020708, -1934.136261, 125.04452, jce);
}

void nutation_longitude_and_obliquity(double jce, const double x[5], double* del_psi, double* del_epsilon)
{
    double sum_psi = 0, sum_epsilon = 0;
    for (int i = 0; i < yCount; i++) {
        double xy_term_sum = deg2rad(xy_term_summation(i, x));
        sum_psi += (PE_TERMS[i][termPsiA] + jce * PE_TERMS[i][termPsiB]) * std::sin(xy_term_sum);
        sum_epsilon += (PE_TERMS[i][termEpsC] + jce * PE_TERMS[i][termEpsD]) * std::cos(xy_term_sum);
    }
    *del_psi = sum_psi / 36000000.0;
    *del_epsilon = sum_epsilon / 36000000.0;
}

double ecliptic_mean_obliquity(double jme)
{
    double u = jme / 10.0;
    return 84381.448
        + u
        * (-4680.93
            + u
                * (-1.55
                    + u
                        * (1999.25
                            + u
                                * (-51.38
                                    + u
                                        * (-249.67
                                            + u * (-39.05 + u * (7.12 + u * (27.87 + u * (5.79 + u * 2.45)))))))));
}

// Only epsilon0 is divided, because the nutation already comes in degrees.
double ecliptic_true_obliquity(double delta_epsilon, double epsilon0)
{
    return delta_epsilon + epsilon0 / 3600.0;
}

// In degrees, with r in astronomical units: at r 1 the sun appears 0.00569 degrees behind its
// geometric place.
double aberration_correction(double r)
{
    return -20.4898 / (3600.0 * r);
}

// The sum may step slightly outside 0 to 360; the right ascension and declination below take only
// its sine and cosine.
double apparent_sun_longitude(double theta, double delta_psi, double delta_tau)
{
    return theta + delta_psi + delta_tau;
}

double greenwich_mean_sidereal_time(double jd, double jc)
{
    return limit_degrees(280.46061837 + 360.98564736629 * (jd - 2451545.0) + jc * jc * (0.000387933 - jc / 38710000.0));
}

double greenwich_sidereal_time(double nu0, double delta_psi, double epsilon)
{
    return nu0 + delta_psi * std::cos(deg2rad(epsilon));
}

// atan2 picks the quadrant from the signs of both parts, which a plain arctangent would lose; the
// wrap then moves its -180 to 180 into 0 to 360.
double geocentric_right_ascension(double lamda, double epsilon, double beta)
{
    double lamda_rad = deg2rad(lamda);
    double epsilon_rad = deg2rad(epsilon);
    return limit_degrees(rad2deg(
        std::atan2(std::sin(lamda_rad) * std::cos(epsilon_rad) - std::tan(deg2rad(beta)) * std::sin(epsilon_rad),
            std::cos(lamda_rad))));
}

double geocentric_declination(double beta, double epsilon, double lamda)
{
    double beta_rad = deg2rad(beta);
    double epsilon_rad = deg2rad(epsilon);
    return rad2deg(std::asin(std::sin(beta_rad) * std::cos(epsilon_rad)
        + std::cos(beta_rad) * std::sin(epsilon_rad) * std::sin(deg2rad(lamda))));
}

// Longitude counts east as positive. The angle is 0 on the meridian and grows westwards: sidereal
// time 350, longitude 30 and right ascension 10 give 10.
double observer_hour_angle(double nu, double longitude, double alpha_deg)
{
    return limit_degrees(nu + longitude - alpha_deg);
}

double sun_equatorial_horizontal_parallax(double r)
{
    return 8.794 / (3600.0 * r);
}

// Moves the sun's place from the Earth's centre to the observer. The shift in right ascension is
// handed back by itself, because the hour angle needs it too.
void right_ascension_parallax_and_topocentric_dec(
    double latitude, double elevation, double xi, double h, double delta, double* delta_alpha, double* delta_prime)
{
    double lat_rad = deg2rad(latitude);
    double xi_rad = deg2rad(xi);
    double h_rad = deg2rad(h);
    double delta_rad = deg2rad(delta);
    // u is the latitude adjusted for the Earth's flattening. From it, y and x are the observer's
    // distances from the equatorial plane and from the axis, in equatorial radii; the elevation is
    // in metres. At sea level on the equator x is 1 and y is 0.
    double u = std::atan(0.99664719 * std::tan(lat_rad));
    double y = 0.99664719 * std::sin(u) + elevation * std::sin(lat_rad) / 6378140.0;
    double x = std::cos(u) + elevation * std::cos(lat_rad) / 6378140.0;

    // Computed before the declination, whose formula uses the cosine of this shift.
    double delta_alpha_rad = std::atan2(
        -x * std::sin(xi_rad) * std::sin(h_rad), std::cos(delta_rad) - x * std::sin(xi_rad) * std::cos(h_rad));
    *delta_prime = rad2deg(std::atan2((std::sin(delta_rad) - y * std::sin(xi_rad)) * std::cos(delta_alpha_rad),
        std::cos(delta_rad) - x * std::sin(xi_rad) * std::cos(h_rad)));
    *delta_alpha = rad2deg(delta_alpha_rad);
}

double topocentric_right_ascension(double alpha_deg, double delta_alpha)
{
    return alpha_deg + delta_alpha;
}

// The hour angle runs against the right ascension, so the shift added to one is subtracted from
// the other.
double topocentric_local_hour_angle(double h, double delta_alpha)
{
    return h - delta_alpha;
}

// The geometric elevation of the sun's centre; the refraction correction is worked out from it and
// added afterwards.
double topocentric_elevation_angle(double latitude, double delta_prime, double h_prime)
{
    double lat_rad = deg2rad(latitude);
    double delta_prime_rad = deg2rad(delta_prime);
    return rad2deg(std::asin(std::sin(lat_rad) * std::sin(delta_prime_rad)
        + std::cos(lat_rad) * std::cos(delta_prime_rad) * std::cos(deg2rad(h_prime))));
}

double atmospheric_refraction_correction(double pressure, double temperature, double atmos_refract, double e0)
{
    double del_e = 0;
    // Refraction counts only while the upper edge of the disc can be seen; with a lower sun the
    // correction stays 0. At pressure 1010 and temperature 10 both factors are 1, and an elevation
    // of 0 is raised by about 0.48 degrees. Pressure 0 means no refraction.
    if (e0 >= -1 * (sunRadius + atmos_refract))
        del_e = (pressure / 1010.0) * (283.0 / (273.0 + temperature)) * 1.02
            / (60.0 * std::tan(deg2rad(e0 + 10.3 / (e0 + 5.11))));
    return del_e;
}

double topocentric_elevation_angle_corrected(double e0, double delta_e)
{
    return e0 + delta_e;
}

double topocentric_zenith_angle(double e)
{
    return 90.0 - e;
}

// Counts westwards from south, the direction of the hour angle, so a sun due south gives 0 and one
// due west 90.
double topocentric_azimuth_angle_astro(double h_prime, double latitude, double delta_prime)
{
    double h_prime_rad = deg2rad(h_prime);
    double lat_rad = deg2rad(latitude);
    return limit_degrees(rad2deg(std::atan2(std::sin(h_prime_rad),
        std::cos(h_prime_rad) * std::sin(lat_rad) - std::tan(deg2rad(delta_prime)) * std::cos(lat_rad))));
}

// Half a turn changes the origin to north, counted eastwards: 0 becomes 180 for south, and 270
// becomes 90 for east.
double topocentric_azimuth_angle(double azimuth_astro)
{
    return limit_degrees(azimuth_astro + 180.0);
}

// Takes the astronomers' azimuth, so azm_rotation must count from south and westwards as well.
// With slope 0 the result is the zenith angle, whatever the rotation.
double surface_incidence_angle(double zenith, double azimuth_astro, double azm_rotation, double slope)
{
    double zenith_rad = deg2rad(zenith);
    double slope_rad = deg2rad(slope);
    return rad2deg(std::acos(std::cos(zenith_rad) * std::cos(slope_rad)
        + std::sin(slope_rad) * std::sin(zenith_rad) * std::cos(deg2rad(azimuth_astro - azm_rotation))));
}

// The divisors are written as doubles because 1 / 49931 in integers would be 0 and drop its term.
double sun_mean_longitude(double jme)
{
    return limit_degrees(280.4664567
        + jme
            * (360007.6982779
                + jme * (0.03032028 + jme * (1 / 49931.0 + jme * (-1 / 15300.0 + jme * (-1 / 2000000.0))))));
}

// One degree of rotation takes 4 minutes. m and alpha are wrapped separately, so near the wrap
// they differ by almost a turn: m 1 and alpha 359 give about -1432, which limit_minutes brings
// back to 8.
double eot(double m, double alpha, double del_psi, double epsilon)
{
    return limit_minutes(4.0 * (m - 0.0057183 - alpha + del_psi * std::cos(deg2rad(epsilon))));
}

// A fraction of the day in universal time, not yet wrapped: alpha 100, longitude 0 and nu 280 give
// -0.5, which approx_sun_rise_and_set turns into 0.5. Places further east get an earlier transit.
double approx_sun_transit_time(double alpha_zero, double longitude, double nu)
{
    return (alpha_zero - longitude - nu) / 360.0;
}

// The hour angle at which the centre stands at h0_prime: on the equator, with declination 0 and
// h0_prime -0.8334, it is 90.8334. A cosine beyond 1 means the sun stays below that altitude all
// day, one beyond -1 that it stays above; both give the marker, which must be negative for the
// caller's test.
double sun_hour_angle_at_rise_set(double latitude, double delta_zero, double h0_prime)
{
    double h0 = spaNoRiseOrSet;
    double latitude_rad = deg2rad(latitude);
    double delta_zero_rad = deg2rad(delta_zero);
    double argument = (std::sin(deg2rad(h0_prime)) - std::sin(latitude_rad) * std::sin(delta_zero_rad))
        / (std::cos(latitude_rad) * std::cos(delta_zero_rad));
    if (std::fabs(argument) <= 1)
        h0 = limit_degrees180(rad2deg(std::acos(argument)));
    return h0;
}

// Reads only jd and delta_t of the structure and fills in the quantities derived from them. That
// lets the rise and set calculation run it again for other days by changing jd alone.
void calculate_geocentric_sun_right_ascension_and_declination(spa_data* spa)
{
    double x[termXCount];

    spa->jc = julian_century(spa->jd);
    spa->jde = julian_ephemeris_day(spa->jd, spa->delta_t);
    spa->jce = julian_ephemeris_century(spa->jde);
    spa->jme = julian_ephemeris_millennium(spa->jce);

    spa->l = earth_heliocentric_longitude(spa->jme);
    spa->b = earth_heliocentric_latitude(spa->jme);
    spa->r = earth_radius_vector(spa->jme);

    spa->theta = geocentric_longitude(spa->l);
    spa->beta = geocentric_latitude(spa->b);

    x[termX0] = spa->x0 = mean_elongation_moon_sun(spa->jce);
    x[termX1] = spa->x1 = mean_anomaly_sun(spa->jce);
    x[termX2] = spa->x2 = mean_anomaly_moon(spa->jce);
    x[termX3] = spa->x3 = argument_latitude_moon(spa->jce);
    x[termX4] = spa->x4 = ascending_longitude_moon(spa->jce);

    // Has to run before the obliquity, the apparent longitude and the sidereal time, which all
    // take in its results.
    nutation_longitude_and_obliquity(spa->jce, x, &spa->del_psi, &spa->del_epsilon);

    spa->epsilon0 = ecliptic_mean_obliquity(spa->jme);
    spa->epsilon = ecliptic_true_obliquity(spa->del_epsilon, spa->epsilon0);

    spa->del_tau = aberration_correction(spa->r);
    spa->lamda = apparent_sun_longitude(spa->theta, spa->del_psi, spa->del_tau);
    spa->nu0 = greenwich_mean_sidereal_time(spa->jd, spa->jc);
    spa->nu = greenwich_sidereal_time(spa->nu0, spa->del_psi, spa->epsilon);

    spa->alpha = geocentric_right_ascension(spa->lamda, spa->epsilon, spa->beta);
    spa->delta = geocentric_declination(spa->beta, spa->epsilon, spa->lamda);
}

// Relies on jme, alpha, del_psi and epsilon, so the geocentric step must have run on the same
// structure first.
void calculate_eot_and_sun_rise_transit_set(spa_data* spa)
{
    double alpha[jdCount], delta[jdCount];
    double m_rts[sunCount], nu_rts[sunCount], h_rts[sunCount];
    double alpha_prime[sunCount], delta_prime[sunCount], h_prime[sunCount];
    double h0_prime = -1 * (sunRadius + spa->atmos_refract);

    // The days are stepped on a copy, so the caller's position results survive; only the equation
    // of time and the rise, transit and set fields are written back.
    spa_data sun_rts = *spa;
    double m = sun_mean_longitude(spa->jme);
    spa->eot = eot(m, spa->alpha, spa->del_psi, spa->epsilon);

    // Moves the copy to 0 h universal time of the calendar date, from which the fractions in m_rts
    // are counted.
    sun_rts.hour = sun_rts.minute = 0;
    sun_rts.second = 0;
    sun_rts.delta_ut1 = sun_rts.timezone = 0.0;

    sun_rts.jd = julian_day(sun_rts.year, sun_rts.month, sun_rts.day, sun_rts.hour, sun_rts.minute, sun_rts.second,
        sun_rts.delta_ut1, sun_rts.timezone);

    // This first run keeps the real delta_t and is there for the sidereal time at 0 h, which must
    // be saved before the loop overwrites it.
    calculate_geocentric_sun_right_ascension_and_declination(&sun_rts);
    double nu = sun_rts.nu;

    // The three daily positions are taken without delta_t; it comes back in as part of n when they
    // are interpolated.
    sun_rts.delta_t = 0;
    // One day back, so that the three passes land on the day before, the day and the day after.
    sun_rts.jd--;
    for (int i = 0; i < jdCount; i++) {
        calculate_geocentric_sun_right_ascension_and_declination(&sun_rts);
        alpha[i] = sun_rts.alpha;
        delta[i] = sun_rts.delta;
        sun_rts.jd++;
    }

    m_rts[sunTransit] = approx_sun_transit_time(alpha[jdZero], spa->longitude, nu);
    // Uses the declination at 0 h for the whole day, which makes these times a first estimate that
    // the loop's values then refine.
    double h0 = sun_hour_angle_at_rise_set(spa->latitude, delta[jdZero], h0_prime);

    if (h0 >= 0) {
        approx_sun_rise_and_set(m_rts, h0);

        for (int i = 0; i < sunCount; i++) {
            // Sidereal time at the estimated moment: the value at 0 h plus the rotation during
            // that fraction of the day.
            nu_rts[i] = nu + 360.985647 * m_rts[i];

            // Shifts the moment to the time scale of the three positions: a delta_t of 69 seconds
            // adds 0.0008 of a day.
            double n = m_rts[i] + spa->delta_t / 86400.0;
            alpha_prime[i] = rts_alpha_delta_prime(alpha, n);
            delta_prime[i] = rts_alpha_delta_prime(delta, n);

            // The signed range matters here: the rise gets a negative angle, the set a positive
            // one and the transit one close to 0.
            h_prime[i] = limit_degrees180pm(nu_rts[i] + spa->longitude - alpha_prime[i]);

            h_rts[i] = rts_sun_altitude(spa->latitude, delta_prime[i], h_prime[i]);
        }

        spa->srha = h_prime[sunRise];
        spa->ssha = h_prime[sunSet];
        spa->sta = h_rts[sunTransit];

        // The hour angle still left at the estimate is the error of the transit: 0.36 degrees
        // moves it 0.001 of a day, about 86 seconds, earlier.
        spa->suntransit = dayfrac_to_local_hr(m_rts[sunTransit] - h_prime[sunTransit] / 360.0, spa->timezone);

        // A single correction step, with no repetition, then the change to the local clock.
        spa->sunrise = dayfrac_to_local_hr(
            sun_rise_and_set(m_rts, h_rts, delta_prime, spa->latitude, h_prime, h0_prime, sunRise), spa->timezone);

        spa->sunset = dayfrac_to_local_hr(
            sun_rise_and_set(m_rts, h_rts, delta_prime, spa->latitude, h_prime, h0_prime, sunSet), spa->timezone);
    } else {
        // Without a rise and set the transit and its altitude are marked too, so a reader must
        // test for the marker before using any of these fields as a time or an angle.
        spa->srha = spa->ssha = spa->sta = spa->suntransit = spa->sunrise = spa->sunset = spaNoRiseOrSet;
    }
}

// Returns the code from validate_inputs and leaves the structure untouched when an input is
// refused, so results may be read only after a 0.
int spa_calculate(spa_data* spa)
{
    int result = validate_inputs(spa);
    if (result != 0)
        return result;

    spa->jd = julian_day(
        spa->year, spa->month, spa->day, spa->hour, spa->minute, spa->second, spa->delta_ut1, spa->timezone);

    calculate_geocentric_sun_right_ascension_and_declination(spa);

    // The hour angle and the parallax are both inputs to the shift from the Earth's centre to the
    // observer, which follows.
    spa->h = observer_hour_angle(spa->nu, spa->longitude, spa->alpha);
    spa->xi = sun_equatorial_horizontal_parallax(spa->r);

    right_ascension_parallax_and_topocentric_dec(
        spa->latitude, spa->elevation, spa->xi, spa->h, spa->delta, &spa->del_alpha, &spa->delta_topo);

    spa->alpha_topo = topocentric_right_ascension(spa->alpha, spa->del_alpha);
    spa->h_topo = topocentric_local_hour_angle(spa->h, spa->del_alpha);

    // The refraction depends on the uncorrected elevation, so e0 comes first, and the zenith angle
    // then builds on the corrected one.
    spa->e0 = topocentric_elevation_angle(spa->latitude, spa->delta_topo, spa->h_topo);
    spa->del_e = atmospheric_refraction_correction(spa->pressure, spa->temperature, spa->atmos_refract, spa->e0);
    spa->e = topocentric_elevation_angle_corrected(spa->e0, spa->del_e);

    spa->zenith = topocentric_zenith_angle(spa->e);
    spa->azimuth_astro = topocentric_azimuth_angle_astro(spa->h_topo, spa->latitude, spa->delta_topo);
    spa->azimuth = topocentric_azimuth_angle(spa->azimuth_astro);

    // For other values of function the incidence field is not written and keeps what the caller
    // left in it; the same holds for the rise and set fields below.
    if (spa->function == SPA_ZA_INC || spa->function == SPA_ALL)
        spa->incidence = surface_incidence_angle(spa->zenith, spa->azimuth_astro, spa->azm_rotation, spa->slope);

    if (spa->function == SPA_ZA_RTS || spa->function == SPA_ALL)
        calculate_eot_and_sun_rise_transit_set(spa);

    return 0;
}

}
