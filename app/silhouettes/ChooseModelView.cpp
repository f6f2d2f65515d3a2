/*
 * Shows a grid of figure pictures with a column of category buttons, and passes the chosen figure
 * or saved character on to a scene. A category button changes the data source's type and reloads
 * the grid; the data source supplies each cell with a shipped picture or one rendered by
 * thumbnail(). A tap in the grid or a character picked in the ChooseModelOptions panel goes to the
 * delegate, after which the chooser fades out. Handlers refer to the chooser and the scene weakly,
 * so neither is kept alive by a button.
 */
#include "app/silhouettes/ChooseModelView.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/StringHelpers.h"
#include "app/shell/GlobalFlags.h"
#include "app/silhouettes/ChooseModelOptions.h"
#include "app/silhouettes/FigureModels.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/silhouettes/ZoomAndSnapFlowLayout.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/scene/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <map>

namespace orv {

std::optional<SilhouetteType> silhouetteTypeFromRaw(long long raw)
{
    // The range covers the five entries of the title and item tables below. Those are indexed
    // without a check, so a new type needs an entry in both tables and a wider range here.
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
    // The first four lists share one numbering: together they use 1 to 31, each number once.
    // Vehicles start again at 1, so a number identifies a figure only together with its type.
    static const std::vector<int> items[] = {
        { 5, 7, 8, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 24, 26, 29, 30 },
        { 1, 2, 4, 6, 10, 11, 18, 23, 27, 28 },
        { 3, 9 },
        { 25, 31 },
        { 1, 2, 3, 4, 5, 6, 7, 8, 9 },
    };
    return items[int(type)];
}

ChoosemodelDelegate ChoosemodelDelegate::forScene(std::weak_ptr<SilhouettesSceneView> scene)
{
    // Both callbacks hold the scene weakly; once it is gone, a choice has no effect beyond closing
    // the chooser.
    ChoosemodelDelegate d;
    d.loadAndSaveModel = [scene](int figure, ModelType type) {
        if (auto target = scene.lock())
            target->loadAndSaveModel(figure, type);
    };
    d.loadCharacter = [scene](const SavedModel& character) {
        if (auto target = scene.lock())
            target->loadCharacter(character);
    };
    return d;
}

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(gfx::Rect frame)
{
    std::shared_ptr<CollectionViewCell> cell(new CollectionViewCell(frame));
    // Added once the cell is owned, so the content view knows the cell as its superview.
    cell->contentView()->addSubview(cell->m_imageView);
    return cell;
}

CollectionViewCell::CollectionViewCell(gfx::Rect frame)
    : ui::CollectionViewCell(frame)
    , m_imageView(ui::ImageView::create({ 0, 0, frame.width(), frame.height() }))
{
    // The picture takes no touches itself, so that a tap reaches the cell and counts as a
    // selection.
    m_imageView->setUserInteractionEnabled(false);
    addShadow(*m_imageView, gfx::Color::black(), 2, 0.2, { 1, 1 });
}

void CollectionViewCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    // Cells are registered with a default frame and get their real size later, so the picture has
    // to follow the bounds at each layout.
    m_imageView->setFrame(bounds());
}

int CollectionDataSource::numberOfItems(ui::CollectionView&, int)
{
    return int(data().size());
}

std::string CollectionDataSource::thumbnailName(int number, SilhouetteType type)
{
    // The prefix keeps the two numberings apart: figure 5 among the men gives m_05.jpg, vehicle 5
    // gives v_05.jpg.
    return "art.scnassets/images/" + std::string(isVehicle(type) ? "v_" : "m_")
        + leftPadding(std::to_string(number), 2, "0") + ".jpg";
}

std::shared_ptr<ui::CollectionViewCell> CollectionDataSource::cellForItem(
    ui::CollectionView& view, const ui::IndexPath& path)
{
    auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view.dequeueReusableCell("Cell", path));
    // The cell is null if the view hands back another cell class. An item outside the current list
    // returns the cell without setting a picture.
    if (!cell || path.item < 0 || std::size_t(path.item) >= data().size())
        return cell;
    int number = data()[std::size_t(path.item)];
    // A picture shipped among the resources, else the figure itself drawn once.
    auto shipped = gfx::Image::readFile(pf::Bundle::main()->pathForResource(thumbnailName(number, type)));
    // The rendered substitute uses the same size rule as the grid's layout, based on the grid's
    // current width, so it fits the cell.
    cell->imageView()->setImage(shipped.isError() ? ChooseModelView::thumbnail(
                                    number, modelTypeOf(type), ChooseModelView::thumbnailSize(view.frame().width()))
                                                  : shipped.value());
    return cell;
}

/// Hands the grid's taps to the chooser.
struct ChooseModelView::GridDelegate : ui::CollectionViewDelegate {
    // Weak, because the chooser owns this object through m_gridDelegate.
    std::weak_ptr<ChooseModelView> chooser;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath& path) override
    {
        // A negative item becomes a very large number in this cast and then fails the range test
        // in ChooseModelView::didSelectItem().
        if (auto self = chooser.lock())
            self->didSelectItem(std::size_t(path.item));
    }
};

std::shared_ptr<ChooseModelView> ChooseModelView::openOver(ui::View& host, std::weak_ptr<SilhouettesSceneView> scene)
{
    auto chooser = create(host.bounds());
    chooser->delegate = ChoosemodelDelegate::forScene(std::move(scene));
    host.addSubview(chooser);
    return chooser;
}

std::shared_ptr<ChooseModelView> ChooseModelView::create(gfx::Rect frame)
{
    // build() uses shared_from_this(), so the view must already be owned when it runs; the
    // constructor cannot do that work.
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
    // The grid's width less 112 is split into six equal parts: a grid 712 wide gives pictures of
    // 100 by 133.3.
    double w = (gridWidth - 112) / 6;
    return { w, w * 1.333 };
}

gfx::Image ChooseModelView::thumbnail(int number, ModelType type, gfx::Size size)
{
    // Drawn once per figure and size: the figures never change.
    static std::map<std::tuple<int, int, double, double>, gfx::Image> made;
    // The size is part of the key, so a grid of another width gets its own pictures. The map has
    // no lock, so calls must stay on one thread.
    auto key = std::tuple { number, int(type), size.width, size.height };
    if (auto found = made.find(key); found != made.end())
        return found->second;
    auto source = FigureModels::loadScene(number, type);
    // A failed load is not entered in the map, so the next request for the figure tries again.
    if (!source)
        return {};
    scene::Vector3 min, max;
    // Measured before the camera and lights join the scene, so the box covers the figure alone.
    source->rootNode()->boundingBox(min, max);
    // A camera that fits the figure's height (or its length, for a vehicle) into the picture.
    float extent = std::max({ max.y - min.y, (max.x - min.x) / float(size.width / size.height), 0.1f });
    auto camera = scene::Node::create();
    camera->setCamera(scene::Camera { 20, 0.1, 200, true });
    // M_PI / 18 is 10 degrees, half of the 20 given to the camera above, so the two must change
    // together. The factor 1.15 leaves a margin: an extent of 2 gives 2.3 / (2 × 0.1763), a
    // distance of about 6.5.
    float distance = extent * 1.15f / (2 * std::tan(float(M_PI) / 18));
    camera->setPosition({ (min.x + max.x) / 2, (min.y + max.y) / 2, distance });
    source->rootNode()->addChild(camera);
    // The position matters for the omni light alone; ambient and directional light do not depend
    // on it, hence the zero vectors.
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
    m_collectionDataSource = std::make_shared<CollectionDataSource>();
    m_flowLayout = ZoomAndSnapFlowLayout::create();
    auto grid = ui::CollectionViewFlowLayout::create();
    // The 150 points taken off the width leave room at the right for the column of buttons, which
    // addButton() creates 120 wide.
    m_collectionView
        = ui::CollectionView::create({ safeArea().left + 10, 50, w - 2 * leftInset() - 150, h - 50 }, grid);
    std::weak_ptr<ui::CollectionView> gridView = m_collectionView;
    // The layout asks for the size through a weak pointer, so it does not own the view it
    // arranges. The width is read at each call, so the size follows the grid's frame.
    grid->sizeForItem = [gridView](const ui::IndexPath&) {
        auto view = gridView.lock();
        return thumbnailSize(view ? view->frame().width() : 0);
    };
    m_collectionView->setBackgroundColor(gfx::Color::clear());
    m_collectionView->dataSource = m_collectionDataSource;
    m_gridDelegate = std::make_shared<GridDelegate>();
    m_gridDelegate->chooser = std::static_pointer_cast<ChooseModelView>(shared_from_this());
    m_collectionView->delegate = m_gridDelegate;
    m_collectionView->registerCell("Cell", [] { return CollectionViewCell::create(); });
    m_collectionView->onEndDragging = [](ui::ScrollView&, bool willDecelerate) {
        if (!willDecelerate)
            pf::console("SCROLL scrollViewDidEndDragging");
    };
    m_collectionView->onEndScrollingAnimation
        = [](ui::ScrollView&) { pf::console("SCROLL scrollViewDidEndScrollingAnimation"); };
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

    // Buttons stack downwards from the grid's top edge with gaps of 20. At a height of 30 they
    // start at 50, 100, 150, 200 and 250, and the load button follows at 300.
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
    // Decided here, when the chooser is built: with no saved characters there would be nothing to
    // list.
    m_loadCharactersButton->setHidden(m_characters.models().empty());
    m_collectionView->reloadData();
    // The view is made transparent first, so that the fade starts from nothing.
    setAlpha(0);
    fadeIn(*this);
}

// Places the button at the right edge but leaves its vertical position alone; build() sets that,
// as it knows the order of the buttons.
std::shared_ptr<StandardButton> ChooseModelView::addButton(const std::string& title)
{
    auto button
        = StandardButton::create({ 0, 0, 120, 30 }, title, appColor(), StandardButton::StandArdButtonType::outlined);
    button->fontSize(isIphone6OrSmaller() ? 10 : 12);
    addSubview(button);
    // The frame is read after the font size is set, so the right edge is worked out from the
    // button's width at that point. In a view 812 wide without an inset, a width of 120 puts it at
    // x = 682.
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
    // The panel gets its own copy of the list. Its reports come back through loadThis() and
    // deleteThis(), which must therefore keep these names and stay reachable for forwardingTo().
    ChooseModelOptions::present(*this, m_characters.models(), ChooseModelAppearanceDelegate::forwardingTo(weak),
        bounds().size.height - bottomInset());
}

void ChooseModelView::select(SilhouetteType type)
{
    // The type has to change before the reload, because the data source picks its list by type.
    // Scrolling back to the top then matters when a long list gives way to a short one: 17 men,
    // then 2 children.
    m_collectionDataSource->type = type;
    m_collectionView->reloadData();
    m_collectionView->setContentOffset({ 0, 0 }, false);
}

void ChooseModelView::didSelectItem(std::size_t row)
{
    const auto& items = data();
    // An out-of-range row loads nothing, yet the chooser still closes. The number goes out with
    // its model type, since vehicles reuse the low numbers.
    if (row < items.size() && delegate.loadAndSaveModel)
        delegate.loadAndSaveModel(items[row], modelTypeOf(type()));
    fadeOutAndRemove(shared_from_this());
}

void ChooseModelView::loadThis(const SavedModel& saved)
{
    // The options panel has already begun its own fade when this is called; the chooser beneath it
    // now follows.
    if (delegate.loadCharacter)
        delegate.loadCharacter(saved);
    fadeOutAndRemove(shared_from_this());
}

void ChooseModelView::deleteThis(const SavedModel& saved)
{
    // The panel has already dropped the row from its copy; this removes the character from the
    // chooser's own collection, which supplies the list the next time the panel opens.
    m_characters.remove(saved);
}

}
