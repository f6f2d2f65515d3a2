#include "app/pickers/PickerLook.h"

#include "app/ui/IconView.h"
#include "app/ui/MyFont.h"
#include "app/ui/TextFieldClearButton.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButtonType.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Controls.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"

namespace orv {

const gfx::Color& topBarColor()
{
    return darkerGrayBack();
}

const gfx::Color& mainViewBack()
{
    return universalGreyBack();
}

decl::AnyView pickerAlert(const decl::AnyView& view, decl::Binding<bool> isPresented, decl::AnyView content,
    std::vector<PickerAlertAction> actions)
{
    using namespace decl;
    if (!isPresented.get())
        return view;
    std::vector<AnyView> buttons;
    for (auto& item : actions) {
        auto action = item.action;
        buttons.push_back(Button(item.label.fixedSize().padding(10), [isPresented, action] {
            isPresented.set(false);
            if (action)
                action();
        }));
    }
    auto card = VStack(HorizontalAlignment::center, 16, { content, HStack(VerticalAlignment::center, 30, buttons) })
                    .padding(20)
                    .frame({ .minWidth = 280 })
                    .background(RoundedRectangle(12).fill(mainViewBack()))
                    .overlay(RoundedRectangle(12).stroke(gfx::Color::gray().withAlpha(0.3), 1).allowsHitTesting(false));
    return ZStack({
        view.disabled(true),
        ColorView(gfx::Color::black().withAlpha(0.5)).ignoresSafeArea(),
        card,
    });
}

decl::ViewId objectId(const store::Object& object)
{
    return decl::ViewId(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&object)));
}

decl::AnyView clearableField(const std::string& placeholder, decl::Binding<std::string> text, double width)
{
    using namespace decl;
    auto field = TextFieldClearButton { text }.body(TextField(placeholder, text))
                     .padding(10)
                     .frame(width, std::nullopt)
                     .background(gfx::Color::gray().withAlpha(0.2));
    return titleStyle(field, MyFont::FontSize::small, gfx::Color::white()).cornerRadius(5).padding(10);
}

decl::AnyView trashSymbol(double size)
{
    return decl::AnyView(IconView { systemRed, SimpleButtonType::deleteButton }).frame(size, size);
}

}
