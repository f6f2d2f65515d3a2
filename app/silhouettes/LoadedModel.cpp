#include "app/silhouettes/LoadedModel.h"

#include "app/animation/EaseFunctions.h"
#include "app/foundation/ColorConversions.h"
#include "app/silhouettes/FigureModels.h"
#include "app/silhouettes/SavedModel.h"
#include "app/viewkit/Palette.h"
#include "platform/core/Console.h"
#include "platform/core/Date.h"
#include "platform/scene/SceneArchive.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

/// The figure's monochrome colour: entry which + 2 of the swatch list (after its white and black). Figures past
/// the list's end go round its colours again.
gfx::Color monochromeColor(int which)
{
    const auto& palette = paleteColors();
    if (palette.size() <= 2)
        return accentPink();
    std::size_t colours = palette.size() - 2;
    std::size_t index = which < 0 ? 0 : std::size_t(which) % colours;
    return palette[index + 2];
}

}

LoadedModel::LoadedModel()
    : m_currentMonochromeColor(accentPink())
{
}

std::shared_ptr<LoadedModel> LoadedModel::makeEmpty()
{
    return std::shared_ptr<LoadedModel>(new LoadedModel());
}

std::shared_ptr<LoadedModel> LoadedModel::create(int whichModel, ModelType type)
{
    auto model = makeEmpty();
    model->m_whichModel = whichModel;
    model->setName(std::to_string(whichModel));
    auto source = model->loadOriginalModel(whichModel, type);
    std::shared_ptr<scene::Node> figure;
    if (source)
        figure = source->rootNode()->childNode(type == ModelType::person ? "model" : "vehicle");
    if (figure) {
        figure->removeFromParent();
        figure->setName(type == ModelType::person ? "person" : "vehicle");
        model->m_person = figure;
        model->m_editableTextures = type == ModelType::person;
        if (figure->geometry())
            model->m_materials = figure->geometry()->materials();
        figure->setCastsShadow(true);
        model->addChild(figure);
    } else {
        pf::console("no figure " + figureStem(whichModel, type));
    }
    model->calculateBoundingBox();
    return model;
}

std::shared_ptr<scene::Node> LoadedModel::makeCopy() const
{
    auto copy = makeEmpty();
    copyFieldsTo(*copy);
    copy->m_whichModel = m_whichModel;
    copy->m_editableTextures = m_editableTextures;
    copy->m_boxHeight = m_boxHeight;
    copy->m_boxLength = m_boxLength;
    copy->m_boxWidth = m_boxWidth;
    copy->m_currentMonochromeColor = m_currentMonochromeColor;
    copy->m_modelType = m_modelType;
    copy->m_style = m_style;
    copy->m_materials = m_materials;
    return copy;
}

void LoadedModel::registerArchiveKind()
{
    scene::ArchivedClass kind;
    kind.make = [] { return makeEmpty(); };
    kind.matches = [](const scene::Node& node) { return dynamic_cast<const LoadedModel*>(&node) != nullptr; };
    kind.encode = [](const scene::Node& node, scene::ArchiveFields& fields) {
        auto& model = static_cast<const LoadedModel&>(node);
        fields.set("whichModel", std::int64_t(model.m_whichModel));
        fields.set("colors", model.hexColors());
        fields.set("names", model.names());
    };
    kind.decode
        = [](scene::Node& node, const scene::ArchiveFields& fields) { static_cast<LoadedModel&>(node).decode(fields); };
    scene::SceneArchive::registerClass("LoadedModel", std::move(kind));
}

void LoadedModel::decode(const scene::ArchiveFields& fields)
{
    if (auto found = childNode("person")) {
        m_person = found;
        m_editableTextures = true;
        m_modelType = ModelType::person;
    } else if (auto vehicle = childNode("vehicle")) {
        m_person = vehicle;
        m_modelType = ModelType::vehicle;
        m_editableTextures = false;
    }
    // The box is never part of a stored figure: a scene saved while one was selected comes back without it.
    for (auto& child : std::vector(children()))
        if (child->name() == "box")
            child->removeFromParent();
    auto number = fields.integer("whichModel").value_or(0);
    m_whichModel = number >= 0 && number <= 1'000'000 ? int(number) : 0;
    if (m_modelType == ModelType::person) {
        auto names = fields.texts("names").value_or(std::vector<std::string> {});
        if (auto colors = fields.texts("colors"))
            loadColors(*colors, names);
    } else {
        loadUpOriginalMaterials();
    }
    calculateBoundingBox();
}

void LoadedModel::setStyle(ModelStyle style)
{
    m_style = style;
    if (style == ModelStyle::monochrome)
        monochrome();
    else
        colored();
}

double LoadedModel::height() const
{
    return m_boxHeight * double(scale().x);
}

double LoadedModel::longestLength() const
{
    return std::max({ m_boxWidth, m_boxHeight, m_boxLength });
}

void LoadedModel::change(ModelStyle style, int which)
{
    m_currentMonochromeColor = monochromeColor(which);
    setStyle(style);
}

void LoadedModel::calculateBoundingBox()
{
    scene::Vector3 min, max;
    if (!boundingBox(min, max)) {
        m_boxHeight = m_boxLength = m_boxWidth = 0;
        return;
    }
    m_boxHeight = double(std::abs(max.y - min.y));
    m_boxLength = double(std::abs(max.z - min.z));
    m_boxWidth = double(std::abs(max.x - min.x));
}

std::shared_ptr<scene::Scene> LoadedModel::loadOriginalModel(int, ModelType type)
{
    m_modelType = type;
    pf::console(figureStem(m_whichModel, type));
    return FigureModels::loadScene(m_whichModel, type);
}

void LoadedModel::loadColors(const std::vector<std::string>& colors, const std::vector<std::string>& names)
{
    m_materials.clear();
    if (m_modelType == ModelType::vehicle)
        return;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        auto material = materialWith(colorFromHexString(colors[i], 1));
        if (i < names.size())
            material->setName(names[i]);
        m_materials.push_back(std::move(material));
    }
}

void LoadedModel::loadUpOriginalMaterials()
{
    auto source = loadOriginalModel(m_whichModel, m_modelType);
    auto vehicle = source ? source->rootNode()->childNode("vehicle") : nullptr;
    if (!vehicle || !vehicle->geometry())
        return;
    m_materials = vehicle->geometry()->materials();
    pf::console("loading original materials");
}

void LoadedModel::loadUpSavedModel(const SavedModel& saved)
{
    if (m_modelType == ModelType::vehicle)
        return;
    for (std::size_t i = 0; i < saved.colors.size() && i < m_materials.size(); ++i)
        m_materials[i]->setDiffuse(colorFromHexString(saved.colors[i]));
    if (m_person && m_person->geometry())
        m_person->geometry()->setMaterials(m_materials);
}

void LoadedModel::switchColor(std::size_t which, gfx::Color color)
{
    if (!m_person || !m_person->geometry())
        return;
    const auto& shown = m_person->geometry()->materials();
    if (which >= shown.size())
        return;
    shown[which]->setDiffuse(color);
    if (m_style == ModelStyle::colored)
        m_materials = shown;
}

std::vector<std::shared_ptr<scene::Material>> LoadedModel::currentColors() const
{
    if (!(m_editableTextures || m_style == ModelStyle::monochrome) || !m_person || !m_person->geometry())
        return {};
    return m_person->geometry()->materials();
}

std::vector<std::string> LoadedModel::hexColors() const
{
    std::vector<std::string> out;
    if (m_modelType == ModelType::vehicle)
        return out;
    for (auto& m : m_materials)
        out.push_back(hexString(m->diffuse()));
    return out;
}

std::vector<std::string> LoadedModel::names() const
{
    std::vector<std::string> out;
    if (m_modelType == ModelType::vehicle)
        return out;
    for (auto& m : m_materials)
        if (!m->name().empty())
            out.push_back(m->name());
    return out;
}

std::shared_ptr<scene::Material> LoadedModel::materialWith(gfx::Color color)
{
    return scene::Material::create(color);
}

void LoadedModel::monochrome()
{
    if (m_person && m_person->geometry())
        m_person->geometry()->setMaterials({ materialWith(m_currentMonochromeColor) });
}

void LoadedModel::colored()
{
    if (m_person && m_person->geometry())
        m_person->geometry()->setMaterials(m_materials);
}

void LoadedModel::startSpinning()
{
    runRotationForever({ 0, 2, 0 });
}

void LoadedModel::addBox()
{
    calculateBoundingBox();
    removeBox();
    auto box = scene::Node::create();
    auto geometry = scene::Geometry::box(float(m_boxWidth), float(m_boxHeight), float(m_boxLength));
    auto red = scene::Material::create(gfx::Color::fromHex(0xff3b30));
    red->setDoubleSided(true);
    red->setFillMode(scene::Material::FillMode::lines);
    geometry->setMaterials({ red });
    box->setGeometry(geometry);
    box->setName("box");
    box->setCastsShadow(false);
    box->setPosition({ 0, float(m_boxHeight / 2), 0 });
    m_boxNode = box;
    addChild(box);
    // Springs in from twice its size: twenty steps of an elastic ease over one second on each axis.
    std::vector<float> steps;
    for (int i = 0; i < 20; ++i)
        steps.push_back(float(EaseFunctions::elasticOut(2.0, -1.0, double(i) / 19.0, 1.0)));
    for (const char* axis : { "transform.scale.x", "transform.scale.y", "transform.scale.z" })
        box->addAnimation({ axis, steps, 1.0, false }, axis);
}

void LoadedModel::removeBox()
{
    if (m_boxNode)
        m_boxNode->removeFromParent();
    m_boxNode.reset();
}

SavedModel SavedModel::from(const LoadedModel& model, std::string title)
{
    SavedModel saved;
    saved.whichModel = model.whichModel();
    saved.colors = model.hexColors();
    saved.title = std::move(title);
    saved.timeStamp = pf::Date::now().secondsSince1970;
    return saved;
}

}
