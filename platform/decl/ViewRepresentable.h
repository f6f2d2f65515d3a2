#pragma once
// ViewRepresentable: a code-built ui view made and updated inside a declarative body.

#include "platform/decl/AnyView.h"
#include "platform/decl/Environment.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace ui {
class View;
}

namespace decl {

/// `make` runs once, when the description is first mounted at its place; `update` runs then and on every update
/// after, with the environment. The view takes its intrinsic content size on an axis where it has one, else the
/// proposal (its current size when proposed nothing). Representables of one `kind` tag keep their view at one
/// place. Main thread only.
class ViewRepresentable : public AnyView {
public:
    using Make = std::function<std::shared_ptr<ui::View>()>;
    using Update = std::function<void(ui::View&, const EnvironmentValues&)>;
    ViewRepresentable(Make make, Update update = {}, std::type_index kind = typeid(ViewRepresentable));

    /// The same with the view's own type, which also serves as the kind.
    template <class V>
    static ViewRepresentable of(
        std::function<std::shared_ptr<V>()> make, std::function<void(V&, const EnvironmentValues&)> update = {})
    {
        return ViewRepresentable([make] { return std::shared_ptr<ui::View>(make()); },
            update ? Update([update](ui::View& view, const EnvironmentValues& environment) {
                update(static_cast<V&>(view), environment);
            })
                   : Update(),
            typeid(V));
    }
};

}
