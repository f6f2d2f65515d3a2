#pragma once
// Ease: the 31 easing kinds over the classic equations, with their families and curves.

#include "app/animation/EaseFunctions.h"

#include <map>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace orv {

enum class Ease {
    linear,
    sineIn,
    sineOut,
    sineInOut,
    cubicIn,
    cubicOut,
    cubicInOut,
    quadIn,
    quadOut,
    quadInOut,
    quartIn,
    quartOut,
    quartInOut,
    quintIn,
    quintOut,
    quintInOut,
    expoIn,
    expoOut,
    expoInOut,
    circIn,
    circOut,
    circInOut,
    backIn,
    backOut,
    backInOut,
    elasticIn,
    elasticOut,
    elasticInOut,
    bounceIn,
    bounceOut,
    bounceInOut,
};

enum class EaseClassification {
    linear,
    sine,
    cubic,
    quad,
    quart,
    quint,
    expo,
    circ,
    back,
    elastic,
    bounce,
};

struct EaseMapping {
    EaseClassification classification;
    EaseCurve curve;
    bool operator==(const EaseMapping&) const = default;
};

/// The value of the kind's equation at `elapsed` of `duration`, from `from` towards `to`.
double interpolate(Ease, double from, double to, double elapsed, double duration);
EaseClassification classification(Ease);
EaseCurve curve(Ease);

/// The kind of a family with a curve; the linear family answers `linear` for every curve.
Ease easeIn(EaseClassification);
Ease easeOut(EaseClassification);
Ease easeInOut(EaseClassification);

/// Adds to the view, for each key path, a key-frame animation sampling the kind's equation from `startValue` to
/// `endValue` at `steps` even steps over `duration` seconds, held at its end; it replaces an animation under the
/// same key. Key times are fractions of the duration. A duration or step count of zero or less adds nothing.
void createAnimation(Ease, ui::View&, const std::vector<std::string>& keyPaths, double duration, double startValue,
    double endValue, double steps);

/// The two lookup tables, built once on first use.
class EaseMappings {
public:
    static const std::map<Ease, EaseMapping>& eases();
    static const std::map<EaseClassification, std::map<EaseCurve, Ease>>& classificationMappings();

private:
    EaseMappings() = delete;
};

}
