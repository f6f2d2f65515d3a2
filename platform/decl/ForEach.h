#pragma once
// ForEach and Group: several views standing in one view's place among a stack's children.

#include "platform/decl/AnyView.h"

#include <functional>
#include <vector>

namespace decl {

/// Its children join the enclosing stack as if written there; alone, they lie on top of each other. Main thread only.
class Group : public AnyView {
public:
    explicit Group(std::vector<AnyView> children);
};

/// The views a list of children stands for, groups and ForEach expanded in order, each keeping its id: for
/// containers that treat every child on its own (a row with separators between its children, say).
std::vector<AnyView> flattened(const std::vector<AnyView>&);

/// One view for each element of the data, identified by `id(element)`: an element keeps its view (and its state)
/// while its id stays, wherever it moves in the data.
template <class Data, class IdOf, class Content> AnyView ForEach(const Data& data, IdOf id, Content content)
{
    std::vector<AnyView> children;
    for (const auto& element : data)
        children.push_back(AnyView(content(element)).id(ViewId(id(element))));
    return Group(std::move(children));
}

/// One view for each number of the range, identified by the number.
template <class Content> AnyView ForEach(int first, int end, Content content)
{
    std::vector<AnyView> children;
    for (int i = first; i < end; ++i)
        children.push_back(AnyView(content(i)).id(ViewId(i)));
    return Group(std::move(children));
}

}
