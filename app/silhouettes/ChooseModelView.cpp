#include "app/silhouettes/ChooseModelView.h"

#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/silhouettes/ChooseModelOptions.h"
#include "app/silhouettes/FigureModels.h"
#include "app/ui/AnimatingCloseButtonFromNothing.h"
#include "app/ui/Palette.h"
#include "app/ui/StandardButton.h"
#include "app/ui/StandardLabel.h"
#include "app/ui/TextStyling.h"
#include "app/ui/ViewGeometry.h"
#include "app/ui/ViewLook.h"
#include "app/ui/ViewMotion.h"
#include "platform/scene/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <map>

namespace orv {

std::optional<SilhouetteType> silhouetteTypeFromRaw(long long raw)
{
    if (raw >= 0 && raw <= 4)
        return SilhouetteType(raw);
    return std::nullopt;
}

std::string silhouetteTitle(SilhouetteType type)
{
    static const char* titles[] = { "MEN", "WOMEN", "CHILDREN", "ANIMALS", "VEHICLES" };
    return titles[int(type)];
}

const std::vector<int>& silhouetteItems(SilhouetteType type)
{
    static const std::vector<int> items[] = {
        { 5, 7, 8, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 24, 26, 29, 30 },
        { 1, 2, 4, 6, 10, 11, 18, 23, 27, 28 },
        { 3, 9 },
        { 25, 31 },
        { 1, 2, 3, 4, 5, 6, 7, 8, 9 },
    };
    return items[int(type)];
}

std::shared_ptr<ChooseModelView> ChooseModelView::create(gfx::Rect frame)
{
    std::shared_ptr<ChooseModelView> view(new ChooseModelView(frame));
    view->build();
    return view;
}

ChooseModelView::ChooseModelView(gfx::Rect frame)
    : ui::View(frame)
{
}

gfx::Size ChooseModelView::thumbnailSize(double gridWidth)
{
    double w = (gridWidth - 112) / 6;
    return { w, w * 1.333 };
}

gfx::Image ChooseModelView::thumbnail(int number, ModelType type, gfx::Size size)
{
    // Drawn once per figure and size: the figures never change.
    static std::map<std::tuple<int, int, double, double>, gfx::Image> made;
    auto key = std::tuple { number, int(type), size.width, size.height };
    if (auto found = made.find(key); found != made.end())
        return found->second;
    auto source = FigureModels::loadScene(number, type);
    if (!source)
        return {};
    scene::Vector3 min, max;
    source->rootNode()->boundingBox(min, max);
    // A camera that fits the figure's height (or its length, for a vehicle) into the picture.
    float extent = std::max({ max.y - min.y, (max.x - min.x) / float(size.width / size.height), 0.1f });
    auto camera = scene::Node::create();
    camera->setCamera(scene::Camera { 20, 0.1, 200, true });
    float distance = extent * 1.15f / (2 * std::tan(float(M_PI) / 18));
    camera->setPosition({ (min.x + max.x) / 2, (min.y + max.y) / 2, distance });
    source->rootNode()->addChild(camera);
    for (auto [type, intensity, position] : { std::tuple { scene::Light::Type::ambient, 0.3, scene::Vector3 {} },
             { scene::Light::Type::directional, 0.8, scene::Vector3 {} },
             { scene::Light::Type::omni, 0.4, scene::Vector3 { -10, 10, 5 } } }) {
        auto light = scene::Node::create();
        light->setLight(scene::Light { type, gfx::Color::white(), intensity });
        light->setPosition(position);
        source->rootNode()->addChild(light);
    }
    auto image = scene::Renderer::render(*source, size, 2, camera);
    made.emplace(key, image);
    return image;
}

void ChooseModelView::build()
{
    double w = bounds().size.width, h = bounds().size.height;
    setBackgroundColor(shell::isDravon() ? gfx::Color::white() : universalGreyBack());
    m_collectionView = ui::ScrollView::create({ safeArea().left + 10, 50, w - 2 * leftInset() - 150, h - 50 });
    m_collectionView->setBackgroundColor(gfx::Color::clear());
    addSubview(m_collectionView);

    auto title = StandardLabel::create({ 0, 0, 200, 40 }, 12, gfx::TextAlignment::center, "3D VIRTUAL STANDINS");
    setKerning(*title, 3);
    title->setTextColor(gfx::Color::lightGray());
    title->setCenter({ w / 2, title->center().y });
    addSubview(title);

    auto close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    close->setFrame({ w - safeArea().right - 10 - 40, 5, 40, 40 });
    close->setBackgroundColor(gfx::Color::clear());
    std::weak_ptr<ui::View> weak = shared_from_this();
    close->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });
    addSubview(close);

    double y = m_collectionView->frame().origin.y;
    for (auto kind : allSilhouetteTypes) {
        auto button = addButton(silhouetteTitle(kind));
        auto f = button->frame();
        button->setFrame({ f.origin.x, y, f.size.width, f.size.height });
        y = button->frame().maxY() + 20;
        std::weak_ptr<ChooseModelView> self = std::static_pointer_cast<ChooseModelView>(shared_from_this());
        button->setDidTouchUpInside([self, kind] {
            if (auto chooser = self.lock())
                chooser->select(kind);
        });
        m_categoryButtons.push_back(button);
    }
    m_loadCharactersButton = addButton("LOAD CHARACTER");
    auto f = m_loadCharactersButton->frame();
    m_loadCharactersButton->setFrame({ f.origin.x, y, f.size.width, f.size.height });
    std::weak_ptr<ChooseModelView> self = std::static_pointer_cast<ChooseModelView>(shared_from_this());
    m_loadCharactersButton->setDidTouchUpInside([self] {
        if (auto chooser = self.lock())
            chooser->loadCharacterSnapShot();
    });
    m_loadCharactersButton->setHidden(m_characters.models().empty());
    reloadData();
    setAlpha(0);
    fadeIn(*this);
}

std::shared_ptr<StandardButton> ChooseModelView::addButton(const std::string& title)
{
    auto button
        = StandardButton::create({ 0, 0, 120, 30 }, title, appColor(), StandardButton::StandArdButtonType::outlined);
    button->fontSize(isIphone6OrSmaller() ? 10 : 12);
    addSubview(button);
    auto f = button->frame();
    button->setFrame(
        { bounds().size.width - safeArea().right - 10 - f.size.width, f.origin.y, f.size.width, f.size.height });
    if (shell::isDravon()) {
        button->setBackgroundColor(appColor());
        button->setTitleColor(gfx::Color::white());
        button->outline(appColor());
    }
    return button;
}

void ChooseModelView::loadCharacterSnapShot()
{
    std::weak_ptr<ChooseModelView> weak = std::static_pointer_cast<ChooseModelView>(shared_from_this());
    ChooseModelOptions::present(*this, m_characters.models(), ChooseModelAppearanceDelegate::forwardingTo(weak),
        bounds().size.height - bottomInset());
}

void ChooseModelView::select(SilhouetteType type)
{
    m_type = type;
    reloadData();
    m_collectionView->setContentOffset({ 0, 0 }, false);
}

void ChooseModelView::reloadData()
{
    for (auto& old : std::vector(m_collectionView->subviews()))
        old->removeFromSuperview();
    double gridWidth = m_collectionView->bounds().size.width;
    gfx::Size cell = thumbnailSize(gridWidth);
    // A flow of equal cells, 10 points apart, as many to a row as fit.
    constexpr double gap = 10;
    int perRow = std::max(1, int((gridWidth + gap) / (cell.width + gap)));
    const auto& items = data();
    std::weak_ptr<ChooseModelView> weak = std::static_pointer_cast<ChooseModelView>(shared_from_this());
    for (std::size_t row = 0; row < items.size(); ++row) {
        gfx::Rect frame { double(row % perRow) * (cell.width + gap), double(row / perRow) * (cell.height + gap),
            cell.width, cell.height };
        auto button = ui::Button::create(ui::ButtonType::custom, frame);
        auto picture = ui::ImageView::create({ 0, 0, cell.width, cell.height });
        picture->setImage(thumbnail(items[row], modelTypeOf(m_type), cell));
        picture->setUserInteractionEnabled(false);
        addShadow(*picture, gfx::Color::black(), 2, 0.2, { 1, 1 });
        button->addSubview(picture);
        button->addAction(ui::touchUpInside, [weak, row](ui::Control&, ui::ControlEvent) {
            if (auto self = weak.lock())
                self->didSelectItem(row);
        });
        m_collectionView->addSubview(button);
    }
    std::size_t rows = (items.size() + perRow - 1) / perRow;
    m_collectionView->setContentSize({ gridWidth, double(rows) * (cell.height + gap) });
}

void ChooseModelView::didSelectItem(std::size_t row)
{
    const auto& items = data();
    if (row < items.size() && delegate.loadAndSaveModel)
        delegate.loadAndSaveModel(items[row], modelTypeOf(m_type));
    fadeOutAndRemove(shared_from_this());
}

void ChooseModelView::loadThis(const SavedModel& saved)
{
    if (delegate.loadCharacter)
        delegate.loadCharacter(saved);
    fadeOutAndRemove(shared_from_this());
}

void ChooseModelView::deleteThis(const SavedModel& saved)
{
    m_characters.remove(saved);
}

}
