// The blur's vector forms, 16 bytes at a time and 32 where the processor has them, against its plain loops: the same
// bytes for every backdrop, view and dim.

#include "platform/ui/BlurView.h"
#include "platform/ui/VideoLayerView.h"
#include "platform/ui/Window.h"

#include "platform/core/Vectors.h"

#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The blur's forms this processor runs, plain first.
std::vector<pf::Vectors> blurForms()
{
    std::vector<pf::Vectors> forms { pf::Vectors::plain };
    for (pf::Vectors v : { pf::Vectors::sse2, pf::Vectors::avx2 })
        if (pf::vectorsAvailable() >= v)
            forms.push_back(v);
    return forms;
}

// Opaque pixels reaching every level of each part: blue rising across, green down, red across the other way, each
// with noise of up to a quarter of the levels either way, clamped at both ends.
std::vector<std::uint8_t> noise(int width, int height, std::uint32_t seed)
{
    std::vector<std::uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int rise[3] = { 255 * (width - 1 - x) / std::max(1, width - 1), 255 * y / std::max(1, height - 1),
                255 * x / std::max(1, width - 1) };
            std::uint8_t* pixel = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            for (int k = 0; k < 3; ++k) {
                seed = seed * 1103515245u + 12345u;
                pixel[k] = std::uint8_t(std::clamp(rise[k] + int(seed >> 24) / 2 - 64, 0, 255));
            }
            pixel[3] = 255;
        }
    return rgba;
}

}

TEST(BlurViewTest, EachBoxPassGivesTheSameBytesInEveryForm)
{
    // Rows of a few bytes past any run of sixteen, and boxes up to sixteen pixels wide (which the vector forms
    // take) and past it.
    struct Size {
        int width, height;
    };
    for (const Size size : { Size { 1, 5 }, Size { 3, 2 }, Size { 5, 9 }, Size { 37, 23 }, Size { 70, 11 } })
        for (int radius : { 1, 2, 7, 8, 11 }) {
            SCOPED_TRACE(testing::Message() << size.width << " by " << size.height << ", radius " << radius);
            const auto rgba = noise(size.width, size.height, std::uint32_t(radius * 31 + size.width));
            const auto image = gfx::Image::fromRGBA(rgba.data(), size.width, size.height, size.width * 4);
            std::optional<gfx::Image> plain;
            for (pf::Vectors form : blurForms()) {
                SCOPED_TRACE(form);
                pf::VectorsUpTo upTo(form);
                const gfx::Image blurred = ui::BlurView::blurred(image, radius);
                if (!plain)
                    plain = blurred;
                else
                    EXPECT_EQ(test::differentRows(blurred, *plain), 0) << "rows that differ";
            }
        }
}

TEST(BlurViewTest, WhatABlurShowsIsTheSameInEveryForm)
{
    // A live picture under black and white views, and a blur over it: off the window's pixels and on odd ones,
    // views whose rows end past any run of eight or four pixels, cut by the window's edge or over all of it (where
    // the window keeps the scene behind it and new pictures change only part of it), with a dim over it folded into
    // what the blur writes, each style, and a box past sixteen pixels.
    struct Case {
        const char* why;
        double scale;
        gfx::Rect blur;
        double radius;
        ui::BlurStyle style;
        std::optional<gfx::Color> dim;
    };
    const gfx::Size window { 200, 150 };
    const gfx::Rect all { {}, window };
    const Case cases[] = {
        { "on odd pixels", 1, { 13, 7, 61, 37 }, 20, ui::BlurStyle::light, std::nullopt },
        { "off the pixels", 1.5, { 37.5, 101.25, 63, 47.5 }, 20, ui::BlurStyle::dark, std::nullopt },
        { "cut by the window's edge", 1.52, { 150.25, -10, 70, 61.5 }, 12, ui::BlurStyle::light, std::nullopt },
        { "an alert's", 2, all, 8, ui::BlurStyle::dark, gfx::Color::black().withAlpha(0.7) },
        { "an alert's in a 1554 by 1080 window", 1554.0 / 1180, all, 8, ui::BlurStyle::dark,
            gfx::Color::rgba(0.1, 0.3, 0.8, 0.55) },
        { "dimmed in part of the window", 1.5, { 21, 13, 97, 77 }, 20, ui::BlurStyle::light,
            gfx::Color::white().withAlpha(0.4) },
        { "a wide box under a dim that hides it", 1, { 0, 0, 200, 141 }, 70, ui::BlurStyle::dark,
            gfx::Color::rgba(0.9, 0.2, 0.1, 1) },
    };
    constexpr int frames = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<gfx::Image> plain;
        for (pf::Vectors form : blurForms()) {
            SCOPED_TRACE(form);
            pf::VectorsUpTo upTo(form);
            auto shown = ui::Window::create(window, c.scale);
            shown->setTracksDamage(true);
            shown->setBackgroundColor(gfx::Color::fromHex(0x181818));
            auto root = ui::View::create();
            shown->setRootView(root);
            auto video = ui::VideoLayerView::create({ 17, 9, 151, 113 });
            root->addSubview(video);
            for (auto [frame, colour] : { std::pair { gfx::Rect { 120, 80, 70, 60 }, gfx::Color::white() },
                     std::pair { gfx::Rect { 5, 100, 60, 45 }, gfx::Color::black() } }) {
                auto view = ui::View::create(frame);
                view->setBackgroundColor(colour);
                root->addSubview(view);
            }
            auto blur = ui::BlurView::create(c.blur, c.style);
            blur->setRadius(c.radius);
            root->addSubview(blur);
            if (c.dim) {
                auto dim = ui::View::create(c.blur);
                dim->setBackgroundColor(*c.dim);
                root->addSubview(dim);
            }
            for (int frame = 0; frame < frames; ++frame) {
                SCOPED_TRACE(frame);
                const auto pixels = noise(video->pixelWidth(), video->pixelHeight(), std::uint32_t(frame + 1));
                video->setPicture(gfx::Image::fromRGBA(
                    pixels.data(), video->pixelWidth(), video->pixelHeight(), video->pixelWidth() * 4, c.scale));
                gfx::Image image = shown->render();
                if (form == pf::Vectors::plain)
                    plain.push_back(image);
                else
                    EXPECT_EQ(test::differentRows(image, plain[size_t(frame)]), 0) << "rows that differ";
            }
        }
    }
}

TEST(BlurViewTest, ADimWrittenWithTheBlurIsTheSameInEveryFormForEveryAlphaOverEveryLevel)
{
    // Cells of 8 by 8 pixels, one of each grey level, which the blur's squares of 4 by 4 reduce to their level
    // whole and, with no box passes, washed by each style's tint (between them every level), stretch back as they
    // are in each cell's middle: the dim over them meets every level, for every alpha a colour's level can have.
    // A window for each form, each drawn again as the dim changes.
    for (ui::BlurStyle style : { ui::BlurStyle::light, ui::BlurStyle::dark }) {
        SCOPED_TRACE(style == ui::BlurStyle::light ? "light" : "dark");
        struct Shown {
            pf::Vectors form;
            std::shared_ptr<ui::Window> window;
            std::shared_ptr<ui::BlurView> blur;
            std::shared_ptr<ui::View> dim;
        };
        std::vector<Shown> shown;
        for (pf::Vectors form : blurForms()) {
            Shown s { form, ui::Window::create({ 128, 128 }, 1), ui::BlurView::create({ 0, 0, 128, 128 }, style),
                ui::View::create({ 0, 0, 128, 128 }) };
            s.window->setTracksDamage(true);
            auto root = ui::View::create();
            s.window->setRootView(root);
            for (int level = 0; level < 256; ++level) {
                auto cell = ui::View::create({ 8.0 * (level % 16), 8.0 * (level / 16), 8, 8 });
                cell->setBackgroundColor(gfx::Color::fromHex(0x010101u * unsigned(level)));
                root->addSubview(cell);
            }
            s.blur->setRadius(0);
            root->addSubview(s.blur);
            root->addSubview(s.dim);
            shown.push_back(s);
        }
        for (unsigned rgb : { 0x000000u, 0x2a7fd3u })
            for (int alpha = 1; alpha <= 255; ++alpha) {
                SCOPED_TRACE(testing::Message() << "colour " << rgb << ", alpha " << alpha);
                std::optional<gfx::Image> plain;
                for (const Shown& s : shown) {
                    SCOPED_TRACE(s.form);
                    s.dim->setBackgroundColor(gfx::Color::fromHex(rgb, alpha / 255.0));
                    ASSERT_EQ(s.window->dimOver(*s.blur), s.dim.get());
                    pf::VectorsUpTo upTo(s.form);
                    gfx::Image image = s.window->render();
                    if (!plain)
                        plain = image;
                    else
                        EXPECT_EQ(test::differentRows(image, *plain), 0) << "rows that differ";
                }
            }
    }
}
