#pragma once
// Scene: a root node and the scene's clock.

#include "platform/scene/Node.h"

#include <memory>

namespace scene {

/// A reference type made by create(). Its time starts at 0 and moves only through advance(), so drawing is
/// repeatable. Main thread only.
class Scene {
public:
    static std::shared_ptr<Scene> create();

    const std::shared_ptr<Node>& rootNode() const { return m_root; }
    /// Replaces the root (used when reading an archived scene).
    void setRootNode(std::shared_ptr<Node>);
    double time() const { return m_time; }
    /// Moves the clock on and runs every node's actions and animations to the new time.
    void advance(double seconds);
    /// Some node has animations or actions running.
    bool isMoving() const;

protected:
    Scene();

private:
    std::shared_ptr<Node> m_root;
    double m_time { 0 };
};

}
