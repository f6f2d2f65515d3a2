// The navigation stack: levels pushed by destination modifiers, the bar over them and going back.

#include "platform/decl/NavigationStack.h"

#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ObservableObject.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace decl {

namespace {

/// What the views of one level tell the bar.
class NavigationLevel : public ObservableObject {
public:
    // The constructor is protected, so std::make_shared could not call it; the object is made with
    // new inside the class instead.
    static std::shared_ptr<NavigationLevel> create() { return std::shared_ptr<NavigationLevel>(new NavigationLevel()); }
    Published<std::string> title { *this, "" };
    Published<bool> barHidden { *this, false };
    Published<bool> backButtonHidden { *this, false };

protected:
    NavigationLevel() = default;
};

// Shared by the model and the destination modifier that pushed it. Entries are compared by
// pointer, and the modifier rewrites the two callables in place while the entry stays pushed.
struct NavigationEntry {
    int id;
    std::function<AnyView()> destination;
    Binding<bool> isPresented;
};

/// The pushed entries of one stack, and the stack's element that shows them.
struct NavigationModel {
    // Ordered bottom to top. The root view has no entry here.
    std::vector<std::shared_ptr<NavigationEntry>> entries;
    // One longer than entries once settled: levels[0] belongs to the root and levels[i + 1] to
    // entries[i].
    std::vector<std::shared_ptr<NavigationLevel>> levels { NavigationLevel::create() };
    // Weak because the element's storage owns this model; a strong pointer back would keep both
    // alive forever.
    std::weak_ptr<Element> stack;
    // Only counts up, so an entry pushed after a pop never shares an id with the one that just
    // left.
    int nextId { 1 };

    /// The level of the top entry. A destination pushed while the stack is being built has no level yet until
    /// the next pass: it gets one here, so the bar can read it at once.
    std::shared_ptr<NavigationLevel> topLevel()
    {
        // Only grows the list: two entries and one level give three levels, and levels[2] is
        // returned. Trimming is left to the stack's update.
        while (levels.size() < entries.size() + 1)
            levels.push_back(NavigationLevel::create());
        return levels[entries.size()];
    }
    void changed()
    {
        // Does nothing once the stack's element is gone, so a late push or pop still edits the
        // lists without touching a dead element.
        if (auto element = stack.lock())
            withAnimation(Animation::easeInOut(0.35), [&] { element->setNeedsUpdate(); });
    }
    std::shared_ptr<NavigationEntry> push(std::function<AnyView()> destination, Binding<bool> isPresented)
    {
        auto entry
            = std::make_shared<NavigationEntry>(NavigationEntry { nextId++, std::move(destination), isPresented });
        entries.push_back(entry);
        changed();
        return entry;
    }
    /// Takes the entry and every one above it off; their bindings go false.
    void pop(const std::shared_ptr<NavigationEntry>& entry)
    {
        // An entry that was already taken off is not found, which makes a second pop of it
        // harmless.
        auto it = std::find(entries.begin(), entries.end(), entry);
        if (it == entries.end())
            return;
        // With A, B, C pushed, popping B removes B and C and leaves A. The removed entries are
        // copied out and erased before any binding is written, because a setter may run code that
        // comes back into this model.
        std::vector<std::shared_ptr<NavigationEntry>> removed(it, entries.end());
        entries.erase(it, entries.end());
        for (auto& gone : removed) {
            // Skips bindings that are already false, as when the pop was itself caused by the
            // binding turning false.
            if (gone->isPresented.get())
                gone->isPresented.set(false);
        }
        changed();
    }
};

// The default is null, which is how a destination modifier outside any stack knows to push
// nothing.
struct NavigationModelKey {
    using Value = std::shared_ptr<NavigationModel>;
    static Value defaultValue() { return nullptr; }
};

struct NavigationLevelKey {
    using Value = std::shared_ptr<NavigationLevel>;
    static Value defaultValue() { return nullptr; }
};

struct NavigationBar {
    std::shared_ptr<NavigationModel> model;
    AnyView body(Context& context) const
    {
        auto level = model->topLevel();
        context.observe(level);
        // The root never gets a back button, whatever its flag says, since there is nothing to
        // pop.
        bool back = !model->entries.empty() && !*level->backButtonHidden;
        // A local copy lets the button's action hold the model itself rather than a pointer to
        // this short-lived bar value.
        auto model = this->model;
        AnyView backButton = back
            ? AnyView(Button(Text("\u2039 Back").padding(edgesHorizontal, 8).frame(std::nullopt, navigationBarHeight),
                [model] {
                    // Checked again at press time, since the entries may have changed after the
                    // button was built.
                    if (!model->entries.empty())
                        model->pop(model->entries.back());
                }))
            : EmptyView();
        // The title is an overlay rather than a member of the row, so the back button's width
        // takes no space from it.
        return HStack(VerticalAlignment::center, 0, { backButton, Spacer() })
            .frame({ .maxWidth = infinity, .minHeight = navigationBarHeight, .maxHeight = navigationBarHeight })
            .overlay(Text(*level->title).font(gfx::Font::systemFont(17, gfx::FontWeight::semibold)).lineLimit(1))
            .background(ColorView(gfx::Color::rgba(0.97, 0.97, 0.97)).ignoresSafeArea(edgeTop | edgesHorizontal));
    }
};

struct StackStorage {
    std::shared_ptr<NavigationModel> model;
};

class NavigationStackNode : public ViewNode {
public:
    explicit NavigationStackNode(AnyView root)
        : m_root(std::move(root))
    {
    }
    void update(Element& element) const override
    {
        // The node is const during updates, so what must last between them lives in the element.
        // The model is created on the first update only.
        auto& storage = element.storage<StackStorage>();
        if (!storage.model) {
            storage.model = std::make_shared<NavigationModel>();
            storage.model->stack = element.weak_from_this();
        }
        auto model = storage.model;
        // Grow first, then cut. After the loop the resize can only shrink, so it never appends
        // null levels; going from two entries to one drops the third level.
        while (model->levels.size() < model->entries.size() + 1)
            model->levels.push_back(NavigationLevel::create());
        model->levels.resize(model->entries.size() + 1);

        std::vector<AnyView> children;
        // Runs one step past the entries because index 0 is the root: two entries give i = 0, 1,
        // 2, with entries[i - 1] for the pushed ones.
        for (size_t i = 0; i <= model->entries.size(); ++i) {
            auto level = model->levels[i];
            std::shared_ptr<NavigationEntry> entry = i == 0 ? nullptr : model->entries[i - 1];
            AnyView content = entry ? entry->destination() : m_root;
            auto transform = [model, level, entry](EnvironmentValues& environment) {
                environment.set<NavigationModelKey>(model);
                environment.set<NavigationLevelKey>(level);
                if (entry) {
                    // Weak, so a dismiss action kept after its entry is released does nothing.
                    std::weak_ptr<NavigationEntry> weak = entry;
                    environment.set<DismissKey>(DismissAction { [model, weak] {
                        if (auto e = weak.lock())
                            model->pop(e);
                    } });
                }
            };
            content = content.transformEnvironment(transform);
            // A pushed level fills the stack over an opaque background, because the levels below
            // it remain children. Its id comes from the entry, not from its position.
            if (entry)
                content = content.frame({ .maxWidth = infinity, .maxHeight = infinity })
                              .background(ColorView(gfx::Color::white()).ignoresSafeArea())
                              .transition(Transition::moved(edgeTrailing))
                              .id(ViewId(entry->id));
            else
                content = content.id(ViewId("root"));
            children.push_back(content);
        }
        // The bar must stay last and the root first: measuring uses the front child and placing
        // uses the back one.
        children.push_back(AnyView(NavigationBar { model }).id(ViewId("bar")));
        element.setChildren(children, element.environment(), Element::Groups::keep);
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        // A finite proposed side is taken as it is; a missing or infinite one falls back to the
        // root's. A width of 300 with no height gives 300 by the root's height.
        gfx::Size root = element.children().front()->sizeThatFits(proposal);
        return { proposal.width && std::isfinite(*proposal.width) ? *proposal.width : root.width,
            proposal.height && std::isfinite(*proposal.height) ? *proposal.height : root.height };
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        auto model = element.storage<StackStorage>().model;
        const auto& children = element.children();
        auto& bar = *children.back();
        bool barShown = !*model->topLevel()->barHidden;
        double top = barShown ? navigationBarHeight : 0;
        // A hidden bar stays in the child list and is still placed, so the child order does not
        // depend on the flag.
        bar.uiView()->setHidden(!barShown);
        bar.place(gfx::Rect(0, 0, size.width, navigationBarHeight));
        // Stops before the bar. Every level is placed below the same top edge, which follows the
        // top level's flag even for covered levels.
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            auto& level = *children[i];
            // The height is clamped at zero for a stack shorter than its bar.
            gfx::Rect box(0, top, size.width, std::max(0.0, size.height - top));
            gfx::Size levelSize = level.sizeThatFits(ProposedSize::of(box.size));
            // Centring is worked out inside the box, then moved down by top. A 100 by 100 level in
            // a 300 by 500 box lands at (100, 200 + top).
            level.place(gfx::Rect(Alignment::center.place(levelSize, box.size), levelSize).offsetBy(0, top));
        }
    }

private:
    AnyView m_root;
};

// The modifiers a level's views use.

struct DestinationStorage {
    // Null while this modifier has nothing pushed.
    std::shared_ptr<NavigationEntry> entry;
    std::weak_ptr<NavigationModel> model;
};

// Brings the model in line with the binding on each update: pushes when it is true and no entry is
// held, pops when it is false and one is.
class DestinationNode : public ModifierNode {
public:
    DestinationNode(AnyView content, Binding<bool> isPresented, std::function<AnyView()> destination)
        : ModifierNode(std::move(content))
        , m_isPresented(std::move(isPresented))
        , m_destination(std::move(destination))
    {
    }
    void update(Element& element) const override
    {
        // Runs before the model check, so the content is updated even outside a stack.
        ModifierNode::update(element);
        auto model = element.environment().get<NavigationModelKey>();
        if (!model)
            return;
        auto& storage = element.storage<DestinationStorage>();
        // Remembered for didDisappear, which may run after the stack's model has gone.
        storage.model = model;
        bool wanted = m_isPresented.get();
        // The entry can leave without this node's doing, also through a dismiss action or the pop
        // of a level below. The stale pointer must be cleared before the test that follows, or a
        // binding set to true again would push nothing.
        if (storage.entry
            && std::find(model->entries.begin(), model->entries.end(), storage.entry) == model->entries.end())
            storage.entry.reset(); // Popped by the back button.
        if (wanted && !storage.entry) {
            storage.entry = model->push(m_destination, m_isPresented);
        } else if (storage.entry) {
            // Refreshes the callables so the stack's next update builds the destination from
            // current captures.
            storage.entry->destination = m_destination;
            storage.entry->isPresented = m_isPresented;
            // The exchange empties the storage before pop runs, so code reached from a binding's
            // setter sees no entry here.
            if (!wanted)
                model->pop(std::exchange(storage.entry, nullptr));
        }
    }
    void didDisappear(Element& element) const override
    {
        // When the view carrying the modifier goes away, its destination and everything above it
        // go too, and their true bindings are set to false.
        auto& storage = element.storage<DestinationStorage>();
        if (auto model = storage.model.lock(); model && storage.entry)
            model->pop(std::exchange(storage.entry, nullptr));
    }

private:
    Binding<bool> m_isPresented;
    std::function<AnyView()> m_destination;
};

template <class Write> class LevelNode : public ModifierNode {
public:
    LevelNode(AnyView content, Write write)
        : ModifierNode(std::move(content))
        , m_write(std::move(write))
    {
    }
    void update(Element& element) const override
    {
        // The write comes before the base update, so the level already holds this value when that
        // runs. Outside a stack the level is null and the write is skipped.
        if (auto level = element.environment().get<NavigationLevelKey>())
            m_write(*level);
        ModifierNode::update(element);
    }

private:
    Write m_write;
};

// Exists to deduce the type of the lambda, which callers could not spell out as LevelNode's
// argument.
template <class Write> AnyView levelModifier(const AnyView& content, Write write)
{
    return AnyView(std::make_shared<LevelNode<Write>>(content, std::move(write)));
}

}

NavigationStack::NavigationStack(AnyView root)
    : AnyView(std::make_shared<NavigationStackNode>(std::move(root)))
{
}

AnyView AnyView::navigationDestination(Binding<bool> isPresented, std::function<AnyView()> destination) const
{
    // The destination is only stored here; the stack calls it on each of its updates while the
    // entry is pushed.
    return AnyView(std::make_shared<DestinationNode>(*this, std::move(isPresented), std::move(destination)));
}

AnyView AnyView::navigationTitle(std::string title) const
{
    // Captured by value, because the lambda runs on later updates, long after this call has
    // returned.
    return levelModifier(*this, [title](NavigationLevel& level) { level.title = title; });
}

AnyView AnyView::navigationBarHidden(bool hidden) const
{
    // Passing false is written as well, so it shows the bar again after an earlier true.
    return levelModifier(*this, [hidden](NavigationLevel& level) { level.barHidden = hidden; });
}

AnyView AnyView::navigationBarBackButtonHidden(bool hidden) const
{
    // Affects only the button; the bar and its title stay, and the level can still be popped by
    // its binding or dismiss action.
    return levelModifier(*this, [hidden](NavigationLevel& level) { level.backButtonHidden = hidden; });
}

}
