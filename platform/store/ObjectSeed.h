#pragma once
// ObjectSeed: what a context hands to the constructor of each object it makes.

#include <memory>

namespace store {

class Context;
class EntityDescription;
class Model;
class Object;

/// Only a context can make one, so objects come into being only through their context.
class ObjectSeed {
private:
    friend class Context;
    ObjectSeed(std::shared_ptr<const Model> model, const EntityDescription* entity, std::weak_ptr<Context> context)
        : model(std::move(model))
        , entity(entity)
        , context(std::move(context))
    {
    }
    std::shared_ptr<const Model> model;
    const EntityDescription* entity;
    std::weak_ptr<Context> context;
    friend class Object;
};

}
