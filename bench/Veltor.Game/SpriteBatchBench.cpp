// Sprite drawing through the world batch into a recording graphics context
// (one indexed draw per flush, the vertices copied as a GPU upload would),
// against a plain loop writing the same four vertices per sprite into an
// array. And cached text: drawing a line through a font whose glyphs are
// already in the sheets, against FreeType loading and rendering every
// character of it anew.

#if __has_include("TestSupport/Graphics/RecordingGraphics.h")

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Interface/SpriteFont.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Platforms.Default/Fonts/GlyphRasteriser.h"

#include "TestSupport/Graphics/RecordingGraphics.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

namespace SpriteBatchBench {

using namespace Veltor;

// Times sprite batching and text drawing, each beside a reference that does similar work without
// the renderer. BenchRenderer installs a renderer on a BenchPlatform, whose window records draws,
// and the two renderer benchmarks queue work into it. Each of their iterations ends with a flush
// and then drops the recorded draws. BenchSprites() serves both sprite benchmarks, so they use
// equal frames.
constexpr int SpriteCount = 20000;
constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::string_view Line = "The quick brown fox jumps over the lazy dog 0123456789";

// The recording platform, but with FreeType faces.
class BenchPlatform final : public PlatformApi {
public:
    // BenchRenderer::Graphics() reads the window from the recording platform, so windows have to
    // be created through it.
    std::unique_ptr<WindowApi> CreateWindow(Int2Pair size, ScreenMode mode, float scale, int32_t batchSize,
                                            int32_t indexCount, int32_t display, int32_t profile) override {
        return recording.CreateWindow(size, mode, scale, batchSize, indexCount, display, profile);
    }
    // Nothing here plays sound, so callers get a null output.
    std::unique_ptr<SoundOutputApi> CreateSound(const std::optional<std::string>&) override { return nullptr; }
    std::unique_ptr<FontApi> CreateFont(std::vector<uint8_t> data) override {
        return std::make_unique<Platforms::GlyphRasteriser>(std::move(data));
    }
    Testing::RecordingPlatform recording;
};

// Installs the renderer for as long as the object lives. The destructor body uninstalls it before
// the members are destroyed, so the platform it was built on is still there at that moment. The
// renderer pointer does not own anything.
struct BenchRenderer {
    BenchRenderer() {
        // More than one benchmark builds a BenchRenderer in the same process, so the path state is
        // reset before the override is set again.
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        renderer = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, GraphicsSettings()));
        // This has to follow the installation, because the flag belongs to a window that does not
        // exist before the renderer is built.
        Graphics().recordVertices = false;
    }
    ~BenchRenderer() { QuadBatchRenderer::Uninstall(); }
    Testing::RecordingGraphics& Graphics() { return platform.recording.window->graphics; }
    BenchPlatform platform;
    QuadBatchRenderer* renderer = nullptr;
};

std::vector<SpriteFrame> BenchSprites() {
    auto sheet = Sheet::CreateSquare(4, 1024);
    std::vector<SpriteFrame> sprites;
    // The frames sit 32 pixels apart in one row of one sheet. The last starts at x = 480 and ends
    // at 504, well inside the 1024 pixel edge. The drawing loops pick frames with i % 16, so this
    // count and theirs must change together.
    for (int i = 0; i < 16; ++i)
        sprites.push_back(SpriteFrame::CreateDefaultOffset(sheet, Int2Pair(i * 32, 0), Int2Pair(24, 24), 4, 1.0f));
    return sprites;
}

void BM_BatchOurs(benchmark::State& state) {
    BenchRenderer bench;
    std::vector<SpriteFrame> sprites = BenchSprites();
    SpriteBatch& batch = bench.renderer->WorldBatch();
    for (auto _ : state) {
        // Integer division puts 640 sprites in a row, one pixel apart. The last sprite, 19999,
        // lands at x = 159, y = 31.
        for (int i = 0; i < SpriteCount; ++i)
            batch.DrawSpriteUniform(sprites[i % 16], 0, Float3Vector(float(i % 640), float(i / 640), 0), 1.0f, 0.0f);
        // Flushing inside the timed loop charges the queued sprites to the iteration that drew
        // them.
        bench.renderer->Flush();
        // Without this the list of recorded draws would grow with every iteration.
        bench.Graphics().draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * SpriteCount);
}

void BM_BatchPlainLoop(benchmark::State& state) {
    std::vector<SpriteFrame> sprites = BenchSprites();
    std::vector<SpriteVertex> vertices(static_cast<std::size_t>(SpriteCount) * 4);
    for (auto _ : state) {
        for (int i = 0; i < SpriteCount; ++i) {
            const SpriteFrame& s = sprites[i % 16];
            float x = float(i % 640), y = float(i / 640);
            float w = s.Size().X, h = s.Size().Y;
            // Each sprite owns four consecutive vertices, so sprite 5 writes elements 20 to 23.
            // The corners go round from top left to top right, bottom right and bottom left.
            SpriteVertex* v = &vertices[static_cast<std::size_t>(i) * 4];
            v[0] = SpriteVertex(x, y, 0, s.Left(), s.Top(), 0, 0, 2u, 1, 1, 1, 1);
            v[1] = SpriteVertex(x + w, y, 0, s.Right(), s.Top(), 0, 0, 2u, 1, 1, 1, 1);
            v[2] = SpriteVertex(x + w, y + h, 0, s.Right(), s.Bottom(), 0, 0, 2u, 1, 1, 1, 1);
            v[3] = SpriteVertex(x, y + h, 0, s.Left(), s.Bottom(), 0, 0, 2u, 1, 1, 1, 1);
        }
        benchmark::DoNotOptimize(vertices.data());
        // Makes the compiler treat the written vertices as observed, so it cannot drop the stores
        // of one iteration because the next overwrites them.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SpriteCount);
}

void BM_TextOurs(benchmark::State& state) {
    BenchRenderer bench;
    // Locals are destroyed in reverse order, so the font goes first, then the sheets it was given,
    // then the renderer. Keep these declarations in this order.
    auto sheets = SheetBuilder::CreateWithSize(4, 1024, 1);
    SpriteFont font(bench.platform, FontFile, ReadAllBytes(std::make_unique<FileStream>(FontFile, FileOpenMode::Read)),
                    16, 13, *sheets, 1.0f);
    // The first drawing happens before timing starts, so the loop measures glyphs that have
    // already been rasterised.
    font.DrawText(Line, ArgbColor::White, 0, 0);
    for (auto _ : state) {
        font.DrawText(Line, ArgbColor::White, 0, 0);
        bench.renderer->Flush();
        bench.Graphics().draws.clear();
    }
    // The line is plain ASCII, so its byte length is also its character count, 54 per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Line.size()));
}

void BM_TextFreeType(benchmark::State& state) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face is opened only if the library initialised, since the second call needs a valid
    // library handle.
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, FontFile, 0, &face) != 0) {
        state.SkipWithError("FreeType cannot open the font");
        return;
    }
    // A width of 0 means the same as the height, giving 16 by 16 pixels.
    FT_Set_Pixel_Sizes(face, 0, 16);
    for (auto _ : state) {
        for (char c : Line) {
            // Loading with the render flag leaves the bitmap in the face's single glyph slot,
            // which the next character overwrites.
            FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Line.size()));
    // The face goes before the library, because closing the library also destroys faces still open
    // in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

BENCHMARK(BM_BatchOurs)->Name("SpriteBatch.20k/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchPlainLoop)->Name("SpriteBatch.20k/Reference")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextOurs)->Name("DrawText.Cached/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFreeType)->Name("DrawText.Cached/Reference")->Unit(benchmark::kMicrosecond);

} // namespace SpriteBatchBench

#endif
