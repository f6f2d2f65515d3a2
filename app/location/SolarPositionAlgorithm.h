#pragma once
// The solar position algorithm of the renewable-energy laboratory: sun zenith, azimuth, incidence, equation of time
// and the day's rise, transit and set times from one calculation record.

namespace orv {

/// Which outputs spa_calculate fills.
enum {
    SPA_ZA = 0, ///< zenith and azimuth
    SPA_ZA_INC = 1, ///< zenith, azimuth and surface incidence
    SPA_ZA_RTS = 2, ///< zenith, azimuth, equation of time and rise, transit and set
    SPA_ALL = 3, ///< everything
};

/// The rise, transit and set fields hold this when the sun does not cross the rise altitude on the date.
inline constexpr double spaNoRiseOrSet = -99999;

/// One calculation: inputs, intermediate values and outputs. Angles in degrees. Plain data; not shared between
/// threads while a calculation runs.
struct spa_data {
    // Inputs.
    int year { 0 };
    int month { 0 };
    int day { 0 };
    int hour { 0 };
    int minute { 0 };
    double second { 0 };
    double delta_ut1 { 0 }; ///< UT1 minus UTC, fraction of a second
    double delta_t { 0 }; ///< terrestrial time minus UT1, seconds
    double timezone { 0 }; ///< hours from UTC, negative west
    double longitude { 0 }; ///< negative west of Greenwich
    double latitude { 0 }; ///< negative south
    double elevation { 0 }; ///< metres
    double pressure { 0 }; ///< millibars
    double temperature { 0 }; ///< degrees Celsius
    double slope { 0 }; ///< surface tilt from horizontal
    double azm_rotation { 0 }; ///< surface azimuth rotation from south, negative east
    double atmos_refract { 0 }; ///< refraction at sunrise and sunset
    int function { 0 };

    // Intermediate values.
    double jd { 0 };
    double jc { 0 };
    double jde { 0 };
    double jce { 0 };
    double jme { 0 };
    double l { 0 };
    double b { 0 };
    double r { 0 };
    double theta { 0 };
    double beta { 0 };
    double x0 { 0 };
    double x1 { 0 };
    double x2 { 0 };
    double x3 { 0 };
    double x4 { 0 };
    double del_psi { 0 };
    double del_epsilon { 0 };
    double epsilon0 { 0 };
    double epsilon { 0 };
    double del_tau { 0 };
    double lamda { 0 };
    double nu0 { 0 };
    double nu { 0 };
    double alpha { 0 };
    double delta { 0 };
    double h { 0 };
    double xi { 0 };
    double del_alpha { 0 };
    double delta_topo { 0 };
    double alpha_topo { 0 };
    double h_topo { 0 };
    double e0 { 0 };
    double del_e { 0 };
    double e { 0 };
    double eot { 0 }; ///< minutes
    double srha { 0 };
    double ssha { 0 };
    double sta { 0 };

    // Outputs.
    double zenith { 0 };
    double azimuth_astro { 0 }; ///< westward from south
    double azimuth { 0 }; ///< eastward from north, 0 up to 360
    double incidence { 0 };
    double suntransit { 0 }; ///< local clock hours
    double sunrise { 0 };
    double sunset { 0 };
};

double rad2deg(double radians);
double deg2rad(double degrees);
int integer(double value);
double limit_degrees(double degrees);
double limit_degrees180(double degrees);
double limit_degrees180pm(double degrees);
double limit_zero2one(double value);
double limit_minutes(double minutes);
double dayfrac_to_local_hr(double dayfrac, double timezone);
double third_order_polynomial(double a, double b, double c, double d, double x);

double julian_day(int year, int month, int day, int hour, int minute, double second, double dut1, double tz);
double julian_century(double jd);
double julian_ephemeris_day(double jd, double delta_t);
double julian_ephemeris_century(double jde);
double julian_ephemeris_millennium(double jce);
double earth_heliocentric_longitude(double jme);
double earth_heliocentric_latitude(double jme);
double earth_radius_vector(double jme);
double geocentric_longitude(double l);
double geocentric_latitude(double b);
double mean_elongation_moon_sun(double jce);
double mean_anomaly_sun(double jce);
double mean_anomaly_moon(double jce);
double argument_latitude_moon(double jce);
double ascending_longitude_moon(double jce);
void nutation_longitude_and_obliquity(double jce, const double x[5], double* del_psi, double* del_epsilon);
double ecliptic_mean_obliquity(double jme);
double ecliptic_true_obliquity(double delta_epsilon, double epsilon0);
double aberration_correction(double r);
double apparent_sun_longitude(double theta, double delta_psi, double delta_tau);
double greenwich_mean_sidereal_time(double jd, double jc);
double greenwich_sidereal_time(double nu0, double delta_psi, double epsilon);
double geocentric_right_ascension(double lamda, double epsilon, double beta);
double geocentric_declination(double beta, double epsilon, double lamda);
double observer_hour_angle(double nu, double longitude, double alpha_deg);
double sun_equatorial_horizontal_parallax(double r);
void right_ascension_parallax_and_topocentric_dec(
    double latitude, double elevation, double xi, double h, double delta, double* delta_alpha, double* delta_prime);
double topocentric_right_ascension(double alpha_deg, double delta_alpha);
double topocentric_local_hour_angle(double h, double delta_alpha);
double topocentric_elevation_angle(double latitude, double delta_prime, double h_prime);
double atmospheric_refraction_correction(double pressure, double temperature, double atmos_refract, double e0);
double topocentric_elevation_angle_corrected(double e0, double delta_e);
double topocentric_zenith_angle(double e);
double topocentric_azimuth_angle_astro(double h_prime, double latitude, double delta_prime);
double topocentric_azimuth_angle(double azimuth_astro);
double surface_incidence_angle(double zenith, double azimuth_astro, double azm_rotation, double slope);
double sun_mean_longitude(double jme);
double eot(double m, double alpha, double del_psi, double epsilon);
double approx_sun_transit_time(double alpha_zero, double longitude, double nu);
double sun_hour_angle_at_rise_set(double latitude, double delta_zero, double h0_prime);

/// Fills the geocentric right ascension and declination (and everything before them) from the record's jd.
void calculate_geocentric_sun_right_ascension_and_declination(spa_data* spa);
/// Fills the equation of time and the rise, transit and set fields.
void calculate_eot_and_sun_rise_transit_set(spa_data* spa);

/// 0, or the code of the first rejected input: year 1, month 2, day 3, hour 4, minute 5, second 6, delta_t 7,
/// timezone 8, longitude 9, latitude 10, elevation 11, pressure 12, temperature 13, slope 14, azm_rotation 15,
/// atmos_refract 16, delta_ut1 17.
int validate_inputs(const spa_data* spa);
/// Validates, then computes the outputs the function code asks for. Returns 0 or the validation code; on a
/// rejection no field is written.
int spa_calculate(spa_data* spa);

}
