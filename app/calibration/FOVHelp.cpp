/*
 * Builds a help view with a 3D scene beside paged notes and plays the scene animation that goes
 * with the page in view. setUpScenekit has to run first, on a view owned by a shared_ptr, since it
 * finds the scene's nodes and makes the pages and controls. After that a page turn goes through
 * showPage to scrollViewDidEndDecelerating, which clears the last page's markers and hands the
 * page number to animateToNext. Page numbers are positions in m_explanation, so notes and
 * animations must keep the same order. AddLensHelp brings its own notes and its own choice of
 * animations.
 */
#include "app/calibration/FOVHelp.h"

#include "app/calibration/FovScene.h"
#include "app/foundation/Dispatch.h"
#include "app/ui/SceneRenderView.h"
#include "platform/core/Bundle.h"
#include "platform/scene/Material.h"
#include "platform/scene/Transaction.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/PageControl.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/TextFaces.h"
#include "app/ui/PagedScrolling.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orv {

namespace {

float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

/// Runs `changes` so that they animate over `seconds`, then `completion` once they have.
void transaction(double seconds, const std::function<void()>& changes, std::function<void()> completion = {})
{
    scene::Transaction::begin();
    // Duration and completion are set before the changes run, so that they apply to the animations
    // the changes start.
    scene::Transaction::setAnimationDuration(seconds);
    if (completion)
        scene::Transaction::setCompletionBlock(std::move(completion));
    changes();
    scene::Transaction::commit();
}

void setEulerY(scene::Node& node, float radiansY)
{
    auto e = node.eulerAngles();
    e.y = radiansY;
    node.setEulerAngles(e);
}

/// A step of its own over `seconds` with t from 0 to 1, eased in and out.
scene::Action pulse(double seconds, std::function<void(scene::Node&, float t)> step)
{
    return scene::Action::custom(seconds, [seconds, step = std::move(step)](scene::Node& node, double elapsed) {
        step(node, float(elapsed / seconds));
    }).withTimingMode(scene::TimingMode::easeInEaseOut);
}

}

std::shared_ptr<FOVHelp> FOVHelp::create(gfx::Rect frame)
{
    return make<FOVHelp>(frame);
}

FOVHelp::FOVHelp(gfx::Rect frame)
    : ui::View(frame)
{
}

void FOVHelp::addHelpNotes()
{
    // The order is tied to animateToNext, which counts from 0: page 3 shows the distance marker
    // and page 4 the width marker.
    m_explanation.push_back("Place your device on a tripod pointing at a clear rectangle. It could be either a framed "
                            "picture or a piece of large paper affixed to the wall. Just make sure there's contrast "
                            "with the wall.");
    m_explanation.push_back(
        "Make sure the device is face on to make the rectangle of interest is as square as possible.");
    m_explanation.push_back(
        "Check that the device is detecting the corners of the picture correctly. Watch out for Shadows.");
    m_explanation.push_back("Measure the distance of the device from the picture. Enter it in using the distance "
                            "button. Units don't matter as long as you're consistent.");
    m_explanation.push_back("Now measure the width of the picture using the width button to enter it in.");
}

void FOVHelp::setUpScenekit()
{
    double w = bounds().size.width;
    double h = bounds().size.height;
    // A 1000-point iPad view gives 600 points to the scene and 400 to the notes; other devices
    // split evenly.
    double sceneWidth = isIpad() ? 0.6 * w : w / 2;

    m_sceneKitView = SceneRenderView::create({ 0, 0, sceneWidth, h });
    auto fovScene = makeFovScene();
    m_sceneKitView->setScene(fovScene);
    m_sceneKitView->setBackgroundColor(gfx::Color::white());
    addSubview(m_sceneKitView);
    verticallyCenterInSuperView(*m_sceneKitView);

    auto root = fovScene->rootNode();
    m_camera = root->childNode("camera");
    m_sceneKitView->setPointOfView(m_camera);
    // A name the scene lacks leaves a null pointer, which is why the animations test these nodes
    // before use.
    m_distance = root->childNode("distance");
    m_objectWidth = root->childNode("width");
    m_phone = root->childNode("phone");
    m_lines = root->childNode("lines");
    m_picture = root->childNode("picture");
    if (m_phone) {
        // Remembered so that animatePhoneBack can return the phone after animateTelephoto has
        // moved it.
        m_initialPhonePosition = m_phone->position();
        m_camera2 = m_phone->childNode("camera2");
    }
    for (auto* hidden : { &m_distance, &m_objectWidth, &m_lines })
        if (*hidden)
            (*hidden)->setHidden(true);

    // Must come before the pages are counted from m_explanation, and after the nodes are found,
    // because AddLensHelp's version also works on picture().
    addHelpNotes();

    m_scrollView = ui::ScrollView::create({ sceneWidth, 0, w - sceneWidth, h });
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    addSubview(m_scrollView);
    fadeInFromInvisible(*this);

    double pageWidth = width(*m_scrollView);
    auto pages = static_cast<int>(m_explanation.size());
    m_scrollView->setContentSize({ pageWidth * pages, h });
    std::weak_ptr<FOVHelp> weak = std::static_pointer_cast<FOVHelp>(shared_from_this());
    // A swipe gives a step relative to the page control's current page, so the control has to be
    // kept up to date; scrollViewDidEndDecelerating does that.
    turnPagesBySwipes(*m_scrollView, [weak](int step) {
        if (auto self = weak.lock())
            self->showPage(self->m_pageControl->currentPage() + step);
    });

    double fontSize = isIphone6OrSmaller() ? 15 : 20;
    for (int i = 0; i < pages; ++i) {
        auto page = ui::View::create({ i * pageWidth, 0, pageWidth, h });
        m_scrollView->addSubview(page);
        auto text = StandardLabel::create(
            { 0, 0, 0.8 * pageWidth, h }, 15, gfx::TextAlignment::center, m_explanation[std::size_t(i)]);
        text->setTextColor(gfx::Color::white());
        page->addSubview(text);
        horizontallyCenterInSuperView(*text);
        setY(*text, 0);
        text->setNumberOfLines(0);
        text->setFont(uiFont(shell::helpFont(fontSize)));
        setLineHeight(*text, 2);
    }

    m_pageControl = PageControl::create({ 0, 0, 200, 50 });
    m_pageControl->setNumberOfPages(pages);
    m_pageControl->setCurrentPage(0);
    m_pageControl->setCurrentPageIndicatorTintColor(gfx::Color::white());
    m_pageControl->setPageIndicatorTintColor(gfx::Color::black());
    addSubview(m_pageControl);
    setCenterX(*m_pageControl, centerX(*m_scrollView));
    setBottomY(*m_pageControl, h - 10);

    m_closeButton = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    addSubview(m_closeButton);
    setRightX(*m_closeButton, w - safeMargin());
    setY(*m_closeButton, 10);
    m_closeButton->setDidTouchUpInside([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The handler runs before the view fades. self holds the view for the rest of the press,
        // so it survives a handler that lets go of it.
        if (self->completionHandler)
            self->completionHandler();
        fadeOutAndRemove(self);
    });

    setBackgroundColor(accentYellow());
}

// Only scrolls; the page control and the scene change in the callback, through the same method
// that resets the previous page.
void FOVHelp::showPage(int page, bool animated)
{
    std::weak_ptr<FOVHelp> weak = std::static_pointer_cast<FOVHelp>(shared_from_this());
    scrollToPage(*m_scrollView, page, static_cast<int>(m_explanation.size()), animated, [weak] {
        if (auto self = weak.lock())
            self->scrollViewDidEndDecelerating();
    });
}

void FOVHelp::scrollViewDidEndDecelerating()
{
    int page = currentPage(*m_scrollView);
    m_pageControl->setCurrentPage(page);
    // The markers' actions repeat for ever, so they are removed here; otherwise returning to a
    // page would add a second one working on the same scale.
    for (auto* marker : { &m_objectWidth, &m_distance })
        if (*marker)
            (*marker)->removeAllActions();
    if (m_objectWidth)
        m_objectWidth->setHidden(true);
    if (m_lines) {
        // Hidden and at zero opacity, the lines are ready for animateCameraStill to fade in again.
        m_lines->setHidden(true);
        m_lines->setOpacity(0);
    }
    if (m_distance)
        m_distance->setHidden(true);
    animatePhone = false;
    animateToNext(page);
    m_sceneKitView->setNeedsDisplay();
}

// Rounds to the nearest page, so 2.4 counts as 2. Pages 0, 3 and 4 are seen by the first camera,
// and m_usingCamera1 spares them the move when it is already in use, as when going from 3 to 4.
// Numbers outside 0 to 4 change nothing.
void FOVHelp::animateToNext(double pageNumber)
{
    int page = int(std::lround(pageNumber));
    if (page == 1)
        return animateCamera();
    if (page == 2)
        return animateCameraStill();
    if (page != 0 && page != 3 && page != 4)
        return;
    if (!m_usingCamera1)
        animateCameraBack();
    if (page == 3)
        animateDistance();
    if (page == 4) {
        if (m_objectWidth)
            m_objectWidth->setHidden(false);
        animateWidth();
    }
}

void FOVHelp::animateCamera()
{
    m_usingCamera1 = false;
    transaction(2, [&] {
        if (m_camera2)
            m_sceneKitView->setPointOfView(m_camera2);
        if (m_phone)
            setEulerY(*m_phone, radians(-5));
    });
    // Swings from -5 degrees to 5 and back in 4 seconds; halfway through the first pulse t is 0.5
    // and the angle 0. It starts at -5 because the transaction above turns the phone there in 2
    // seconds, the same time as the delay below, so the two join without a jump.
    auto swing = scene::Action::repeatForever(scene::Action::sequence({
        pulse(2, [](scene::Node& node, float t) { setEulerY(node, radians(-5 + 10 * t)); }),
        pulse(2, [](scene::Node& node, float t) { setEulerY(node, radians(5 - 10 * t)); }),
    }));
    // The delayed call may outlast the help view, so it holds its targets weakly.
    std::weak_ptr<scene::Node> phone = m_phone;
    std::weak_ptr<SceneRenderView> view = m_sceneKitView;
    delay(2, [phone, view, swing] {
        if (auto node = phone.lock())
            node->runAction(swing);
        if (auto shown = view.lock())
            shown->setNeedsDisplay();
    });
}

void FOVHelp::animateCameraStill()
{
    // Made visible at zero opacity outside the transaction, so that the rise to 1 is what gets
    // animated.
    if (m_lines) {
        m_lines->setHidden(false);
        m_lines->setOpacity(0);
    }
    m_usingCamera1 = false;
    // Without this the endless swing from animateCamera would go on writing the angle and undo the
    // turn to 0.
    if (m_phone)
        m_phone->removeAllActions();
    transaction(2, [&] {
        if (m_phone)
            setEulerY(*m_phone, 0);
        if (m_lines)
            m_lines->setOpacity(1);
        if (m_camera2)
            m_sceneKitView->setPointOfView(m_camera2);
    });
}

void FOVHelp::animateCameraBack()
{
    m_usingCamera1 = true;
    if (m_phone)
        m_phone->removeAllActions();
    transaction(1, [&] {
        if (m_camera)
            m_sceneKitView->setPointOfView(m_camera);
        if (m_phone)
            setEulerY(*m_phone, 0);
    });
}

// Moves the phone to z = -3 over 2 seconds, then has animatePhoneBack return it over 1 second. The
// completion holds the view weakly, as it may be closed in between.
void FOVHelp::animateTelephoto()
{
    if (!m_phone)
        return;
    std::weak_ptr<FOVHelp> weak = std::static_pointer_cast<FOVHelp>(shared_from_this());
    transaction(
        2,
        [&] {
            auto p = m_phone->position();
            p.z = -3;
            m_phone->setPosition(p);
        },
        [weak] {
            if (auto self = weak.lock())
                self->animatePhoneBack();
        });
}

void FOVHelp::animatePhoneBack()
{
    if (!m_phone)
        return;
    m_phone->removeAllActions();
    transaction(1, [&] {
        if (m_initialPhonePosition)
            m_phone->setPosition(*m_initialPhonePosition);
    });
}

void FOVHelp::animateNode(const std::shared_ptr<scene::Node>& node, float amount)
{
    if (!node)
        return;
    auto setY = [](scene::Node& target, float y) {
        auto s = target.scale();
        s.y = y;
        target.setScale(s);
    };
    node->runAction(scene::Action::repeatForever(scene::Action::sequence({
        pulse(1, [amount, setY](scene::Node& target, float t) { setY(target, amount * t); }),
        pulse(1, [amount, setY](scene::Node& target, float t) { setY(target, amount - amount * t); }),
    })));
}

void FOVHelp::animateWidth()
{
    if (!m_objectWidth)
        return;
    m_objectWidth->setHidden(false);
    animateNode(m_objectWidth, 0.45f);
}

void FOVHelp::animateDistance()
{
    if (!m_distance)
        return;
    m_distance->setHidden(false);
    animateNode(m_distance, 0.33f);
}

// Follows the six notes of this class: pages 2 and 4 both show the still phone with the lines,
// page 3 moves the phone, and pages 0 and 5 start nothing.
void AddLensHelp::animateToNext(double pageNumber)
{
    switch (int(std::lround(pageNumber))) {
    case 1:
        return animateCamera();
    case 2:
    case 4:
        return animateCameraStill();
    case 3:
        return animateTelephoto();
    default:
        return;
    }
}

std::shared_ptr<AddLensHelp> AddLensHelp::create(gfx::Rect frame)
{
    return make<AddLensHelp>(frame);
}

void AddLensHelp::addHelpNotes()
{
    m_explanation.push_back("If you can, place your device on a tripod (or hang it over a table) pointing at a clear "
                            "rectangle on the flo0r or wall. It could be either a framed picture or a piece of large "
                            "paper on the floor. Just make sure there's contrast with the background.");
    m_explanation.push_back(
        "Make sure the device is face on to make the rectangle of interest is as square as possible.");
    m_explanation.push_back(
        "Check that the device is detecting the corners of the picture correctly. Watch out for Shadows.");
    m_explanation.push_back("Add the supplementary lens and make sure you have a distance that allows for corner "
                            "detection with the lens and without.");
    m_explanation.push_back("Starting with the lens on, press next when it has detected the corners.");
    m_explanation.push_back("Remove the lens and press 'Done' when it has detected the new corners again.");
    // The notes are all in place by now, so a scene without a usable picture, or an unreadable
    // photograph, costs only the image and not a page.
    if (!picture() || !picture()->geometry() || picture()->geometry()->materials().empty())
        return;
    auto photograph = gfx::Image::readFile(pf::Bundle::main()->pathForResource("images/chimp.jpg"));
    if (photograph.isError())
        return;
    // The photograph stands on the picture's face as it is, upright.
    auto material = picture()->geometry()->materials().front()->copy();
    // Changes a copy, so other geometry sharing the first material keeps its look; setMaterials
    // then replaces the picture's whole list with it.
    material->diffuseProperty().setContents(photograph.value());
    picture()->geometry()->setMaterials({ material });
}

}
