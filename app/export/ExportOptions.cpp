#include "app/export/ExportOptions.h"

#include "app/controls/IconView.h"
#include "app/controls/RoundedButton.h"
#include "app/controls/SegmentedPicker.h"
#include "app/export/ActivityIndicator.h"
#include "app/export/ExportActions.h"
#include "app/export/ExportOptionView.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/galleryviews/GalleryViewOption.h"
#include "app/ui/CloseCross.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Layout.h"
#include "platform/decl/ProgressView.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/State.h"
#include "platform/decl/Text.h"

#include <fmt/core.h>

namespace orv {

namespace {

using namespace decl;

// The spinner layer over the content while an export works; a long one shows how far it is and can be stopped.
AnyView withSpinner(AnyView content, const std::shared_ptr<GallerySettings>& settings)
{
    std::vector<AnyView> layers { ColorView(mainViewBack()).ignoresSafeArea(), std::move(content) };
    if (auto fraction = settings->exportProgress.get()) {
        auto stop = [settings] { settings->exportStopped = true; };
        layers.push_back(ColorView(gfx::Color::black().withAlpha(0.6)).ignoresSafeArea());
        layers.push_back(VStack(HorizontalAlignment::center, 16,
            {
                titleStyle(Text(fmt::format("EXPORTING {}%", static_cast<int>(*fraction * 100))),
                    MyFont::FontSize::title, gfx::Color::white()),
                AnyView(ProgressView(*fraction).foregroundColor(galleryAppColor())).frame(260, std::nullopt),
                AnyView(RoundedButton { "CANCEL", true, false, galleryAppColor(), stop }),
            }));
    } else if (settings->showSpinner.get()) {
        layers.push_back(ActivityIndicator().frame(50, 50));
    }
    return ZStack(std::move(layers));
}

// A row of tiles with equal flexible spacers around and between them, their tops on one line so that pictures and
// titles line up whatever the length of the descriptions under them. The row is measured before the sheet's spacers,
// so a short screen shrinks the space around it, not its pictures.
AnyView tileRow(const std::vector<ExportType>& kinds, std::optional<double> fixedWidth,
    const std::function<void(ExportType)>& tapped)
{
    std::vector<AnyView> row { Spacer() };
    for (auto kind : kinds) {
        AnyView tile = ExportOptionView(kind);
        // At least 140 points wide, so the spacers beside them do not squeeze the tiles into tall columns of text.
        tile = fixedWidth ? tile.frame(*fixedWidth, std::nullopt) : tile.frame({ .minWidth = 140, .maxWidth = 150 });
        row.push_back(tile.onTapGesture([tapped, kind] { tapped(kind); }));
        row.push_back(Spacer());
    }
    return HStack(VerticalAlignment::top, std::nullopt, std::move(row)).layoutPriority(1);
}

// "EDIT METADATA" and "EDIT": close the sheet and show the shot's metadata page.
std::function<void()> toMetadata(const std::shared_ptr<GallerySettings>& settings)
{
    return [settings] {
        settings->exportOptions = false;
        settings->galleryViewOption = GalleryViewOption::metaData;
    };
}

}

AnyView ExportOptions::body(Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto actions = this->actions;
    auto header
        = ZStack({
                     titleStyle(Text("Single shot export options"), MyFont::FontSize::title, gfx::Color::white()),
                     HStack({ Spacer(), AnyView(CloseCross {}) }),
                 })
              .frame({ .maxWidth = infinity })
              .frame(std::nullopt, galleryTopMenuHeight);
    auto tiles = tileRow({ ExportType::none, ExportType::simple, ExportType::meta, ExportType::shotplan }, std::nullopt,
        [actions](ExportType kind) {
            if (!actions)
                return;
            if (kind == ExportType::shotplan)
                withAnimation([actions] { actions->jumpToShotPlan(); });
            else
                actions->exportImage(kind);
        });
    auto content = VStack(HorizontalAlignment::center, std::nullopt,
        std::vector<AnyView> {
            header,
            titleStyle(Text("Review notes & metadata before exporting to refine your shot planning"),
                MyFont::FontSize::title, gfx::Color::gray()),
            tiles,
            Spacer(),
            HStack(
                { AnyView(RoundedButton { "EDIT METADATA", true, false, galleryAppColor(), toMetadata(settings) }) }),
            Spacer(),
        });
    return withSpinner(content, settings);
}

AnyView ExportOptionsMultiple::body(Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto exportType = context.state<int>(0);
    auto shown = context.state<ExportOption>(ExportOption::PDF);
    auto actions = this->actions;

    SegmentedPicker picker { galleryAppColor(), { "EXPORT SEQUENCES", "EXPORT AS SHOTS" }, exportType.binding(),
        std::nullopt, false,
        [exportType, shown] { withAnimation([exportType, shown] { shown.set(ExportOption(exportType.get())); }); } };
    auto closeButton = Button(AnyView(IconView { appColor(), SimpleButtonType::cross }).frame(30, 30), [settings] {
        withAnimation([settings] { settings->exportOptions = false; });
    }).frame(40, 40);
    auto header = ZStack({
                             AnyView(picker).frame(300, std::nullopt),
                             HStack({ Spacer(), AnyView(closeButton) }),
                         })
                      .frame({ .maxWidth = infinity })
                      .frame(std::nullopt, galleryTopMenuHeight);

    bool separate = shown.get() == ExportOption::separate;
    auto tiles = separate ? tileRow(separateOptions, std::nullopt,
                     [actions](ExportType kind) {
                         if (actions)
                             actions->exportSelectedToFiles(kind);
                     })
                          : tileRow(PdfOptions, 150.0, [actions](ExportType kind) {
                                if (actions)
                                    actions->exportMultipleImagesPDF(kind);
                            });
    auto notice = HStack({
        titleStyle(Text("IMPORTANT!"), MyFont::FontSize::regular, gfx::Color::white()).frame(std::nullopt, 40),
        titleStyle(
            Text("Before exporting images, add or edit notes and metadata to help better communicate your ideas."),
            MyFont::FontSize::regular, gfx::Color::gray())
            .lineLimit(3)
            .frame(std::nullopt, 40),
        AnyView(RoundedButton { "EDIT", true, false, galleryAppColor(), toMetadata(settings) }),
    });
    auto content = VStack(
        HorizontalAlignment::center, std::nullopt, std::vector<AnyView> { header, tiles, Spacer(), notice, Spacer() });
    return withSpinner(content, settings);
}

AnyView exportSheet(const std::shared_ptr<ExportActions>& actions, bool oneShotLayout)
{
    if (oneShotLayout)
        return ExportOptions { actions };
    return ExportOptionsMultiple { actions };
}

}
