/*
 * Holds a root node that setRootNode() never replaces with null, and a clock that only moves
 * forward.
 */
#include "platform/scene/Scene.h"

namespace scene {

std::shared_ptr<Scene> Scene::create()
{
    return std::shared_ptr<Scene>(new Scene());
}

Scene::Scene()
    : m_root(Node::create())
{
}

void Scene::setRootNode(std::shared_ptr<Node> root)
{
    if (root)
        m_root = std::move(root);
}

bool Scene::isMoving() const
{
    bool moving = false;
    m_root->enumerate([&](Node& node) { moving = moving || node.isMoving(); });
    return moving;
}

void Scene::advance(double seconds)
{
    // The negated test turns away NaN as well as zero and negative steps.
    if (!(seconds > 0))
        return;
    double previous = m_time;
    m_time += seconds;
    m_root->enumerate([&](Node& node) { node.advance(previous, m_time); });
}

}
