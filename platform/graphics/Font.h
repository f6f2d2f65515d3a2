#pragma once
// A font by the platform's names, mapped to a free face installed from Debian font packages.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

/// A value type. The face that draws it is chosen by family and weight through fontconfig:
/// the Avenir names draw in Noto Sans, the Courier New names in Liberation Mono (metric-compatible), the system
/// font in Liberation Sans. Thread-safe.
class Font {
public:
    /// A font by its PostScript name; none for a name the program does not know.
    static std::optional<Font> named(std::string_view name, double pointSize);
    static Font systemFont(double pointSize, FontWeight = FontWeight::regular);
    static Font boldSystemFont(double pointSize) { return systemFont(pointSize, FontWeight::bold); }
    static Font italicSystemFont(double pointSize);
    static Font monospacedSystemFont(double pointSize, FontWeight = FontWeight::regular);

    const std::string& name() const { return m_name; }
    /// The installed family that draws this font.
    const std::string& family() const { return m_family; }
    FontWeight weight() const { return m_weight; }
    bool isItalic() const { return m_italic; }
    double pointSize() const { return m_pointSize; }
    Font withSize(double pointSize) const;

    /// Metrics of the drawing face, in points.
    double ascender() const;
    double descender() const; // Negative, below the baseline.
    double lineHeight() const;

    bool operator==(const Font&) const = default;

private:
    Font(std::string name, std::string family, FontWeight, bool italic, double pointSize);

    std::string m_name;
    std::string m_family;
    FontWeight m_weight;
    bool m_italic;
    double m_pointSize;
};

std::ostream& operator<<(std::ostream&, const Font&);

/// An installed font family and the names of its faces ("Regular", "Bold", ...).
struct FontFamily {
    std::string name;
    std::vector<std::string> faceNames;

    bool operator==(const FontFamily&) const = default;
};

/// Starts reading the installed fonts on a thread of their own, so that the first text laid out waits less for
/// them; returns at once.
void prepareFonts();

/// Every font family installed on this machine, in ascending order of name.
std::vector<FontFamily> installedFontFamilies();

}
