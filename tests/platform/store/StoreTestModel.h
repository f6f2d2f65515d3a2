#pragma once
// A small model of makers, lenses and tags that the store's tests share.

#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"

#include <filesystem>
#include <memory>
#include <string>

namespace test {

/// A lens class with working state of its own that is not stored.
class TestLens : public store::Object {
public:
    using Object::Object;
    int selectionIndex { 0 };
};

inline store::Model makeLensModel()
{
    using store::AttributeType;
    store::Model model("TestLenses");
    model.addEntity("Maker")
        .addAttribute("name", AttributeType::text, store::Optionality::required, "")
        .addAttribute("order", AttributeType::integer64, store::Optionality::required, 0);
    model.addEntity("Lens")
        .addAttribute("uuid", AttributeType::text)
        .addAttribute("series", AttributeType::text, store::Optionality::required, "")
        .addAttribute("mm", AttributeType::float32, store::Optionality::required, 0.0)
        .addAttribute("squeeze", AttributeType::double64, store::Optionality::required, 1.0)
        .addAttribute("checked", AttributeType::boolean, store::Optionality::required, false)
        .addAttribute("made", AttributeType::date)
        .addAttribute("blob", AttributeType::binary)
        .setObjectClass<TestLens>();
    // A tag has a name as a maker has, so an identity named as each kind has a field of both.
    model.addEntity("Tag").addAttribute("label", AttributeType::text).addAttribute("name", AttributeType::text);
    model.relate("Lens", "maker", store::RelationshipKind::toOne, "Maker", "lenses", store::RelationshipKind::toMany,
        store::DeleteRule::nullify, store::DeleteRule::cascade);
    model.relate("Lens", "tags", store::RelationshipKind::toMany, "Tag", "lenses", store::RelationshipKind::toMany);
    return model;
}

inline std::shared_ptr<store::Container> openLensStore(
    const std::filesystem::path& path, store::ContainerOptions options = {})
{
    auto container = store::Container::open(makeLensModel(), path, options);
    return container.isError() ? nullptr : container.value();
}

inline std::shared_ptr<store::Object> addLens(
    store::Context& context, const std::string& series, double mm, bool checked = false)
{
    auto lens = context.insertObject("Lens").value();
    lens->setValue("series", series);
    lens->setValue("mm", mm);
    lens->setValue("checked", checked);
    return lens;
}

}
