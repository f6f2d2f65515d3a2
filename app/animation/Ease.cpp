/*
 * Evaluates easing curves by kind, maps kinds to and from their family and curve, and samples a
 * curve into keyframe animations. interpolate gets its equation from equationOf, and
 * createAnimation calls interpolate at even time steps for each key path. EaseMappings builds its
 * tables on first use: eases() from the order of the enumerators, classificationMappings() by
 * inverting eases(). The small lookup functions below read those tables.
 */
#include "app/animation/Ease.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <cmath>

namespace orv {

namespace {

using Equation = double (*)(double, double, double, double);

// Leaving out a default case lets a compiler warn about a kind without an equation; a value
// outside the enumeration ends up as linear.
Equation equationOf(Ease ease)
{
    switch (ease) {
    case Ease::linear:
        return EaseFunctions::linear;
    case Ease::sineIn:
        return EaseFunctions::sineIn;
    case Ease::sineOut:
        return EaseFunctions::sineOut;
    case Ease::sineInOut:
        return EaseFunctions::sineInOut;
    case Ease::cubicIn:
        return EaseFunctions::cubicIn;
    case Ease::cubicOut:
        return EaseFunctions::cubicOut;
    case Ease::cubicInOut:
        return EaseFunctions::cubicInOut;
    case Ease::quadIn:
        return EaseFunctions::quadIn;
    case Ease::quadOut:
        return EaseFunctions::quadOut;
    case Ease::quadInOut:
        return EaseFunctions::quadInOut;
    case Ease::quartIn:
        return EaseFunctions::quartIn;
    case Ease::quartOut:
        return EaseFunctions::quartOut;
    case Ease::quartInOut:
        return EaseFunctions::quartInOut;
    case Ease::quintIn:
        return EaseFunctions::quintIn;
    case Ease::quintOut:
        return EaseFunctions::quintOut;
    case Ease::quintInOut:
        return EaseFunctions::quintInOut;
    case Ease::expoIn:
        return EaseFunctions::expoIn;
    case Ease::expoOut:
        return EaseFunctions::expoOut;
    case Ease::expoInOut:
        return EaseFunctions::expoInOut;
    case Ease::circIn:
        return EaseFunctions::circIn;
    case Ease::circOut:
        return EaseFunctions::circOut;
    case Ease::circInOut:
        return EaseFunctions::circInOut;
    case Ease::backIn:
        return EaseFunctions::backIn;
    case Ease::backOut:
        return EaseFunctions::backOut;
    case Ease::backInOut:
        return EaseFunctions::backInOut;
    case Ease::elasticIn:
        return EaseFunctions::elasticIn;
    case Ease::elasticOut:
        return EaseFunctions::elasticOut;
    case Ease::elasticInOut:
        return EaseFunctions::elasticInOut;
    case Ease::bounceIn:
        return EaseFunctions::bounceIn;
    case Ease::bounceOut:
        return EaseFunctions::bounceOut;
    case Ease::bounceInOut:
        return EaseFunctions::bounceInOut;
    }
    return EaseFunctions::linear;
}

}

double interpolate(Ease ease, double from, double to, double elapsed, double duration)
{
    // The equations take the start and the change, not the end: going from 30 to 10 passes 30 and
    // -20.
    return equationOf(ease)(from, to - from, elapsed, duration);
}

const std::map<Ease, EaseMapping>& EaseMappings::eases()
{
    static const std::map<Ease, EaseMapping> s_eases = [] {
        std::map<Ease, EaseMapping> table;
        table[Ease::linear] = { EaseClassification::linear, EaseCurve::none };
        // After linear, the kinds run family by family in the classification's order, each as in, out, in-out.
        int kind = static_cast<int>(Ease::sineIn);
        // The family k places after sine gets the three kinds from sineIn + 3k on, so the third
        // family's out curve is sineIn + 7. Adding or moving an enumerator in only one of the two
        // enumerations would pair later kinds with the wrong family.
        for (int family = static_cast<int>(EaseClassification::sine);
             family <= static_cast<int>(EaseClassification::bounce); ++family) {
            for (EaseCurve c : { EaseCurve::in, EaseCurve::out, EaseCurve::inOut })
                table[static_cast<Ease>(kind++)] = { static_cast<EaseClassification>(family), c };
        }
        return table;
    }();
    return s_eases;
}

const std::map<EaseClassification, std::map<EaseCurve, Ease>>& EaseMappings::classificationMappings()
{
    static const std::map<EaseClassification, std::map<EaseCurve, Ease>> s_mappings = [] {
        std::map<EaseClassification, std::map<EaseCurve, Ease>> table;
        // Linear is stored with the curve none, so its three curves are entered by hand; easeIn,
        // easeOut and easeInOut then accept the linear family too.
        table[EaseClassification::linear]
            = { { EaseCurve::in, Ease::linear }, { EaseCurve::out, Ease::linear }, { EaseCurve::inOut, Ease::linear } };
        for (const auto& [ease, mapping] : eases()) {
            if (mapping.classification != EaseClassification::linear)
                table[mapping.classification][mapping.curve] = ease;
        }
        return table;
    }();
    return s_mappings;
}

EaseClassification classification(Ease ease)
{
    // at() throws std::out_of_range for a value missing from the table, here and in the lookups
    // below.
    return EaseMappings::eases().at(ease).classification;
}
EaseCurve curve(Ease ease)
{
    return EaseMappings::eases().at(ease).curve;
}
Ease easeIn(EaseClassification family)
{
    return EaseMappings::classificationMappings().at(family).at(EaseCurve::in);
}
Ease easeOut(EaseClassification family)
{
    return EaseMappings::classificationMappings().at(family).at(EaseCurve::out);
}
Ease easeInOut(EaseClassification family)
{
    return EaseMappings::classificationMappings().at(family).at(EaseCurve::inOut);
}

void createAnimation(Ease ease, ui::View& view, const std::vector<std::string>& keyPaths, double duration,
    double startValue, double endValue, double steps)
{
    // The form !(x > 0) also refuses NaN, for which every ordering comparison is false. Infinite
    // steps would make the step 0 and the loop below endless.
    if (!(duration > 0) || !(steps > 0) || !std::isfinite(duration) || !std::isfinite(steps))
        return;
    double step = duration / steps;
    for (const auto& keyPath : keyPaths) {
        auto animation = ui::KeyframeAnimation::create(keyPath);
        for (int i = 0;; ++i) {
            // Multiplying by i keeps rounding errors from adding up, and the small margin saves a
            // last sample that lands just past the duration. Duration 2 with 4 steps gives five
            // samples at 0, 0.5, 1, 1.5 and 2, stored as key times 0, 0.25, 0.5, 0.75 and 1.
            double time = i * step;
            if (time > duration + 1e-9)
                break;
            animation->values.push_back(interpolate(ease, startValue, endValue, time, duration));
            animation->keyTimes.push_back(time / duration);
        }
        animation->setDuration(duration);
        // Both settings are needed to hold the last sampled value once the duration has passed.
        animation->setFillMode(ui::FillMode::forwards);
        animation->setRemovedOnCompletion(false);
        view.addAnimation(animation, keyPath);
    }
}

}
