/*
 * Assembles a sideways pager from two parallel lists, pictures and texts, chosen by the help type,
 * and then adds the controls that dismiss it. Movement of the scroll view goes through one handler
 * that keeps the dots current and, once a drag has settled, aligns the view to a whole page. The
 * ways of dismissing the panel meet in one closing method, which stops the timer and starts the
 * fade a single time.
 */
#include "app/help/ScrollingHelp.h"

#include <algorithm>
#include <cmath>

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/PageControl.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/help/CornerCloseButton.h"
#include "app/help/HelpPage.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettings.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace orv {

namespace {

// A picture that can't be read is logged and returned as none rather than dropped, so the pages
// after it keep their places and their texts.
std::optional<gfx::Image> bundleImage(const std::string& relativePath)
{
    auto path = pf::Bundle::main()->pathForResource(relativePath);
    auto image = gfx::Image::readFile(path);
    if (image.isError()) {
        pf::console("The help picture " + relativePath + " is missing.");
        return std::nullopt;
    }
    return image.value();
}

}

std::vector<std::string> ScrollingHelp::titles(HelpType type)
{
    if (type == HelpType::randomIntro)
        return { randomQuote() };
    // Paired by position with the picture names in silhouetteImages(): the first text goes with
    // "virtualstandin", the second with "fingers". Reordering or inserting in one list means doing
    // the same in the other.
    return {
        "Virtual stand-ins are now real 3 dimensional models of people and vehicles.",
        "Use pinch and zoom to scale, two fingers to rotate and a single finger to position in the frame.",
        "They can be shown as flat colour silhouettes or in full colour. All colours are customisable.",
        "Click on the individual swatches to change them.",
        "Click + to add more than one stand-in to create scenes.",
        "You can press and hold the model at any time to edit it.",
    };
}

std::vector<std::optional<gfx::Image>> ScrollingHelp::images(HelpType type)
{
    return type == HelpType::randomIntro ? randomIntroImages() : silhouetteImages();
}

std::vector<std::optional<gfx::Image>> ScrollingHelp::silhouetteImages()
{
    std::vector<std::optional<gfx::Image>> pictures;
    // "edit" is listed twice on purpose of pairing: the fourth and the sixth text both speak of
    // editing and share that picture.
    for (const char* name : { "virtualstandin", "fingers", "silhouettes", "edit", "add", "edit" })
        pictures.push_back(bundleImage(std::string("art.scnassets/images/") + name + ".png"));
    return pictures;
}

std::vector<std::optional<gfx::Image>> ScrollingHelp::randomIntroImages()
{
    // A single entry, matching the single text titles() gives for this type, so build() makes one
    // page and no dots.
    return { bundleImage("deer.png") };
}

// The edition's own tips go in ahead of the common ones, and since randomQuote() takes the front
// entry, the order here decides which tip is shown: the one about streaming when orvanePro() is
// true, otherwise the one about the settings area.
std::vector<std::string> ScrollingHelp::tips()
{
    std::vector<std::string> list;
    if (shell::orvanePro()) {
        list = {
            "You can stream Orvane to other devices with Orvane Stream.",
            "You can use the device volume buttons to take photos.",
            "You can move up and down lenses by simply swiping left and right on the screen.",
            "Orvane works with any lens adapter.",
            "Virtual wide-angle mode allows you to take pictures simulating lenses that are wider than the device "
            "field of view.",
        };
    }
    for (const char* tip : {
             "You can prevent these helpful tips showing, and customize Orvane, in the settings area",
             "It takes three lemmings to make a pair of slippers.",
             "You can export pictures from the gallery to your Dropbox account.",
             "Orvane automatically creates a color palette from your pictures.",
             "'Looks' allow you to preview color grading ideas live in the camera.",
             "You can add arrows and annotations to any image you take.",
             "Customizable framelines allow you to preview any crop overlay on the screen.",
             "Virtual stand ins allow you to preview people or vehicles anywhere in the frame.",
             "You can open Brisel Pro up directly from within Orvane to see sun moon and star simulations for any "
             "location.",
             "You can email a gorgeous shot plan with a location map from the gallery.",
             "You can export a collection of images as a pdf and annotate to your heart\u2019s content.",
             "Choosing a second camera allows you to see equivalent lenses on different formats.",
             "You can add a custom camera to preview any exotic device you like.",
             "Images in the gallery placed in custom folders can be reordered to make storyboards.",
             "Multiple images can be exported as PDFs from the gallery.",
             "Brisel Pro allows you to preview light on 3d buildings and terrains on any location. It\u2019s very "
             "cool.",
             "If you have a question, bug or a suggestion go the bug reporting section in the main menu.",
         })
        list.emplace_back(tip);
    return list;
}

std::string ScrollingHelp::randomQuote()
{
    // front() needs a non-empty list, which holds because the common tips are added whatever the
    // edition.
    return tips().front();
}

ScrollingHelp::ScrollingHelp(gfx::Rect frame, HelpType type)
    : ui::View(frame)
    , m_type(type)
{
}

std::shared_ptr<ScrollingHelp> ScrollingHelp::create(gfx::Rect frame, HelpType type)
{
    std::shared_ptr<ScrollingHelp> help(new ScrollingHelp(frame, type));
    // Building is a separate step because it calls shared_from_this(), which works only once a
    // shared_ptr owns the object; the constructor is too early for that.
    help->build();
    return help;
}

void ScrollingHelp::build()
{
    auto pictures = images(m_type);
    auto texts = titles(m_type);
    setBackgroundColor(accentPink());

    // The callbacks below are held by things this panel owns, such as the scroll view and the
    // timer, so they capture it weakly. Strong captures would keep the panel alive through its own
    // members.
    std::weak_ptr<ScrollingHelp> weak = std::static_pointer_cast<ScrollingHelp>(shared_from_this());
    m_scrollView = ui::ScrollView::create(bounds());
    addSubview(m_scrollView);
    m_scrollView->onScroll = [weak](ui::ScrollView& scroller) {
        if (auto self = weak.lock())
            self->scrolled(scroller);
    };
    // A second route into scrolled(), beside onScroll. Both may report the same moment, which does
    // no harm, as m_wasMoving lets the end of a movement be handled once.
    m_scrollView->panGestureRecognizer()->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->scrolled(*self->m_scrollView);
    });
    fadeInFromInvisible(*this);

    double pageWidth = m_scrollView->bounds().size.width;
    // The number of pictures, not of texts, sets the number of pages: six pictures at a page width
    // of 320 give a content width of 1920.
    m_scrollView->setContentSize({ pageWidth * double(pictures.size()), m_scrollView->bounds().size.height });
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // A picture without a matching text gets an empty string instead of a read past the end of
        // the texts.
        auto page = HelpPage::create(m_scrollView->bounds(), i < texts.size() ? texts[i] : std::string(), pictures[i]);
        // Pages lie edge to edge, so page 2 at a width of 320 starts at 640. The rounding in
        // scrolled() and scrollViewDidEndDecelerating() relies on this spacing.
        setX(*page, double(i) * orv::width(*page));
        setY(*page, 0);
        if (m_type == HelpType::randomIntro)
            page->makeTopTip();
        m_scrollView->addSubview(page);
    }

    if (pictures.size() >= 2) {
        m_pageControl = PageControl::create({ 0, 0, 200, 50 });
        m_pageControl->setNumberOfPages(int(pictures.size()));
        m_pageControl->setCurrentPage(0);
        m_pageControl->setCurrentPageIndicatorTintColor(gfx::Color::white());
        m_pageControl->setPageIndicatorTintColor(gfx::Color::black());
        addSubview(m_pageControl);
        horizontallyCenterInSuperView(*m_pageControl);
        setBottomY(*m_pageControl, bounds().size.height - 10);
    }

    // The silhouette kind is complete here: it gets no timer and no closing tap, and keeps the
    // pink background. What follows is for the top tip.
    if (m_type == HelpType::silhouette) {
        m_button = addCornerCloseButton(*this, [weak] {
            if (auto self = weak.lock())
                self->close();
        });
        return;
    }

    m_timer = pf::Timer::scheduled(6, pf::Timer::Repeats::no, [weak](pf::Timer&) {
        if (auto self = weak.lock())
            self->close();
    });
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->close();
    });
    // The tap belongs to the scroll view, while the button below is added to the panel itself, as
    // a sibling of the scroll view and above it.
    m_scrollView->addGestureRecognizer(tap);
    setBackgroundColor(helpBlue());
    auto stop = StandardButton::create({ 0, 0, 100, 40 }, "Stop Showing", gfx::Color::clear());
    addSubview(stop);
    centerInSuperView(*stop);
    setBottomY(*stop, deviceUsefulHeight() - 20);
    stop->setDidTouchUpInside([weak] {
        pf::console("Stop showing");
        // Stored before the weak pointer is tried, so the user's choice is kept even if the panel
        // has already gone.
        shell::GlobalSettings::showTips().set(false);
        if (auto self = weak.lock())
            self->close();
    });
    m_button = stop;
}

void ScrollingHelp::close()
{
    // The timer, a tap and the button may all ask; the carousel leaves once.
    if (m_timer)
        m_timer->invalidate();
    // The flag is set before the fade starts, because the panel still exists while fading and a
    // further tap can arrive in that time. The timer is null for the silhouette kind, hence the
    // check above.
    if (m_closing)
        return;
    m_closing = true;
    fadeOutAndRemove(shared_from_this());
}

void ScrollingHelp::scrolled(ui::ScrollView& scroller)
{
    // The dots follow the page mostly in view as the pages move, not only once they come to rest.
    double pageWidth = scroller.frame().size.width;
    // At a page width of 320, an offset of 150 rounds to page 0 and 170 to page 1. Pulling past
    // the first page, say to -200, rounds to -1 and is clamped to 0. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    if (m_pageControl && pageWidth > 0)
        m_pageControl->setCurrentPage(std::clamp(int(std::lround(scroller.contentOffset().x / pageWidth)), 0,
            std::max(0, m_pageControl->numberOfPages() - 1)));
    bool moving = scroller.isDragging() || scroller.isDecelerating();
    if (moving) {
        m_wasMoving = true;
        return;
    }
    // Offset changes that no drag or deceleration preceded stop here, so they don't trigger the
    // page alignment.
    if (!m_wasMoving)
        return;
    // Cleared before the call below, which sets the content offset: should that report a scroll
    // again, the nested call finds the flag off and returns instead of repeating the alignment.
    m_wasMoving = false;
    scrollViewDidEndDecelerating(scroller);
}

void ScrollingHelp::scrollViewDidEndDecelerating(ui::ScrollView& scroller)
{
    double pageWidth = scroller.frame().size.width;
    // A view without width has no pages to align to, and dividing by zero would give no usable
    // page number.
    if (pageWidth <= 0)
        return;
    // An offset of 650 at a page width of 320 is 2.03 pages, so page 2 is chosen and the offset
    // becomes 640; the vertical offset is left as it was.
    double page = std::round(scroller.contentOffset().x / pageWidth);
    // Pages: the scroll view comes to rest on a whole page.
    scroller.setContentOffset({ page * pageWidth, scroller.contentOffset().y });
    if (m_pageControl)
        m_pageControl->setCurrentPage(int(page));
}

}
