#pragma once
// The program's six text faces by point size; the graphics layer maps each face name to a real font.

#include <string>

namespace shell {

/// A face name and a size in points, as a label or a PDF writer asks the graphics layer for it.
struct TextFace {
    std::string name;
    double pointSize = 0;

    bool operator==(const TextFace&) const = default;
};

// The same names in every edition, also while the other app's look is on.
inline constexpr const char* fontName = "Avenir-Book";
inline constexpr const char* fontNameBold = "Avenir-Heavy";
inline constexpr const char* courierFontName = "CourierNewPSMT";
inline constexpr const char* courierFontNameBold = "CourierNewPS-BoldMT";
inline constexpr const char* helpFontName = "Optima-Regular";
inline constexpr const char* helpFontNameBold = "Optima-Bold";

TextFace defaultFont(double pointSize);
TextFace defaultFontBold(double pointSize);
TextFace courier(double pointSize);
TextFace courierBold(double pointSize);
TextFace helpFont(double pointSize);
TextFace helpFontBold(double pointSize);

}
