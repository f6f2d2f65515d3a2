// AsyncImage: the background read of a picture file and the phases it goes through.

#include "platform/decl/AsyncImage.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/State.h"
#include "platform/decl/ViewNode.h"

#include "platform/core/DispatchQueue.h"

namespace decl {

namespace {

// Kept with the element, so it outlasts the nodes that successive updates bring. `requested` is
// the path `phase` belongs to, and is empty before the first update.
struct LoadStorage {
    std::optional<std::filesystem::path> requested;
    AsyncImagePhase phase;
};

class AsyncImageNode : public ViewNode {
public:
    AsyncImageNode(std::filesystem::path path, std::function<AnyView(const AsyncImagePhase&)> content, double scale,
        std::shared_ptr<pf::DispatchQueue> queue)
        : m_path(std::move(path))
        , m_content(std::move(content))
        , m_scale(scale)
        , m_queue(std::move(queue))
    {
    }
    void update(Element& element) const override
    {
        auto& storage = element.storage<LoadStorage>();
        // An update with an unchanged path keeps the phase and starts no read. `requested` is set
        // before the read begins, because the result is matched against it on return.
        if (storage.requested != m_path) {
            storage.requested = m_path;
            storage.phase = {};
            start(element);
        }
        element.setChild(m_content ? m_content(storage.phase) : EmptyView(), element.environment());
    }

private:
    void start(Element& element) const
    {
        std::weak_ptr<Element> weak = element.weak_from_this();
        auto path = m_path;
        double scale = m_scale;
        pf::DispatchQueue& queue = m_queue ? *m_queue : pf::DispatchQueue::global();
        // The work holds copies and a weak reference, since node and element may both be gone
        // before the read ends. Elements are for the main thread, so this part leaves them alone.
        queue.async([weak, path, scale] {
            auto read = gfx::Image::readFile(path, scale);
            AsyncImagePhase phase;
            if (read.isError()) {
                phase.kind = AsyncImagePhase::Kind::failure;
                phase.error = read.error();
            } else {
                phase.kind = AsyncImagePhase::Kind::success;
                phase.image = read.value();
            }
            pf::DispatchQueue::main().async([weak, path, phase] {
                auto element = weak.lock();
                if (!element)
                    return;
                auto& storage = element->storage<LoadStorage>();
                // If the path goes from A to B while A is being read, A's result finds B here and
                // is dropped.
                if (storage.requested != path)
                    return; // The view moved on to another file.
                storage.phase = phase;
                // The update this asks for finds the same path, so it skips the read and builds
                // the content from the new phase.
                element->setNeedsUpdate();
            });
        });
    }

    std::filesystem::path m_path;
    std::function<AnyView(const AsyncImagePhase&)> m_content;
    double m_scale;
    std::shared_ptr<pf::DispatchQueue> m_queue;
};

}

AsyncImage::AsyncImage(std::filesystem::path path, std::function<AnyView(const AsyncImagePhase&)> content, double scale,
    std::shared_ptr<pf::DispatchQueue> queue)
    : AnyView(std::make_shared<AsyncImageNode>(std::move(path), std::move(content), scale, std::move(queue)))
{
}

}
