#include "LogRecorder.h"
#include "TempFolder.h"

#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <numbers>

using Platform::Color;
using Platform::FontRequest;
using Platform::ImageData;
using Platform::Rect;
using Platform::SdlWindow;
using Platform::Transform2D;
using Platform::Vec2;

namespace {

using Rgba = std::array<int, 4>;

constexpr Color black{0, 0, 0, 1};
constexpr Color red{1, 0, 0, 1};
constexpr Color blue{0, 0, 1, 1};

// Left half blue, right half green, in a 10 by 10 view box.
constexpr const char* twoToneSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
<rect x="0" y="0" width="5" height="10" fill="#0000ff"/><rect x="5" y="0" width="5" height="10" fill="#00ff00"/></svg>)";

Rgba PixelAt(const ImageData& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

bool Near(const Rgba& actual, const Rgba& expected, int tolerance = 3) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::ofstream(assets.path() / "two-tone.svg") << twoToneSvg;
        std::ofstream(assets.path() / "broken.svg") << "this is no picture at all";
        std::ofstream(assets.path() / "broken.png") << "not a picture";
        std::filesystem::create_directories(assets.path() / "Fonts");
        std::filesystem::copy_file(std::filesystem::path(FT_ASSET_DIR) / "Fonts" / "Lato-Regular.ttf",
                                   assets.path() / "Fonts" / "Lato-Regular.ttf");
        SdlWindow::Options options;
        options.offscreen = true;
        options.width = 64;
        options.height = 64;
        options.assetFolder = assets.path().string();
        std::string error;
        window = SdlWindow::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
    }

    Platform::Renderer& renderer() { return window->renderer(); }

    // Draws one frame and returns it as the player would have seen it.
    template <typename Draw>
    ImageData Frame(Draw draw) {
        renderer().BeginFrame(black);
        draw(renderer());
        renderer().EndFrame();
        return renderer().ReadScreen();
    }

    TempFolder assets;
    std::unique_ptr<SdlWindow> window;
};

} // namespace

TEST_F(SdlRendererTest, OffscreenWindowDrawsInSoftware) {
    EXPECT_TRUE(window->offscreen());
    EXPECT_FALSE(window->accelerated());
    EXPECT_EQ(renderer().outputSize(), (Vec2{64, 64}));
    EXPECT_TRUE(renderer().ReadScreen().empty());
}

TEST_F(SdlRendererTest, FillsRectanglesUnderTransformsWithAlpha) {
    const ImageData image = Frame([](Platform::Renderer& r) {
        r.FillRect(Transform2D::Translation({10, 10}), {20, 10}, red);
        // A 20 by 20 square turned 45 degrees about its centre at (40, 40).
        const Transform2D turned = Transform2D::Translation({40, 40}) *
                                   Transform2D::Rotation(std::numbers::pi_v<float> / 4) *
                                   Transform2D::Translation({-10, -10});
        r.FillRect(turned, {20, 20}, blue);
        r.FillRect(Transform2D::Translation({0, 56}), {64, 8}, Color{1, 1, 1, 0.5f});
    });
    ASSERT_EQ(image.width, 64);
    EXPECT_TRUE(Near(PixelAt(image, 15, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 31, 15), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 40, 40), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 40, 28), {0, 0, 255, 255})) << "a diamond reaches up to 40 - 14";
    EXPECT_TRUE(Near(PixelAt(image, 31, 31), {0, 0, 0, 255})) << "the square's corner is turned away";
    EXPECT_TRUE(Near(PixelAt(image, 20, 60), {128, 128, 128, 255}));
}

TEST_F(SdlRendererTest, SvgSpritesAreRasterizedAtTheDrawnSizeAndTinted) {
    const auto sprite = renderer().LoadSprite("two-tone.svg", 40, 20);
    ASSERT_TRUE(sprite->ready());
    EXPECT_EQ(sprite->width(), 40);
    EXPECT_GE(sprite->height(), 20) << "a square picture stretched wide keeps its detail on both axes";
    EXPECT_EQ(renderer().LoadSprite("two-tone.svg", 40, 20), sprite) << "one raster per size";
    EXPECT_NE(renderer().LoadSprite("two-tone.svg", 20, 20), sprite);

    const ImageData image = Frame([&](Platform::Renderer& r) {
        r.DrawTexture(*sprite, Transform2D::Translation({0, 0}), {40, 20}, Color{1, 1, 1, 1});
        r.DrawTexture(*sprite, Transform2D::Translation({0, 30}), {40, 20}, Color{1, 1, 1, 0.5f});
    });
    EXPECT_TRUE(Near(PixelAt(image, 5, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 35, 10), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 35, 40), {0, 128, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 50, 10), {0, 0, 0, 255}));
}

TEST_F(SdlRendererTest, AMissingOrBrokenSpriteIsReportedOnceAndDrawsNothing) {
    LogRecorder log;
    for (const char* path : {"missing.svg", "broken.svg", "broken.png"}) {
        const auto first = renderer().LoadSprite(path, 16, 16);
        const auto second = renderer().LoadSprite(path, 32, 32);
        EXPECT_TRUE(first->failed()) << path;
        EXPECT_FALSE(second->ready()) << path;
        EXPECT_EQ(log.CountErrorsContaining(path), 1) << path;
        const ImageData image = Frame([&](Platform::Renderer& r) {
            r.DrawTexture(*first, Transform2D{}, {64, 64}, Color{1, 1, 1, 1});
        });
        EXPECT_TRUE(Near(PixelAt(image, 8, 8), {0, 0, 0, 255})) << path;
    }
}

TEST_F(SdlRendererTest, RadialFillDrawsTheSectorFromTheTop) {
    struct Case {
        float fill;
        bool clockwise;
        std::array<bool, 4> quadrants; // top-right, bottom-right, bottom-left, top-left
    };
    const Case cases[] = {
        {0.25f, true, {true, false, false, false}}, {0.25f, false, {false, false, false, true}},
        {0.5f, true, {true, true, false, false}},   {0.75f, false, {false, true, true, true}},
        {1.0f, true, {true, true, true, true}},     {0.0f, true, {false, false, false, false}},
    };
    const std::array<Vec2, 4> probes{Vec2{44, 12}, Vec2{44, 44}, Vec2{12, 44}, Vec2{12, 12}};
    const auto sprite = renderer().LoadSprite("two-tone.svg", 64, 64);
    for (const Case& c : cases) {
        const ImageData plain = Frame([&](Platform::Renderer& r) {
            r.FillRectRadial(Transform2D{}, {64, 64}, red, c.fill, c.clockwise);
        });
        const ImageData textured = Frame([&](Platform::Renderer& r) {
            r.DrawTextureRadial(*sprite, Transform2D{}, {64, 64}, Color{1, 1, 1, 1}, c.fill, c.clockwise);
        });
        for (std::size_t q = 0; q < 4; ++q) {
            const int x = static_cast<int>(probes[q].x);
            const int y = static_cast<int>(probes[q].y);
            const Rgba expectedPlain = c.quadrants[q] ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 255};
            const Rgba spriteColour = x < 32 ? Rgba{0, 0, 255, 255} : Rgba{0, 255, 0, 255};
            const Rgba expectedTextured = c.quadrants[q] ? spriteColour : Rgba{0, 0, 0, 255};
            EXPECT_TRUE(Near(PixelAt(plain, x, y), expectedPlain)) << c.fill << " quadrant " << q;
            EXPECT_TRUE(Near(PixelAt(textured, x, y), expectedTextured)) << c.fill << " quadrant " << q;
        }
    }
}

TEST_F(SdlRendererTest, TextIsDrawnInItsColourWithinItsMeasuredWidth) {
    const FontRequest font{"Fonts/Lato-Regular.ttf", 24};
    const float width = renderer().MeasureText("Hi", font);
    const auto metrics = renderer().MeasureFont(font);
    EXPECT_GT(width, 10);
    EXPECT_LT(width, 40);
    EXPECT_GT(renderer().MeasureText("HiHi", font), width * 1.8f);
    EXPECT_GT(metrics.ascent, 10);
    EXPECT_GT(metrics.descent, 0);
    EXPECT_GE(metrics.lineHeight, metrics.ascent + metrics.descent - 1);

    const ImageData image = Frame([&](Platform::Renderer& r) {
        r.DrawText("Hi", font, Transform2D::Translation({4, 4}), Color{0, 1, 0, 1});
    });
    int lit = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Rgba p = PixelAt(image, x, y);
            if (p[1] > 128) {
                ++lit;
                EXPECT_EQ(p[0], 0);
                EXPECT_LT(x, 4 + static_cast<int>(width) + 1);
                EXPECT_LT(y, 4 + static_cast<int>(metrics.lineHeight) + 1);
            }
        }
    }
    EXPECT_GT(lit, 20);
}

TEST_F(SdlRendererTest, ScaledTextIsRasterizedAtItsScreenSize) {
    const FontRequest font{"Fonts/Lato-Regular.ttf", 12};
    const float width = renderer().MeasureText("Hi", font);
    const auto rightmostLit = [](const ImageData& image) {
        int right = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (PixelAt(image, x, y)[0] > 128) {
                    right = std::max(right, x);
                }
            }
        }
        return right;
    };
    const int plain = rightmostLit(Frame([&](Platform::Renderer& r) {
        r.DrawText("Hi", font, Transform2D{}, Color{1, 1, 1, 1});
    }));
    const int doubled = rightmostLit(Frame([&](Platform::Renderer& r) {
        r.DrawText("Hi", font, Transform2D::Scale({2, 2}), Color{1, 1, 1, 1});
    }));
    EXPECT_LE(plain, static_cast<int>(width) + 1);
    EXPECT_GE(doubled, 2 * plain - 3);
    EXPECT_LE(doubled, 2 * static_cast<int>(width) + 2);
}

TEST_F(SdlRendererTest, AMissingFontIsReportedOnceAndMeasuresNothing) {
    LogRecorder log;
    const FontRequest font{"Fonts/Missing.ttf", 24};
    EXPECT_EQ(renderer().MeasureText("Hi", font), 0);
    const ImageData image = Frame([&](Platform::Renderer& r) { r.DrawText("Hi", font, Transform2D{}, red); });
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), {0, 0, 0, 255}));
    EXPECT_EQ(log.CountErrorsContaining("Fonts/Missing.ttf"), 1);
}

TEST_F(SdlRendererTest, NestedClipsIntersect) {
    const ImageData image = Frame([](Platform::Renderer& r) {
        r.PushClip(Rect{0, 0, 20, 64});
        r.PushClip(Rect{10, 0, 40, 32});
        r.FillRect(Transform2D{}, {64, 64}, red);
        r.PushClip(Rect{40, 40, 10, 10});
        r.FillRect(Transform2D{}, {64, 64}, blue);
        r.PopClip();
        r.PopClip();
        r.FillRect(Transform2D::Translation({0, 40}), {64, 4}, blue);
        r.PopClip();
        r.FillRect(Transform2D::Translation({0, 60}), {64, 4}, blue);
    });
    EXPECT_TRUE(Near(PixelAt(image, 5, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 15, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 25, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 15, 35), {0, 0, 0, 255})) << "outside the inner clip";
    EXPECT_TRUE(Near(PixelAt(image, 45, 45), {0, 0, 0, 255})) << "an empty intersection draws nothing";
    EXPECT_TRUE(Near(PixelAt(image, 5, 42), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 25, 42), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 50, 62), {0, 0, 255, 255}));
}

TEST_F(SdlRendererTest, OffscreenImagesAreSeparateFromTheScreen) {
    ImageData offscreen;
    ImageData inner;
    const ImageData screen = Frame([&](Platform::Renderer& r) {
        r.PushClip(Rect{0, 0, 8, 8});
        r.BeginOffscreen(16, 8, Color{0, 0, 0, 0});
        EXPECT_EQ(r.outputSize(), (Vec2{16, 8}));
        r.FillRect(Transform2D::Translation({8, 0}), {8, 8}, red);
        r.BeginOffscreen(4, 4, blue);
        inner = r.EndOffscreen();
        offscreen = r.EndOffscreen();
        EXPECT_EQ(r.outputSize(), (Vec2{64, 64}));
        r.FillRect(Transform2D{}, {64, 64}, blue);
    });
    ASSERT_EQ(offscreen.width, 16);
    ASSERT_EQ(offscreen.height, 8);
    EXPECT_TRUE(Near(PixelAt(offscreen, 2, 2), {0, 0, 0, 0})) << "cleared to transparent";
    EXPECT_TRUE(Near(PixelAt(offscreen, 12, 4), {255, 0, 0, 255})) << "the screen's clip does not apply";
    ASSERT_EQ(inner.width, 4);
    EXPECT_TRUE(Near(PixelAt(inner, 1, 1), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(screen, 4, 4), {0, 0, 255, 255})) << "the screen's clip is back";
    EXPECT_TRUE(Near(PixelAt(screen, 12, 4), {0, 0, 0, 255}));
}

TEST_F(SdlRendererTest, ReadScreenGivesTheLastFinishedFrame) {
    Frame([](Platform::Renderer& r) { r.FillRect(Transform2D{}, {64, 64}, red); });
    renderer().BeginFrame(blue);
    const ImageData during = renderer().ReadScreen();
    renderer().EndFrame();
    ASSERT_FALSE(during.empty());
    EXPECT_TRUE(Near(PixelAt(during, 30, 30), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(renderer().ReadScreen(), 30, 30), {0, 0, 255, 255}));
}

TEST_F(SdlRendererTest, AScreenshotSurvivesPngAndJpeg) {
    const auto sprite = renderer().LoadSprite("two-tone.svg", 32, 32);
    const ImageData screen = Frame([&](Platform::Renderer& r) {
        r.DrawTexture(*sprite, Transform2D::Translation({16, 16}), {32, 32}, Color{1, 1, 1, 1});
        r.FillRectRadial(Transform2D{}, {16, 16}, red, 0.3f, true);
    });
    Platform::SdlImageCodec codec;

    const auto png = codec.EncodePng(screen);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(png->begin(), png->begin() + 4),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    const auto fromPng = codec.Decode(*png);
    ASSERT_TRUE(fromPng.has_value());
    EXPECT_EQ(fromPng->width, screen.width);
    EXPECT_EQ(fromPng->height, screen.height);
    EXPECT_EQ(fromPng->rgba, screen.rgba);

    const auto jpeg = codec.EncodeJpeg(screen, 95);
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
    const auto fromJpeg = codec.Decode(*jpeg);
    ASSERT_TRUE(fromJpeg.has_value());
    EXPECT_EQ(fromJpeg->width, screen.width);
    EXPECT_TRUE(Near(PixelAt(*fromJpeg, 20, 32), PixelAt(screen, 20, 32), 24));
    EXPECT_TRUE(Near(PixelAt(*fromJpeg, 44, 32), PixelAt(screen, 44, 32), 24));
}

TEST(SdlImageCodec, BadInputIsReportedNotCrashed) {
    LogRecorder log;
    Platform::SdlImageCodec codec;
    EXPECT_FALSE(codec.Decode({'n', 'o', 'p', 'e'}).has_value());
    EXPECT_FALSE(codec.Decode({}).has_value());
    EXPECT_FALSE(codec.EncodePng(ImageData{}).has_value());
    EXPECT_FALSE(codec.EncodeJpeg(ImageData{4, 4, std::vector<std::uint8_t>(8)}, 90).has_value());
    EXPECT_EQ(log.errors.size(), 4u);
}
