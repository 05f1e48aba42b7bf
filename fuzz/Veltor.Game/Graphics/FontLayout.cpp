// Bytes as user text (chat lines, player and server names) laid out and
// drawn by a sprite font: the first bytes choose the font's size, the
// device scale, an outline radius, a shadow offset, an angle and the
// advances of a few characters; the rest is the text, any bytes at all.
// The glyphs come from the tests' box face, so that only the engine's own
// layout runs: measuring, lines, outlines (and their kernels), shadows,
// automatic contrast and rotation. Nothing raises; the height is the line
// count times the size; the width covers the widest line; every glyph drawn
// is a whole quad.

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Interface/SpriteFont.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "FuzzSupport.h"
#include "TestSupport/Graphics/RecordingGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace Veltor;
using Fuzzing::Check;

Veltor::Testing::RecordingPlatform& Platform() {
    static Veltor::Testing::RecordingPlatform platform;
    return platform;
}

// One renderer for the run, as the game has one; it reads its shaders from
// the source tree.
QuadBatchRenderer& Renderer() {
    static QuadBatchRenderer& renderer = [&]() -> QuadBatchRenderer& {
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        GraphicsSettings settings;
        settings.Mode = 0;
        settings.BatchSize = 8192;
        QuadBatchRenderer& made = QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(Platform(), settings));
        // Nothing here reads the draws back: they keep no vertices.
        Platform().window->graphics.recordVertices = false;
        return made;
    }();
    return renderer;
}

// The recorder notes every draw, texture and face of the run: forgotten
// after each input, so that one input's sheets and draws do not stay alive
// through all the inputs after it.
void ForgetRecords() {
    Veltor::Testing::RecordingGraphics& graphics = Platform().window->graphics;
    graphics.draws.clear();
    graphics.primitiveDraws.clear();
    graphics.blends.clear();
    graphics.log.clear();
    graphics.scissors.clear();
    graphics.textures.clear();
    graphics.bindOrder.clear();
    Platform().fonts.clear();
    Platform().fontsDisposed.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    if (size < 6) return 0;
    QuadBatchRenderer& renderer = Renderer();
    const int32_t pixels = 1 + data[0] % 64;
    const float scales[] = {1.0f, 1.25f, 1.5f, 2.0f, 0.75f, 3.0f, 1.0f / 3.0f, 4.0f};
    const float scale = scales[data[1] & 7];
    const int32_t radius = (data[1] >> 3) & 3;
    const int32_t shadow = static_cast<int8_t>(data[2]) % 8;
    const float angle = static_cast<float>(static_cast<int8_t>(data[3])) / 16.0f;
    const uint8_t advanceA = data[4];
    const uint8_t advanceB = data[5];
    const std::string_view text(reinterpret_cast<const char*>(data + 6), size - 6);

    Platform().onFont = [&](Veltor::Testing::BoxFont& face) {
        face.advances[u'a'] = advanceA / 8.0f;
        face.advances[u'\n'] = 0.0f;
        face.advances[static_cast<char16_t>(0xFFFD)] = advanceB / 4.0f;
    };
    std::unique_ptr<SheetBuilder> sheets = SheetBuilder::CreateWithSize(4, 256, 1);
    SpriteFont font(Platform(), "box.ttf", std::vector<uint8_t>{1}, pixels, pixels / 2, *sheets, scale);

    const Int2Pair measured = font.Measure(text);
    if (text.empty()) {
        Check(measured == Int2Pair(0, pixels));
    } else {
        // A line feed at the very end starts no line of its own.
        const int32_t lines =
            static_cast<int32_t>(std::count(text.begin(), text.end(), '\n')) + (text.back() == '\n' ? 0 : 1);
        Check(measured.Y == lines * pixels);
        float widest = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            widest = std::max(widest, font.LineWidth(ToUtf16Units(text.substr(start, end - start))));
            start = end + 1;
        }
        Check(measured.X >= 0 && static_cast<float>(measured.X) >= widest);
    }

    const ArgbColor white = ArgbColor::White;
    const ArgbColor dark(0xFF101010u);
    font.DrawText(text, white, 3.5f, 7.25f);
    font.DrawTextWithOutline(text, white, dark, radius, 0, 0);
    font.DrawTextWithAutoOutline(text, ArgbColor(0x80FFFF00u), dark, white, radius, 1, 2);
    font.DrawTextWithShadow(text, white, dark, shadow, 4, 4);
    font.DrawTextWithAutoShadow(text, dark, dark, white, shadow, -3, 9);
    font.DrawRotatedText(text, white, 10, 10, angle);
    font.DrawRotatedTextWithShadow(text, white, dark, shadow, 10, 10, angle);
    font.DrawRotatedTextWithAutoShadow(text, white, dark, white, shadow, 10, 10, -angle);
    Check(renderer.ScreenBatch().VertexCount() % 4 == 0);
    renderer.ScreenBatch().Flush();
    font.Dispose();
    ForgetRecords();
    return 0;
}
