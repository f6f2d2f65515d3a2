// The trim screen and the bridge to its movie editor.

#include "app/videoedit/TrimVideoView.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/controls/RoundedButton.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/ui/CloseCross.h"
#include "app/ui/MainBarViewWithTopMenuBar.h"
#include "app/videoedit/MovieEditor.h"
#include "app/videoedit/TrimVideoCoordinator.h"
#include "app/viewkit/ContentShape.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Button.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewRepresentable.h"

namespace orv {

namespace {

/// The outlined 200 by 35 capsule of the screens' action buttons, its title in the accent colour.
decl::AnyView trimButton(std::function<void()> tap)
{
    using namespace decl;
    // Builds the trim screen around state that outlives each pass of body: the editor, the trim
    // flag and the flag that opens the question. The editor reports to the coordinator that
    // VideoEditor sets as its delegate; this raises showTrim and the button appears. Its tap
    // raises exportOptions, and the choice made in the alert calls trimVideo on the same editor.
    auto title = titleStyle(Text("TRIM VIDEO"), MyFont::FontSize::regular, galleryAppColor()).frame(200, 35);
    auto label = contentShape(title, [](const gfx::Rect& rect) { return gfx::BezierPath::rect(rect); });
    return roundedButton(Button(label, std::move(tap)));
}

}

decl::AnyView VideoEditor::body(decl::Context& context) const
{
    // Made once for this place and kept while it stays; later bridge values do not replace it.
    auto settings = this->settings;
    auto coordinator = context.state(std::make_shared<TrimVideoCoordinator>(showTrim, [settings] {
        if (settings)
            settings->filterGalleryData();
    }));
    auto editor = moviePlayer;
    auto held = *coordinator;
    // The factory hands back the screen's existing editor. The editor holds its delegate weakly,
    // so the coordinator lives through the context's state and the copy captured here.
    return decl::ViewRepresentable::of<MovieEditor>([editor] { return editor; },
        [held](MovieEditor& view, const decl::EnvironmentValues&) { view.delegate = held; });
}

decl::AnyView TrimVideoView::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<GallerySettings>();
    auto showTrim = context.state(false);
    auto exportOptions = context.state(false);
    // The state holds a slot for the editor, not the editor itself. The argument is evaluated on
    // each pass, so only an empty slot is made and dropped again, while MovieEditor::create runs
    // just once, when the kept slot is still empty.
    auto holder = context.state(std::make_shared<std::shared_ptr<MovieEditor>>());
    if (!*holder.get())
        *holder.get() = MovieEditor::create();
    auto moviePlayer = *holder.get();

    // The order is the order on the bar: the spacer pushes the rest to the trailing side, and the
    // cross stays last whether or not the button is there.
    std::vector<AnyView> header { Spacer() };
    if (showTrim.get())
        header.push_back(trimButton([exportOptions] { exportOptions.set(true); }));
    header.push_back(AnyView(CloseCross { [settings] {
        if (settings)
            settings->trimVideo = false;
    } }).padding(edgeLeading, 20));

    auto editorArea = VStack({ AnyView(VideoEditor { showTrim.binding(), settings, moviePlayer }) });
    auto option = [](const char* text, gfx::Color color) {
        return titleStyle(Text(text), MyFont::FontSize::regular, color).fixedSize();
    };
    return customAlert(
        AnyView(MainBarViewWithTopMenuBar {
            HStack(VerticalAlignment::center, std::nullopt, std::move(header)), editorArea }),
        std::nullopt, exportOptions.binding(),
        [] {
            return AnyView(VStack(HorizontalAlignment::center, 10,
                { titleStyle(Text("Would you like to overrite the existing video or save to a new one?"),
                    MyFont::FontSize::small, gfx::Color::gray()) }));
        },
        [option, moviePlayer] {
            // True overwrites the shot's movie and false saves a new shot; CANCEL does no work of
            // its own.
            return AnyView(Group({
                Button(option("OVERWRITE", galleryAppColor()), [moviePlayer] { moviePlayer->trimVideo(true); }),
                Button(option("NEW", galleryAppColor()), [moviePlayer] { moviePlayer->trimVideo(false); }),
                Button(option("CANCEL", gfx::Color::white()), ButtonRole::cancel, [] {}),
            }));
        })
        .onAppear([settings, moviePlayer] {
            if (!settings)
                return;
            // The handler goes in before the shot, so the editor already has it when setMeta runs.
            // Without a current shot, setMeta is not called.
            moviePlayer->setGalleryHandler(settings->handler());
            if (auto shot = settings->currentDetail.get())
                moviePlayer->setMeta(shot);
        });
}

}
