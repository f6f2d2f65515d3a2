// Preferences and named coordinate spaces.

#include "platform/decl/Preferences.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/ViewNode.h"

#include "platform/core/RunLoop.h"

namespace decl {

namespace {

// Carries typed values up the element tree during layout and lets a subtree be tagged with a name.
// One modifier node holds a value under a key; another, after placing its children, walks the
// elements below it, folds the values of its key and posts its action to the run loop if the
// result differs from the last one. Values travel as pointers to const void, so the key's type
// index alone says which values belong together.
class PreferenceNode : public ModifierNode {
public:
    PreferenceNode(AnyView content, std::type_index key, std::shared_ptr<const void> value)
        : ModifierNode(std::move(content))
        , m_key(key)
        , m_value(std::move(value))
    {
    }
    std::type_index key() const { return m_key; }
    const std::shared_ptr<const void>& value() const { return m_value; }

private:
    std::type_index m_key;
    std::shared_ptr<const void> m_value;
};

/// Folds the values of the key set in the subtree below the element, in tree order.
void collect(Element& element, const PreferenceType& type, std::shared_ptr<const void>& folded)
{
    for (auto& child : element.children()) {
        // A node's own value is folded before those of its descendants, and a match does not stop
        // the descent. With a default of 0, a summing reduce, an outer 3 and an inner 4, the fold
        // goes 0, 3, 7.
        if (auto* node = dynamic_cast<const PreferenceNode*>(&child->node()); node && node->key() == type.key)
            folded = type.reduce(folded, node->value());
        collect(*child, type, folded);
    }
}

struct ObserverStorage {
    // The folded value last reported; null until the first layout pass. It sits with the element
    // because the node's methods are const.
    std::shared_ptr<const void> last;
};

class PreferenceObserverNode : public ModifierNode {
public:
    PreferenceObserverNode(AnyView content, PreferenceType type, std::function<void(const void*)> action)
        : ModifierNode(std::move(content))
        , m_type(std::move(type))
        , m_action(std::move(action))
    {
    }
    bool readsSubtreeInLayout() const override { return true; }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        // Children are placed first because placing can build content, as geometry readers do, and
        // the values set there must exist before the fold.
        ModifierNode::placeChildren(element, size);
        auto folded = m_type.defaultValue();
        collect(element, m_type, folded);
        auto& storage = element.storage<ObserverStorage>();
        // With nothing reported yet the comparison is skipped, so the first pass reports even a
        // fold equal to the default.
        if (storage.last && m_type.equal(storage.last.get(), folded.get()))
            return;
        storage.last = folded;
        auto action = m_action;
        // Posted so that the action runs outside the layout pass. The captures are copies, which
        // keep the action and the value alive should the node be replaced before then.
        pf::RunLoop::main().post([action, folded] { action(folded.get()); });
    }

private:
    PreferenceType m_type;
    std::function<void(const void*)> m_action;
};

class CoordinateSpaceNode : public ModifierNode {
public:
    CoordinateSpaceNode(AnyView content, std::string name)
        : ModifierNode(std::move(content))
        , m_name(std::move(name))
    {
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

}

// Only the key is taken from the type here; the default, reduce and equality used are those the
// observer was given.
AnyView preferenceErased(const AnyView& view, const PreferenceType& type, std::shared_ptr<const void> value)
{
    return AnyView(std::make_shared<PreferenceNode>(view, type.key, std::move(value)));
}

AnyView onPreferenceChangeErased(const AnyView& view, PreferenceType type, std::function<void(const void*)> action)
{
    return AnyView(std::make_shared<PreferenceObserverNode>(view, std::move(type), std::move(action)));
}

AnyView AnyView::coordinateSpace(std::string name) const
{
    return AnyView(std::make_shared<CoordinateSpaceNode>(*this, std::move(name)));
}

bool namesCoordinateSpace(const ViewNode& node, const std::string& name)
{
    auto* space = dynamic_cast<const CoordinateSpaceNode*>(&node);
    return space && space->name() == name;
}

}
