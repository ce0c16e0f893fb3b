/*
 * Draws small scenes through the SDL renderer and compares single pixels or whole pictures with
 * what they should show. Most tests share a 64 by 64 offscreen window: Frame opens a frame, runs
 * the drawing calls, closes it and reads the result back. Others drive SdlRenderer, SdlMesh or
 * SdlImageCodec directly, to reach sizes, renderers and input that the window does not offer. The
 * later tests concern work the renderer leaves out: repeated frames, unchanged regions and a still
 * layer must give the same picture as a whole drawing. They force that whole drawing with
 * ResetTargets, so the order of frames and resets matters there.
 */
#include "LogRecorder.h"
#include "TempFolder.h"

#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlMesh.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

using Platform::Color;
using Platform::FontRequest;
using Platform::ImageData;
using Platform::Rect;
using Platform::SdlWindow;
using Platform::Transform2D;
using Platform::Vec2;

namespace {

using Rgba = std::array<int, 4>;

// Colours given to the renderer run from 0 to 1, while the pixels read back run from 0 to 255.
constexpr Color black{0, 0, 0, 1};
constexpr Color red{1, 0, 0, 1};
constexpr Color blue{0, 0, 1, 1};

// Left half blue, right half green, in a 10 by 10 view box.
constexpr const char* twoToneSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
<rect x="0" y="0" width="5" height="10" fill="#0000ff"/><rect x="5" y="0" width="5" height="10" fill="#00ff00"/></svg>)";

// Rows are packed without padding, four bytes to a pixel: in a picture 64 wide, (15, 15) starts at
// (15 * 64 + 15) * 4 = 3900. Nothing is checked here, so the point must lie inside a picture that
// is not empty.
Rgba PixelAt(const ImageData& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// The tolerance holds for each channel by itself and absorbs rounding: half of 255 may come out as
// 127 or 128.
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
        // Has to be set before the window is opened, since SDL picks its video driver when video
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::ofstream(assets.path() / "two-tone.svg") << twoToneSvg;
        // Two files that exist but cannot be decoded, one for each file type; "missing.svg" is
        // deliberately not written.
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
        // A fatal assertion here keeps the test body from running with a null window.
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

    // Declared before the window so that it is destroyed after it: the renderer's asset folder
    // exists as long as the renderer does.
    TempFolder assets;
    std::unique_ptr<SdlWindow> window;
};

} // namespace

TEST_F(SdlRendererTest, OffscreenWindowDrawsInSoftware) {
    EXPECT_TRUE(window->offscreen());
    EXPECT_FALSE(window->accelerated());
    EXPECT_EQ(renderer().outputSize(), (Vec2{64, 64}));
    // No frame has been finished yet, so there is nothing to read.
    EXPECT_TRUE(renderer().ReadScreen().empty());
}

TEST_F(SdlRendererTest, FillsRectanglesUnderTransformsWithAlpha) {
    const ImageData image = Frame([](Platform::Renderer& r) {
        // Covers x from 10 to 30, so the probe at (31, 15) lies just past its right edge.
        r.FillRect(Transform2D::Translation({10, 10}), {20, 10}, red);
        // A 20 by 20 square turned 45 degrees about its centre at (40, 40).
        const Transform2D turned = Transform2D::Translation({40, 40}) *
                                   Transform2D::Rotation(std::numbers::pi_v<float> / 4) *
                                   Transform2D::Translation({-10, -10});
        // The rightmost transform applies first: the centre moves to the origin, the square turns,
        // then it moves to (40, 40). Its half diagonal is 10 * 1.414 = 14.1, so the top corner is
        // near y = 25.9 and (40, 28) is inside. (31, 31) is 9 + 9 = 18 away along the axes, more
        // than 14.1, and stays black.
        r.FillRect(turned, {20, 20}, blue);
        // White at half alpha over black gives about 128 in the colour channels, while the frame
        // itself stays opaque.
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
    // The same path and size must return the very same object; another size gets its own.
    EXPECT_EQ(renderer().LoadSprite("two-tone.svg", 40, 20), sprite) << "one raster per size";
    EXPECT_NE(renderer().LoadSprite("two-tone.svg", 20, 20), sprite);

    const ImageData image = Frame([&](Platform::Renderer& r) {
        r.DrawTexture(*sprite, Transform2D::Translation({0, 0}), {40, 20}, Color{1, 1, 1, 1});
        r.DrawTexture(*sprite, Transform2D::Translation({0, 30}), {40, 20}, Color{1, 1, 1, 0.5f});
    });
    EXPECT_TRUE(Near(PixelAt(image, 5, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 35, 10), {0, 255, 0, 255}));
    // The second copy covers y from 30 to 50 and its green half starts at x = 20, so this point
    // shows green at half strength over black.
    EXPECT_TRUE(Near(PixelAt(image, 35, 40), {0, 128, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 50, 10), {0, 0, 0, 255}));
}

TEST_F(SdlRendererTest, AMissingOrBrokenSpriteIsReportedOnceAndDrawsNothing) {
    LogRecorder log;
    for (const char* path : {"missing.svg", "broken.svg", "broken.png"}) {
        const auto first = renderer().LoadSprite(path, 16, 16);
        // The second request has another size, yet the error count below stays at one: a failure
        // is remembered by path and not by size.
        const auto second = renderer().LoadSprite(path, 32, 32);
        EXPECT_TRUE(first->failed()) << path;
        EXPECT_FALSE(second->ready()) << path;
        EXPECT_EQ(log.CountErrorsContaining(path), 1) << path;
        const ImageData image = Frame([&](Platform::Renderer& r) {
            // A failed sprite is still an object that may be passed to a draw call, which must
            // then leave the frame black.
            r.DrawTexture(*first, Transform2D{}, {64, 64}, Color{1, 1, 1, 1});
        });
        EXPECT_TRUE(Near(PixelAt(image, 8, 8), {0, 0, 0, 255})) << path;
    }
}

TEST_F(SdlRendererTest, RadialFillDrawsTheSectorFromTheTop) {
    struct Case {
        float fill;
        bool clockwise;
        // Listed clockwise from the top, in the same order as the probes below. A fill of 0.75
        // counter-clockwise sweeps top-left, bottom-left and bottom-right, leaving only the
        // top-right quadrant empty.
        std::array<bool, 4> quadrants; // top-right, bottom-right, bottom-left, top-left
    };
    const Case cases[] = {
        {0.25f, true, {true, false, false, false}}, {0.25f, false, {false, false, false, true}},
        {0.5f, true, {true, true, false, false}},   {0.75f, false, {false, true, true, true}},
        {1.0f, true, {true, true, true, true}},     {0.0f, true, {false, false, false, false}},
    };
    // One point in each quadrant around the centre (32, 32), at least 12 pixels from the borders
    // between them, so that edge rounding has no say.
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
            // The sprite is stretched over the whole screen, so its colours meet at x = 32. This
            // catches a sector with the right shape but wrong texture coordinates.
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
    // Twice the text should be about twice as wide; 1.8 leaves room for rounding and for the
    // spacing between the two halves.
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
                // Red must be zero in these partly covered edge pixels too, so smoothing must not
                // bring in another colour.
                EXPECT_EQ(p[0], 0);
                EXPECT_LT(x, 4 + static_cast<int>(width) + 1);
                EXPECT_LT(y, 4 + static_cast<int>(metrics.lineHeight) + 1);
            }
        }
    }
    // Without this a blank picture would pass, because the checks above run only for lit pixels.
    EXPECT_GT(lit, 20);
}

TEST_F(SdlRendererTest, ScaledTextIsRasterizedAtItsScreenSize) {
    const FontRequest font{"Fonts/Lato-Regular.ttf", 12};
    const float width = renderer().MeasureText("Hi", font);
    // Finds the last column with a clearly lit pixel, or -1 if there is none.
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
    // Doubling the scale moves the last lit column p to about 2p; three pixels are allowed because
    // both runs round their glyph edges separately.
    EXPECT_GE(doubled, 2 * plain - 3);
    EXPECT_LE(doubled, 2 * static_cast<int>(width) + 2);
}

TEST_F(SdlRendererTest, AMissingFontIsReportedOnceAndMeasuresNothing) {
    LogRecorder log;
    const FontRequest font{"Fonts/Missing.ttf", 24};
    // Measuring already reports the missing font, so the drawing below must not add a second
    // error.
    EXPECT_EQ(renderer().MeasureText("Hi", font), 0);
    const ImageData image = Frame([&](Platform::Renderer& r) { r.DrawText("Hi", font, Transform2D{}, red); });
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), {0, 0, 0, 255}));
    EXPECT_EQ(log.CountErrorsContaining("Fonts/Missing.ttf"), 1);
}

TEST_F(SdlRendererTest, NestedClipsIntersect) {
    const ImageData image = Frame([](Platform::Renderer& r) {
        r.PushClip(Rect{0, 0, 20, 64});
        // Together with the outer clip this leaves x from 10 to 20 and y from 0 to 32.
        r.PushClip(Rect{10, 0, 40, 32});
        r.FillRect(Transform2D{}, {64, 64}, red);
        // Shares no point with the clips around it. The empty result must stay a clip that hides
        // everything and not turn into no clip at all.
        r.PushClip(Rect{40, 40, 10, 10});
        r.FillRect(Transform2D{}, {64, 64}, blue);
        r.PopClip();
        r.PopClip();
        // Two clips are gone and the outer one is left, so this bar shows only up to x = 20: lit
        // at (5, 42), black at (25, 42).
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
        // Kept open across both offscreen pictures, to show that it is set aside for them and
        // restored for the screen afterwards.
        r.PushClip(Rect{0, 0, 8, 8});
        r.BeginOffscreen(16, 8, Color{0, 0, 0, 0});
        EXPECT_EQ(r.outputSize(), (Vec2{16, 8}));
        r.FillRect(Transform2D::Translation({8, 0}), {8, 8}, red);
        // Offscreen drawing nests: the first EndOffscreen returns this 4 by 4 picture, the second
        // the 16 by 8 one around it.
        r.BeginOffscreen(4, 4, blue);
        inner = r.EndOffscreen();
        offscreen = r.EndOffscreen();
        EXPECT_EQ(r.outputSize(), (Vec2{64, 64}));
        // Asks for the whole screen but may reach only the 8 by 8 corner, if the clip pushed
        // before the offscreen work is back in force.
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
    // A frame is open here with a blue clear, yet the red one finished before must be returned;
    // blue appears only after EndFrame.
    const ImageData during = renderer().ReadScreen();
    renderer().EndFrame();
    ASSERT_FALSE(during.empty());
    EXPECT_TRUE(Near(PixelAt(during, 30, 30), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(renderer().ReadScreen(), 30, 30), {0, 0, 255, 255}));
}

// The weakest devices draw fewer pixels; a limit above the window changes nothing.
// A frame smaller than the window is stretched over it; where only part of it changed, only that part
// is copied again, and the window shows what a whole copy would have.
TEST_F(SdlRendererTest, AStretchedFrameCopiedWhereItChangedShowsWhatAWholeCopyWould) {
    Platform::SdlRenderer& sdl = window->sdlRenderer();
    // 48 pixels stretched over 64 is a factor of 4/3, so the edges of a changed region fall
    // between window pixels, which is where a partial copy could differ.
    sdl.SetFrameSize(48, 48);
    const auto scene = [](float x) {
        return [x](Platform::Renderer& r) {
            r.FillRect(Transform2D{}, {48, 48}, Color{0.2f, 0.3f, 0.4f, 1});
            r.FillRect(Transform2D::Translation({x, 7}), {5, 9}, red);
            r.FillRect(Transform2D::Translation({31, 29}), {3, 3}, blue);
        };
    };
    const auto windowPixels = [&] {
        // Reads the window's own surface, because ReadScreen returns the smaller frame before it
        // is stretched. Rows are stepped by pitch, as they may be padded, and are read as 32-bit
        // pixels.
        SDL_Surface* surface = SDL_GetWindowSurface(window->handle());
        EXPECT_NE(surface, nullptr);
        std::vector<Uint32> pixels;
        for (int y = 0; surface != nullptr && y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
            pixels.insert(pixels.end(), row, row + surface->w);
        }
        return pixels;
    };
    Frame(scene(4));
    Frame(scene(13.5f));
    EXPECT_EQ(sdl.partialFrames(), 1);
    const std::vector<Uint32> partial = windowPixels();
    // Forces a whole drawing. Without it the next frame would repeat the shown one and be left
    // out, and the window would be compared with itself.
    sdl.ResetTargets();
    Frame(scene(13.5f));
    EXPECT_EQ(partial, windowPixels());
}

TEST_F(SdlRendererTest, AFrameSizeLimitDrawsSmallerFramesForTheWholeWindow) {
    window->sdlRenderer().SetFrameSize(32, 32);
    EXPECT_EQ(renderer().outputSize(), (Vec2{32, 32}));
    const ImageData small = Frame([](Platform::Renderer& r) { r.FillRect(Transform2D{}, {32, 32}, red); });
    EXPECT_EQ(small.width, 32);
    EXPECT_EQ(small.height, 32);
    EXPECT_TRUE(Near(PixelAt(small, 31, 31), {255, 0, 0, 255}));

    // The limit only ever makes a frame smaller: 128 in a window of 64 leaves the frame at 64.
    window->sdlRenderer().SetFrameSize(128, 128);
    EXPECT_EQ(renderer().outputSize(), (Vec2{64, 64}));
    EXPECT_EQ(Frame([](Platform::Renderer&) {}).width, 64);
}

TEST_F(SdlRendererTest, AScreenshotSurvivesPngAndJpeg) {
    const auto sprite = renderer().LoadSprite("two-tone.svg", 32, 32);
    const ImageData screen = Frame([&](Platform::Renderer& r) {
        r.DrawTexture(*sprite, Transform2D::Translation({16, 16}), {32, 32}, Color{1, 1, 1, 1});
        r.FillRectRadial(Transform2D{}, {16, 16}, red, 0.3f, true);
    });
    Platform::SdlImageCodec codec;

    const auto png = codec.EncodePng(screen);
    // The first four bytes of the PNG signature are compared before the picture is decoded.
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(png->begin(), png->begin() + 4),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    const auto fromPng = codec.Decode(*png);
    ASSERT_TRUE(fromPng.has_value());
    EXPECT_EQ(fromPng->width, screen.width);
    EXPECT_EQ(fromPng->height, screen.height);
    // PNG is lossless, so the pixels must match exactly, without a tolerance.
    EXPECT_EQ(fromPng->rgba, screen.rgba);

    const auto jpeg = codec.EncodeJpeg(screen, 95);
    ASSERT_TRUE(jpeg.has_value());
    // JPEG data opens with the start-of-image marker FF D8.
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
    const auto fromJpeg = codec.Decode(*jpeg);
    ASSERT_TRUE(fromJpeg.has_value());
    EXPECT_EQ(fromJpeg->width, screen.width);
    // JPEG loses detail, so a wide tolerance is used, at points well inside the blue half (x from
    // 16 to 32) and the green half (32 to 48).
    EXPECT_TRUE(Near(PixelAt(*fromJpeg, 20, 32), PixelAt(screen, 20, 32), 24));
    EXPECT_TRUE(Near(PixelAt(*fromJpeg, 44, 32), PixelAt(screen, 44, 32), 24));
}

TEST(SdlImageCodec, BadInputIsReportedNotCrashed) {
    LogRecorder log;
    Platform::SdlImageCodec codec;
    EXPECT_FALSE(codec.Decode({'n', 'o', 'p', 'e'}).has_value());
    EXPECT_FALSE(codec.Decode({}).has_value());
    EXPECT_FALSE(codec.EncodePng(ImageData{}).has_value());
    // A 4 by 4 picture needs 64 bytes but carries 8, so the encoder has to compare the size with
    // the data before it reads any pixel.
    EXPECT_FALSE(codec.EncodeJpeg(ImageData{4, 4, std::vector<std::uint8_t>(8)}, 90).has_value());
    // One error for each of the four calls, including the two with nothing in them.
    EXPECT_EQ(log.errors.size(), 4u);
}

// SDL's software rasterizer overflows on textured triangles this large and reads far outside the
// texture unless the renderer cuts them smaller; the accelerated renderer, where the offscreen driver
// has one, is held to the same picture.
class LargeTurnedSpriteTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A hint set earlier in the run could hold another driver; resetting it makes SDL take the
        // value from the environment again.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        const bool accelerated = GetParam();
        // Software frames are shown without OpenGL, as the offscreen window does.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, accelerated ? "1" : "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = accelerated ? GlWindow() : SDL_CreateWindow("test", 0, 0, 64, 64, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* sdl = SDL_CreateRenderer(
            window, -1,
            (accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE) | SDL_RENDERER_TARGETTEXTURE);
        if (sdl == nullptr) {
            // Not a failure: a machine may lack this renderer. TearDown still runs after a skip,
            // with the window set and no renderer made.
            GTEST_SKIP() << "no such renderer here: " << SDL_GetError();
        }
        std::ofstream(assets.path() / "two-tone.svg") << twoToneSvg;
        std::filesystem::create_directories(assets.path() / "art" / "menus");
        std::filesystem::copy_file(std::filesystem::path(FT_ASSET_DIR) / "art" / "menus" /
                                       "credits_paper.svg",
                                   assets.path() / "art" / "menus" / "credits_paper.svg");
        renderer = std::make_unique<Platform::SdlRenderer>(sdl, assets.path().string());
    }

    void TearDown() override {
        // The renderer goes before the window it draws into. Only the software window is destroyed
        // here, as the OpenGL one is shared by later tests.
        renderer.reset();
        if (window != nullptr && !GetParam()) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // One window for the whole run: closing the last one unloads the OpenGL driver, which then drops
    // memory it still owns, and the leak checker blames the test.
    static SDL_Window* GlWindow() {
        static SDL_Window* const window = [] {
            // Video is counted by SDL, and this extra start has no matching quit. It keeps the
            // count above zero when TearDown quits, so the shared window outlives the test that
            // created it.
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            return SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
        }();
        return window;
    }

    TempFolder assets;
    SDL_Window* window = nullptr;
    std::unique_ptr<Platform::SdlRenderer> renderer;
};

TEST_P(LargeTurnedSpriteTest, DrawsWithoutReadingOutsideTheTexture) {
    struct Case {
        const char* sprite;
        Vec2 size;
        float degrees;
        bool radial;
    };
    // Slight turns at large sizes, one much larger sprite at a steep angle, and one through the
    // radial path with a full fill. Even the smallest side, 600, reaches far beyond the 64 by 64
    // screen around the centre, so the sprite covers every pixel.
    const Case cases[] = {
        {"art/menus/credits_paper.svg", {1120, 880}, -2, false},
        {"two-tone.svg", {1120, 880}, -2, false},
        {"two-tone.svg", {3000, 3000}, 30, false},
        {"two-tone.svg", {2400, 600}, 5, true},
    };
    for (const Case& c : cases) {
        const int w = static_cast<int>(c.size.x);
        const int h = static_cast<int>(c.size.y);
        const auto sprite = renderer->LoadSprite(c.sprite, w, h);
        ASSERT_TRUE(sprite->ready()) << c.sprite;
        // Turned about its centre, which sits on the middle of the screen.
        const Transform2D turned = Transform2D::Translation({32, 32}) *
                                   Transform2D::Rotation(c.degrees * std::numbers::pi_v<float> / 180) *
                                   Transform2D::Translation({-c.size.x / 2, -c.size.y / 2});
        // Half transparent, so a seam between the cut parts would show as a darker or brighter line.
        const Color tint{1, 1, 1, 0.5f};
        renderer->BeginFrame(black);
        if (c.radial) {
            renderer->DrawTextureRadial(*sprite, turned, c.size, tint, 1, true);
        } else {
            renderer->DrawTexture(*sprite, turned, c.size, tint);
        }
        renderer->EndFrame();
        const ImageData image = renderer->ReadScreen();
        ASSERT_EQ(image.width, 64) << c.sprite;
        if (std::string(c.sprite) == "two-tone.svg") {
            const float radians = c.degrees * std::numbers::pi_v<float> / 180;
            // Wrong pixels are counted so that a bad picture gives one message and not up to 4096.
            int wrong = 0;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    // Across the sprite from its middle, where blue meets green.
                    const float across = std::cos(radians) * (static_cast<float>(x) - 32) +
                                         std::sin(radians) * (static_cast<float>(y) - 32);
                    // A band of two pixels on either side of the seam is left out, since filtering
                    // mixes the two colours there.
                    if (std::fabs(across) > 2) {
                        // Full colour at half alpha over black comes to 128. Where cut parts
                        // overlapped it would be brighter, and in a gap darker.
                        const Rgba expected = across < 0 ? Rgba{0, 0, 128, 255} : Rgba{0, 128, 0, 255};
                        wrong += Near(PixelAt(image, x, y), expected) ? 0 : 1;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << c.size.x << "x" << c.size.y << " turned " << c.degrees;
        } else {
            EXPECT_TRUE(Near(PixelAt(image, 32, 32), {0x75, 0x70, 0x64, 255})) << "the parchment, half seen";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, LargeTurnedSpriteTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Accelerated" : "Software"; });

TEST(SdlMesh, LargeTexturedTrianglesAreCutSeamlesslyForTheSoftwareRasterizer) {
    const Transform2D turned = Transform2D::Rotation(0.1f);
    const Platform::SdlMesh quad = Platform::SdlMesh::Quad(turned, {1120, 880}, Color{1, 1, 1, 1});
    // The cross product of two sides, which is twice the signed area; its sign tells the winding,
    // so a flipped part shows up as negative.
    const auto area = [](const Platform::SdlMesh& mesh, std::size_t t) {
        const auto& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[t])].position;
        const auto& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[t + 1])].position;
        const auto& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[t + 2])].position;
        return static_cast<double>((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    };
    const Platform::SdlMesh cut = quad.FittedForSoftwareTexturing(1120, 880);
    ASSERT_GT(cut.indices.size(), quad.indices.size());
    double total = 0;
    for (std::size_t t = 0; t < cut.indices.size(); t += 3) {
        EXPECT_GT(area(cut, t), 0) << "every part keeps the winding";
        // The limit works out to about 479,349 for twice the area. Half of the quad has 1120 * 880
        // = 985,600, so an uncut triangle would fail.
        EXPECT_LT(area(cut, t) * 4 * 1120, 1u << 31) << "fits the rasterizer's integers";
        total += area(cut, t);
    }
    // Turning keeps the area, so the parts must add up to 2 * 985,600 = 1,971,200; gaps or
    // overlaps would change the sum.
    EXPECT_NEAR(total, 2 * 1120.0 * 880.0, 1.0) << "twice the area, in all";

    // Both halves of the quad share the diagonal: the points cut along it must be the same.
    std::set<std::pair<float, float>> points;
    for (const SDL_Vertex& v : cut.vertices) {
        points.insert({v.position.x, v.position.y});
    }
    // Cutting a triangle into n parts along each side gives (n + 1)(n + 2) / 2 points, and the
    // next line solves that for n. With 6 points, sqrt(8 * 6 + 1) = 7 and (7 - 3) / 2 = 2.
    const std::size_t perHalf = cut.vertices.size() / 2;
    const std::size_t parts = static_cast<std::size_t>(std::lround((std::sqrt(8.0 * perHalf + 1) - 3) / 2));
    // The halves have n + 1 points in common along the diagonal. They are compared as exact
    // floats, so both halves must compute them identically or the set grows.
    EXPECT_EQ(points.size(), 2 * perHalf - (parts + 1)) << "the diagonal's points are shared";

    const Platform::SdlMesh upright = Platform::SdlMesh::Quad(Transform2D{}, {4000, 4000}, Color{1, 1, 1, 1});
    EXPECT_EQ(upright.FittedForSoftwareTexturing(4000, 4000).vertices.size(), 4u) << "SDL copies these";
    const Platform::SdlMesh small = Platform::SdlMesh::Quad(turned, {64, 64}, Color{1, 1, 1, 1});
    // Turned, but small enough to stay as it is: twice the area of a half is 4096.
    EXPECT_EQ(small.FittedForSoftwareTexturing(64, 64).vertices.size(), 4u);
}

TEST_F(SdlRendererTest, OversizedAndBrokenDrawsAreSafe) {
    LogRecorder log;
    std::ofstream(assets.path() / "pole.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="100" viewBox="0 0 1 100">)"
        << R"(<rect width="1" height="100" fill="#ffffff"/></svg>)";
    // The picture is 1 by 100, so 200 by 20000 keeps its shape but asks for more height than is
    // allowed. It must be made smaller and still be ready.
    const auto huge = renderer().LoadSprite("pole.svg", 200, 20000);
    ASSERT_TRUE(huge->ready());
    EXPECT_LE(huge->height(), 8192) << "no larger than the largest texture";
    EXPECT_GT(huge->height(), 4096);
    // Another size that is too large, to show that the warning is tied to the picture and not to
    // the size.
    EXPECT_TRUE(renderer().LoadSprite("pole.svg", 210, 21000)->ready());
    EXPECT_EQ(log.CountWarningsContaining("pole.svg"), 1) << "once, however often it is asked for";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto sprite = renderer().LoadSprite("two-tone.svg", 32, 32);
    const ImageData image = Frame([&](Platform::Renderer& r) {
        // Values that are not finite, in different places of the transform, must make the call
        // draw nothing.
        r.DrawTexture(*sprite, Transform2D{nan, 0, 0, 1, 0, 0}, {32, 32}, Color{1, 1, 1, 1});
        r.DrawTexture(*sprite, Transform2D{1, 0, 0, 1, inf, 0}, {32, 32}, Color{1, 1, 1, 1});
        r.FillRect(Transform2D{1, 0, 0, 1, 0, nan}, {32, 32}, red);
        // If drawn, this white sprite would cover the probe at (8, 8). The black pixel there shows
        // that the call was dropped as a whole, with one warning.
        r.DrawTexture(*huge, Transform2D::Rotation(0.3f), {1e9f, 1e9f}, Color{1, 1, 1, 1});
    });
    EXPECT_TRUE(Near(PixelAt(image, 8, 8), {0, 0, 0, 255}));
    EXPECT_EQ(log.CountWarningsContaining("far larger than the screen"), 1);
}

TEST_F(SdlRendererTest, ATextureReleasedWithinTheFrameStillShowsWhatWasDrawnWithIt) {
    const FontRequest font{"Fonts/Lato-Regular.ttf", 40};
    const ImageData image = Frame([&](Platform::Renderer& r) {
        auto sprite = r.LoadSprite("two-tone.svg", 32, 32);
        r.DrawTexture(*sprite, Transform2D::Rotation(0.01f), {32, 32}, Color{1, 1, 1, 1});
        r.DrawText("W", font, Transform2D::Translation({34, 0}), red);
        // Gives up the test's own reference while the frame is still open, and the next line asks
        // the renderer to drop what is unused. The draws made above must still reach the screen at
        // EndFrame.
        sprite.reset();
        window->sdlRenderer().ReleaseUnused();
    });
    EXPECT_TRUE(Near(PixelAt(image, 8, 16), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(image, 24, 16), {0, 255, 0, 255}));
    int lit = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 34; x < 64; ++x) {
            // Only the right part is scanned, from x = 34 where the text starts, so the sprite on
            // the left cannot add to the count.
            lit += Near(PixelAt(image, x, y), {255, 0, 0, 255}) ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20) << "the line of text was dropped from its cache after it was drawn";
}

// A still screen is drawn once: a frame that repeats the shown one is left out, and the player still
// sees it; any change, a new clear colour or lost frame textures draw again.
TEST_F(SdlRendererTest, AFrameThatRepeatsTheShownOneIsNotDrawnAgain) {
    Platform::SdlRenderer& sdl = window->sdlRenderer();
    const FontRequest font{"Fonts/Lato-Regular.ttf", 20};
    const auto still = [&](Platform::Renderer& r) {
        r.FillRect(Transform2D::Translation({4, 4}), {16, 16}, red);
        r.PushClip(Rect{0, 0, 40, 40});
        r.DrawText("Ab", font, Transform2D::Translation({20, 20}), blue);
        r.PopClip();
    };
    // Steps run in order, as whether a frame is presented depends on the one shown just before it.
    struct Step {
        const char* what;
        std::function<void()> frame;
        bool presents;
    };
    const std::vector<Step> steps = {
        {"first frame", [&] { Frame(still); }, true},
        {"the same again", [&] { Frame(still); }, false},
        {"and again", [&] { Frame(still); }, false},
        {"a moved rectangle",
         [&] {
             Frame([](Platform::Renderer& r) {
                 r.FillRect(Transform2D::Translation({5, 4}), {16, 16}, red);
             });
         },
         true},
        {"back to the still frame", [&] { Frame(still); }, true},
        {"another clear colour",
         [&] {
             renderer().BeginFrame(blue);
             still(renderer());
             renderer().EndFrame();
         },
         true},
        {"lost frame textures",
         [&] {
             sdl.ResetTargets();
             Frame(still);
         },
         true},
    };
    for (const Step& step : steps) {
        // Counters run on for the life of the renderer, so only the difference across the step is
        // compared.
        const int presented = sdl.presentedFrames();
        step.frame();
        EXPECT_EQ(sdl.presentedFrames() - presented, step.presents ? 1 : 0) << step.what;
    }
    // One more repeat. That makes eight frames: five presented, and three left out, namely the two
    // repeats in the list and this one.
    const ImageData shown = Frame(still);
    EXPECT_EQ(sdl.presentedFrames(), 5);
    EXPECT_EQ(sdl.unchangedFrames(), 3);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(Near(PixelAt(shown, 10, 10), {255, 0, 0, 255})) << "the left-out frame still shows";
}

// Drawing only where a frame changed gives the picture a whole drawing gives, pixel for pixel.
TEST_F(SdlRendererTest, AFrameDrawnWhereItChangedMatchesOneDrawnWhole) {
    Platform::SdlRenderer& sdl = window->sdlRenderer();
    const FontRequest font{"Fonts/Lato-Regular.ttf", 14};
    auto sprite = renderer().LoadSprite("two-tone.svg", 8, 8);
    // One value both turns the sprite and sets the fill of the sector, so a single step changes
    // the sprite, the clipped text and the sector, while the background call stays the same.
    const auto scene = [&](float x, float turn) {
        return [&, x, turn](Platform::Renderer& r) {
            r.FillRect(Transform2D{}, {64, 64}, Color{0.2f, 0.3f, 0.4f, 1});
            r.DrawTexture(*sprite, Transform2D::Translation({x, 30}) * Transform2D::Rotation(turn), {8, 8},
                          Color{1, 1, 1, 0.8f});
            r.PushClip(Rect{2, 2, 20, 12});
            r.DrawText("Mg", font, Transform2D::Translation({x, 4}), red);
            r.PopClip();
            r.FillRectRadial(Transform2D::Translation({50, 50}), {10, 10}, blue, turn, true);
        };
    };
    Frame(scene(3, 0.2f));
    // The half pixel in 9.5 and the turn give soft edges, which a region cut too tightly would
    // clip.
    const ImageData partial = Frame(scene(9.5f, 0.7f));
    EXPECT_EQ(sdl.presentedFrames(), 2);
    EXPECT_EQ(sdl.partialFrames(), 1);
    // Makes the same scene be drawn from scratch; otherwise it would be left out as a repeat and
    // the picture compared with itself.
    sdl.ResetTargets();
    const ImageData whole = Frame(scene(9.5f, 0.7f));
    ASSERT_EQ(partial.width, whole.width);
    EXPECT_EQ(partial.rgba, whole.rgba);
}

// The still layer stands in for the calls that open the frame unchanged, pixel for pixel, and is let
// go as soon as one of them changes.
TEST_F(SdlRendererTest, AFrameDrawnOverTheStillLayerMatchesOneDrawnWhole) {
    Platform::SdlRenderer& sdl = window->sdlRenderer();
    auto sprite = renderer().LoadSprite("two-tone.svg", 8, 8);
    // ground is the green part of the first call, so changing it breaks the still opening at once.
    // x moves only the last call, a half-transparent square that passes over the sprites and so
    // depends on what lies beneath.
    const auto scene = [&](float ground, float x) {
        return [&, ground, x](Platform::Renderer& r) {
            r.FillRect(Transform2D{}, {64, 64}, Color{0.2f, ground, 0.4f, 1});
            for (int i = 0; i < 6; ++i) {
                r.DrawTexture(*sprite,
                              Transform2D::Translation({4.0f + 9 * i, 20}) * Transform2D::Rotation(0.3f),
                              {8, 8}, Color{1, 1, 1, 0.7f});
            }
            r.FillRect(Transform2D::Translation({x, 24}), {6, 6}, Color{1, 0, 0, 0.5f});
        };
    };
    struct Case {
        const char* what;
        float ground;
        bool overStillLayer;
    };
    const std::vector<Case> cases = {{"the ground kept", 0.3f, true}, {"the ground changed", 0.5f, false}};
    Frame(scene(0.3f, 0));
    // Repeats the same opening calls often enough for the still layer to come into use. The square
    // moves on every pass, wrapping from 19 to 0, so no frame equals the one before and is left
    // out as a repeat.
    for (int i = 1; i <= 40; ++i) {
        Frame(scene(0.3f, static_cast<float>(i % 20)));
    }
    for (const Case& c : cases) {
        const int stillFrames = sdl.stillLayerFrames();
        const ImageData drawn = Frame(scene(c.ground, 7.5f));
        EXPECT_EQ(sdl.stillLayerFrames() - stillFrames, c.overStillLayer ? 1 : 0) << c.what;
        // Drops the kept frame textures so that the second picture is drawn whole, as the
        // reference for the first.
        sdl.ResetTargets();
        const ImageData whole = Frame(scene(c.ground, 7.5f));
        ASSERT_EQ(drawn.width, whole.width) << c.what;
        EXPECT_EQ(drawn.rgba, whole.rgba) << c.what;
    }
}
