#pragma once
// LoadedModel: one silhouette figure in the scene: its figure node, colour materials, two looks and selection box.

#include "app/silhouettes/ModelType.h"
#include "platform/graphics/Color.h"
#include "platform/scene/ArchiveFields.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace orv {

struct SavedModel;

/// A scene node named with its figure number, holding one figure node ("person" or "vehicle") and, while
/// selected, a red wire box around it. In the coloured look the figure's mesh draws the very materials of
/// `materials()`, so a recolouring shows at once; in the monochrome look it draws one material of
/// `currentMonochromeColor()`. Looks are applied only by setStyle() or change(). A figure number that has no
/// model leaves the node without a figure: no child, no materials, a zero box. Archived in scenes under the kind
/// name "LoadedModel" with "whichModel", "colors" and "names"; a vehicle's colours come back from its model, not
/// the archive. Main thread only.
class LoadedModel : public scene::Node {
public:
    static std::shared_ptr<LoadedModel> create(int whichModel, ModelType);
    /// Makes scenes read and write silhouettes; idempotent.
    static void registerArchiveKind();

    const std::shared_ptr<scene::Node>& person() const { return m_person; }
    const std::vector<std::shared_ptr<scene::Material>>& materials() const { return m_materials; }
    const std::shared_ptr<scene::Node>& boxNode() const { return m_boxNode; }
    int whichModel() const { return m_whichModel; }
    bool editableTextures() const { return m_editableTextures; }
    double boxHeight() const { return m_boxHeight; }
    double boxLength() const { return m_boxLength; }
    double boxWidth() const { return m_boxWidth; }
    const gfx::Color& currentMonochromeColor() const { return m_currentMonochromeColor; }
    ModelType modelType() const { return m_modelType; }
    ModelStyle style() const { return m_style; }
    /// Applies the look, also when it is the current one.
    void setStyle(ModelStyle);

    bool isPerson() const { return m_modelType == ModelType::person; }
    /// The box height times the node's x scale.
    double height() const;
    /// The largest unscaled box extent.
    double longestLength() const;

    /// Takes the monochrome colour of figure `which` of the scene, then applies the look.
    void change(ModelStyle, int which);
    void calculateBoundingBox();
    /// Sets the kind and loads the current figure's model; none when there is no such figure.
    std::shared_ptr<scene::Scene> loadOriginalModel(int which, ModelType);
    void loadColors(const std::vector<std::string>& colors, const std::vector<std::string>& names);
    void loadUpOriginalMaterials();
    void loadUpSavedModel(const SavedModel&);
    /// Recolours material `which` of what the figure shows; an index past them changes nothing.
    void switchColor(std::size_t which, gfx::Color);
    /// What can be recoloured: the shown materials, or none for a vehicle in the coloured look.
    std::vector<std::shared_ptr<scene::Material>> currentColors() const;
    std::vector<std::string> hexColors() const;
    std::vector<std::string> names() const;
    static std::shared_ptr<scene::Material> materialWith(gfx::Color);
    void monochrome();
    void colored();
    /// Turns the node about its y axis by 2 radians a second, for ever.
    void startSpinning();
    /// Shows the selection box, springing in from twice its size over a second.
    void addBox();
    void removeBox();

protected:
    LoadedModel();
    std::shared_ptr<scene::Node> makeCopy() const override;

private:
    static std::shared_ptr<LoadedModel> makeEmpty();
    void decode(const scene::ArchiveFields&);

    std::shared_ptr<scene::Node> m_person;
    std::vector<std::shared_ptr<scene::Material>> m_materials;
    std::shared_ptr<scene::Node> m_boxNode;
    int m_whichModel { 1 };
    bool m_editableTextures { true };
    double m_boxHeight { 0 };
    double m_boxLength { 0 };
    double m_boxWidth { 0 };
    gfx::Color m_currentMonochromeColor;
    ModelType m_modelType { ModelType::person };
    ModelStyle m_style { ModelStyle::colored };
};

}
