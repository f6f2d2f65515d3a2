#pragma once
// Preferences: values views hand up to an ancestor that observes them, and the named spaces frames are taken in.

#include "platform/decl/AnyView.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace decl {

class ViewNode;

/// A key names one preference: `struct MyKey { using Value = ...; static Value defaultValue();
/// static void reduce(Value& value, Value next); };`. `preference<Key>(value)` hands a value up;
/// `onPreferenceChange<Key>(action)` runs `action` with the values of the views inside folded by `reduce` in tree
/// order, after each layout pass in which the folded value changed (and after the first), in the next turn of the
/// run loop. Values set inside geometry readers count, as they are made during layout.

/// Whether the node is a coordinate space of that name.
bool namesCoordinateSpace(const ViewNode&, const std::string& name);

// The type-erased forms the templates use.
struct PreferenceType {
    std::type_index key;
    std::function<std::shared_ptr<const void>()> defaultValue;
    std::function<std::shared_ptr<const void>(const std::shared_ptr<const void>&, const std::shared_ptr<const void>&)>
        reduce;
    std::function<bool(const void*, const void*)> equal;
};
AnyView preferenceErased(const AnyView&, const PreferenceType&, std::shared_ptr<const void> value);
AnyView onPreferenceChangeErased(const AnyView&, PreferenceType, std::function<void(const void*)> action);

template <class Key> PreferenceType preferenceType()
{
    using Value = typename Key::Value;
    return PreferenceType { std::type_index(typeid(Key)),
        [] { return std::static_pointer_cast<const void>(std::make_shared<const Value>(Key::defaultValue())); },
        [](const std::shared_ptr<const void>& a, const std::shared_ptr<const void>& b) {
            Value folded = *static_cast<const Value*>(a.get());
            Key::reduce(folded, *static_cast<const Value*>(b.get()));
            return std::static_pointer_cast<const void>(std::make_shared<const Value>(std::move(folded)));
        },
        [](const void* a, const void* b) { return *static_cast<const Value*>(a) == *static_cast<const Value*>(b); } };
}

template <class Key> AnyView AnyView::preference(typename Key::Value value) const
{
    return preferenceErased(
        *this, preferenceType<Key>(), std::make_shared<const typename Key::Value>(std::move(value)));
}

template <class Key> AnyView AnyView::onPreferenceChange(std::function<void(const typename Key::Value&)> action) const
{
    using Value = typename Key::Value;
    return onPreferenceChangeErased(
        *this, preferenceType<Key>(), [action](const void* value) { action(*static_cast<const Value*>(value)); });
}

}
