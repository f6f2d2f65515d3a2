#pragma once
// The texts a view tree shows (labels, button titles, fields), for tests that check a screen says what it should.
// Header-only: the tests that include it link the ui layer.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// A label's text, a button's title or a text field's or view's text; empty for other views.
inline std::string shownText(const ui::View& view)
{
    if (auto label = dynamic_cast<const ui::Label*>(&view))
        return label->text();
    if (auto button = dynamic_cast<const ui::Button*>(&view))
        return button->currentTitle().value_or("");
    if (auto field = dynamic_cast<const ui::TextField*>(&view))
        return field->text();
    if (auto textView = dynamic_cast<const ui::TextView*>(&view))
        return textView->text();
    return {};
}

/// Every non-empty text of the views not hidden under `view`, in drawing order.
inline std::vector<std::string> shownTexts(const ui::View& view)
{
    std::vector<std::string> texts;
    if (view.isHidden() || view.alpha() < 0.01)
        return texts;
    if (auto text = shownText(view); !text.empty())
        texts.push_back(text);
    for (const auto& child : view.subviews()) {
        auto more = shownTexts(*child);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    return texts;
}

/// Whether a view not hidden under `view` shows exactly `text`.
inline bool showsText(const ui::View& view, std::string_view text)
{
    auto texts = shownTexts(view);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}
