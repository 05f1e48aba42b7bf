/*
 * One RecordingGraphics is the hub. The shaders, vertex buffers and frame buffers hold a reference
 * to it, and it keeps pointers to the current vertex buffer, shader and target. A draw call
 * combines those pointers into a record, so a draw shows whatever was bound and prepared just
 * before it. RecordingWindow owns the graphics as a member, and RecordingPlatform holds the window
 * a test sets up before the renderer asks for one. Most recorded pointers do not own their object,
 * so tests read them while the renderer still lives.
 */
#pragma once

// A platform, window and graphics context that draw nothing and record what
// the renderer asks of them: every indexed draw with the vertices it drew,
// the textures bound and the blend mode; shader parameters; scissor and
// frame-buffer calls. Textures keep the bytes uploaded to them, and a
// frame buffer's texture holds its clear colour once it is bound, so
// screenshots read back real pixels.

#include "Veltor.Game/Graphics/Shaders/SpriteVertex.h"
#include "Veltor.Game/Platform/BlendKind.h"
#include "Veltor.Game/Platform/CursorApi.h"
#include "Veltor.Game/Platform/FontApi.h"
#include "Veltor.Game/Platform/FrameBufferApi.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/IndexBufferApi.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Platform/ShaderSourceSet.h"
#include "Veltor.Game/Platform/SoundOutputApi.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

class RecordingTexture final : public TextureApi {
public:
    // The name is 0 for every texture, so tests tell textures apart by their address.
    uint32_t GlName() const override { return 0; }
    Int2Pair Size() const override { return size; }
    TextureFilter SamplingFilter() const override { return filter; }
    void SetSamplingFilter(TextureFilter f) override { filter = f; }
    void SetEmpty(int32_t width, int32_t height) override;
    void SetData(std::span<const uint8_t> pixels, int32_t width, int32_t height) override;
    void SetFloatData(std::span<const float> data, int32_t width, int32_t height) override;
    // Only the rectangle is noted. size and bytes stay as they were, so a GetData afterwards still
    // returns the earlier contents.
    void CopyFromReadBuffer(const IntRect& rect) override { copies.push_back(rect); }
    // Hands out a copy, so a caller may change the result without touching the recorded texture.
    std::vector<uint8_t> GetData() override { return bytes; }
    bool IsDisposed() const override { return disposed; }
    // Sets the flag and keeps the bytes, so a test can still look at the contents of a disposed
    // texture.
    void Dispose() override { disposed = true; }

    Int2Pair size;
    TextureFilter filter = TextureFilter::Nearest;
    std::vector<uint8_t> bytes;
    // GetData returns bytes alone, so a test reads these floats directly from the field.
    std::vector<float> floats;
    int uploads = 0;
    std::vector<IntRect> copies;
    bool disposed = false;
};

// Declared early because the classes below store references to it, while it in turn returns and
// lists them. Their methods that reach into the graphics need its full definition and so cannot
// have their bodies here.
class RecordingGraphics;

class RecordingShader final : public ShaderApi {
public:
    // The shader keeps a plain reference, so the graphics must outlive it.
    explicit RecordingShader(RecordingGraphics& owner) : owner_(owner) {}
    void ApplyAttributeLayout() override {}
    void PrepareRender() override;
    // A second texture under the same name replaces the first. The shared pointer keeps a texture
    // alive for as long as the shader lists it.
    void SetTexture(std::string_view name, std::shared_ptr<TextureApi> texture) override {
        textures[std::string(name)] = std::move(texture);
    }
    // Parameters of every kind end up as floats in one map, so true is stored as {1} and looks the
    // same as SetValue with 1.
    void SetBool(std::string_view name, bool value) override { values[std::string(name)] = {value ? 1.0f : 0.0f}; }
    void SetValue(std::string_view name, float value) override { values[std::string(name)] = {value}; }
    // The last write to a name wins, whatever its kind: SetVec("a", 1, 2) followed by
    // SetValue("a", 3) leaves {3}.
    void SetVec(std::string_view name, float x, float y) override { values[std::string(name)] = {x, y}; }
    void SetVec(std::string_view name, float x, float y, float z) override { values[std::string(name)] = {x, y, z}; }
    // Here length counts single floats, not vectors: 4 keeps the first four of a span of eight. It
    // must lie between 0 and the span's size, since nothing checks it before the iterator moves.
    void SetVecArray(std::string_view name, std::span<const float> v, int32_t length) override {
        values[std::string(name)] = std::vector<float>(v.begin(), v.begin() + length);
    }
    // The sixteen floats are kept in the order given, with no transposing.
    void SetMatrix(std::string_view name, std::span<const float, 16> v) override {
        values[std::string(name)] = std::vector<float>(v.begin(), v.end());
    }

    std::map<std::string, std::vector<float>> values;
    std::map<std::string, std::shared_ptr<TextureApi>> textures;
    int prepares = 0;

private:
    RecordingGraphics& owner_;
};

class RecordingVertexBuffer final : public VertexBufferApi {
public:
    RecordingVertexBuffer(RecordingGraphics& owner, int32_t vertexSize, int32_t length)
        : owner_(owner), vertexSize_(vertexSize), length_(length) {}
    int32_t VertexSize() const override { return vertexSize_; }
    int32_t Length() const override { return length_; }
    // Both short forms go through the overload with start and offset, so there is one place that
    // records an upload.
    void SetData(const VertexArray& vertices, int32_t length) override { SetData(vertices, 0, 0, length); }
    // Inside this overload the named parameter is an lvalue, so the call picks the const reference
    // form and the caller's array is not moved from.
    void SetData(VertexArray&& vertices, int32_t length) override { SetData(vertices, 0, 0, length); }
    void SetData(const VertexArray& vertices, int32_t start, int32_t offset, int32_t length) override;
    void Bind() override;
    void Dispose() override { disposed = true; }

    // Sprite vertices; buffers of another vertex size keep their floats
    // in floatContents instead.
    std::vector<SpriteVertex> contents;
    std::vector<float> floatContents;
    bool disposed = false;

private:
    RecordingGraphics& owner_;
    int32_t vertexSize_;
    // The length asked for at creation, which Length reports however much data has been uploaded.
    int32_t length_;
};

// Has no link to the graphics, so binding it changes nothing there and the indices stay readable
// for the whole life of the buffer.
class RecordingIndexBuffer final : public IndexBufferApi {
public:
    explicit RecordingIndexBuffer(std::vector<uint32_t> i) : indices(std::move(i)) {}
    void Bind() override {}
    void Dispose() override { disposed = true; }
    std::vector<uint32_t> indices;
    bool disposed = false;
};

class RecordingFrameBuffer final : public FrameBufferApi {
public:
    RecordingFrameBuffer(RecordingGraphics& owner, Int2Pair size, ArgbColor clear);
    void Bind() override;
    // Counts as a bind and in unclearedBinds; the pixels stay.
    void BindUncleared() override;
    void Unbind() override;
    // These rectangles belong to this frame buffer alone; scissor calls made on the graphics go to
    // its own list.
    void EnableScissor(const IntRect& rect) override { scissors.push_back(rect); }
    // The marker goes into the same list as the rectangles, which keeps the order: an enable
    // followed by a disable gives two entries.
    void DisableScissor() override { scissors.push_back(IntRect(-1, -1, -1, -1)); }
    std::shared_ptr<TextureApi> Texture() override { return texture; }
    void Dispose() override { disposed = true; }

    Int2Pair size;
    ArgbColor clearColour;
    // Made together with the frame buffer and shared, so a texture handed out by Texture can
    // outlive the buffer it came from.
    std::shared_ptr<RecordingTexture> texture = std::make_shared<RecordingTexture>();
    // Scissor rectangles given; (-1, -1, -1, -1) marks a disable.
    std::vector<IntRect> scissors;
    int binds = 0;
    int unclearedBinds = 0;
    bool disposed = false;

private:
    RecordingGraphics& owner_;
};

// Vertices and the texture map are copies, so later uploads and SetTexture calls do not alter a
// recorded draw. Target and Shader are bare pointers and are valid only while those objects live.
struct RecordedDraw {
    // Six indices make one quad of four vertices, so a count of 12 means two quads and 8 recorded
    // vertices.
    int32_t IndexCount = 0;
    int32_t Offset = 0;
    BlendKind Blend = BlendKind::None;
    // The vertices of the draw: the vertex buffer's first IndexCount / 6 x 4.
    std::vector<SpriteVertex> Vertices;
    // Sampler name -> texture, as the shader had them at the draw.
    std::map<std::string, std::shared_ptr<TextureApi>> Textures;
    // The frame buffer bound at the draw, or null for the window.
    RecordingFrameBuffer* Target = nullptr;
    RecordingShader* Shader = nullptr;
};

// Unlike RecordedDraw this copies neither vertices nor textures. Buffer and Shader show their
// present state, so a test has to look before the next upload or parameter change. DrawPrimitives
// fills the fields by position, so their order must match its initialiser list.
struct RecordedPrimitiveDraw {
    PrimitiveKind Kind = PrimitiveKind::Triangles;
    int32_t First = 0;
    int32_t Count = 0;
    RecordingVertexBuffer* Buffer = nullptr;
    RecordingShader* Shader = nullptr;
    // The frame buffer bound at the draw, or null for the window.
    RecordingFrameBuffer* Target = nullptr;
};

class RecordingGraphics final : public GraphicsApi {
public:
    std::string GlVersionText() override { return "recording"; }
    // The clear, depth and present calls share one log and keep their order among themselves.
    // Draws, blends and scissors have lists of their own, so the order between lists is not
    // recorded.
    void Clear() override { log.push_back("Clear"); }
    void ClearDepthBuffer() override { log.push_back("ClearDepthBuffer"); }
    void EnableDepthBuffer() override { log.push_back("EnableDepthBuffer"); }
    void DisableDepthBuffer() override { log.push_back("DisableDepthBuffer"); }
    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size) override;
    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size, ArgbColor clearColour) override;
    std::unique_ptr<ShaderApi> CreateShader(const ShaderSourceSet& sources) override;
    std::shared_ptr<TextureApi> CreateTexture() override;
    std::unique_ptr<VertexBufferApi> CreateVertexBuffer(int32_t vertexSize, int32_t length) override;
    std::unique_ptr<IndexBufferApi> CreateIndexBuffer(std::span<const uint32_t> indices) override;
    // Builds a new array on each call; nothing is pooled or has to be given back.
    VertexArray RentArray(int32_t vertexSize, int32_t length) override { return VertexArray(vertexSize, length); }
    void EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) override {
        scissors.push_back(IntRect(x, y, width, height));
    }
    // Uses the same marker as the frame buffers: a rectangle of four -1 values stands for a
    // disable.
    void DisableScissor() override { scissors.push_back(IntRect(-1, -1, -1, -1)); }
    // Takes the three current pointers as they are at the call. Binding something else later
    // leaves this record alone, and a pointer is null if nothing has been set.
    void DrawPrimitives(PrimitiveKind kind, int32_t first, int32_t count) override {
        primitiveDraws.push_back({kind, first, count, boundVertexBuffer, preparedShader, boundTarget});
    }
    void DrawElements(int32_t count, int32_t offset) override;
    void Present() override { log.push_back("Present"); }
    // Each call is listed, even one that repeats the current mode, so the size of blends counts
    // calls rather than changes.
    void SetBlendMode(BlendKind mode) override {
        blends.push_back(mode);
        blend = mode;
    }
    void SetVerticalSync(bool) override {}
    // Does nothing, so the records can still be read after the renderer has disposed its context.
    void Dispose() override {}

    std::vector<RecordedDraw> draws;
    std::vector<RecordedPrimitiveDraw> primitiveDraws;
    std::vector<BlendKind> blends;
    std::vector<std::string> log;
    std::vector<IntRect> scissors;
    // The graphics does not own these: CreateShader returns a unique_ptr, so an entry is valid
    // only as long as the caller keeps its shader. The same holds for frameBuffers, while textures
    // shares ownership and keeps its entries alive.
    std::vector<RecordingShader*> shaders;
    std::vector<std::shared_ptr<RecordingTexture>> textures;
    std::vector<RecordingFrameBuffer*> frameBuffers;
    std::vector<std::string> shaderNames;
    RecordingIndexBuffer* lastIndexBuffer = nullptr;
    // This and the two pointers below are the current state that DrawPrimitives copies into its
    // record.
    RecordingVertexBuffer* boundVertexBuffer = nullptr;
    RecordingShader* preparedShader = nullptr;
    RecordingFrameBuffer* boundTarget = nullptr;
    // Every frame buffer bind in order: the buffer, or null for an unbind.
    std::vector<RecordingFrameBuffer*> bindOrder;
    BlendKind blend = BlendKind::None;
    // Off: draws keep no copy of their vertices (for benchmarks).
    bool recordVertices = true;
};

class RecordingWindow final : public WindowApi {
public:
    // The graphics is a member of the window, so the reference and all the records in it end with
    // the window.
    GraphicsApi& GraphicsContext() override { return graphics; }
    Int2Pair PointSize() const override { return pointSize; }
    Int2Pair LogicalSize() const override { return logicalSize; }
    float PixelsPerPoint() const override { return nativeScale; }
    // Sizes and scales are separate fields and none is computed from another. A test that sets
    // scale to 2 also has to set pixelSize or logicalSize if they are meant to agree.
    float PixelsPerUnit() const override { return scale; }
    Int2Pair DrawableSize() const override { return pixelSize; }
    int32_t DisplayIndex() const override { return 0; }
    int32_t NumberOfDisplays() const override { return 1; }
    Int2Pair DisplayResolution() const override { return displayResolution; }
    int32_t GlApi() const override { return 0; }
    std::vector<int32_t> UsableGlApis() const override { return {}; }
    bool IsFocused() const override { return true; }
    bool IsSuspended() const override { return suspended; }
    // Counts the call and sends nothing to the sink, so tests deliver input by other means.
    void PumpInput(InputSink&) override { ++pumps; }
    EventHandlerId AddScaleChanged(ScaleChangedHandler handler) override {
        scaleHandlers.push_back(std::move(handler));
        // The id is the list size after adding, so the first handler gets 1 and the second 2; 0 is
        // never given out.
        return scaleHandlers.size();
    }
    // Reports that nothing was removed and leaves the handler in scaleHandlers, where a test can
    // still call it.
    bool RemoveScaleChanged(EventHandlerId) override { return false; }
    // Neither changes scale nor calls the handlers; a test that wants a scale change does both
    // itself.
    void SetUserScale(float) override {}
    // Refused (null) unless acceptCursors is set; every request is recorded.
    std::unique_ptr<CursorApi> MakeCursor(std::span<const uint8_t> pixels, Int2Pair size, Int2Pair hotspot,
                                          bool doubleSize) override {
        // Recorded before the acceptCursors check so that refused requests are listed too. The
        // pixels are copied because the span only views the caller's memory.
        cursorRequests.push_back({std::vector<uint8_t>(pixels.begin(), pixels.end()), size, hotspot, doubleSize});
        if (!acceptCursors) return nullptr;
        return std::make_unique<RecordingCursor>(disposedCursors);
    }
    // Keeps the bare pointer, null included, without owning it; compare it only with cursors that
    // still exist.
    void ShowCursor(CursorApi* cursor) override { shownCursor = cursor; }
    void LockPointer(bool locked) override { pointerLocked = locked; }
    void ConfinePointer() override {}
    void FreePointer() override {}
    void SetTitle(const std::string&) override {}
    std::optional<std::string> ReadClipboard() override { return std::nullopt; }
    bool WriteClipboard(const std::string&) override { return false; }
    void Dispose() override { disposed = true; }

    RecordingGraphics graphics;
    Int2Pair pointSize{1000, 700};
    Int2Pair logicalSize{1000, 700};
    Int2Pair pixelSize{1000, 700};
    Int2Pair displayResolution{1920, 1080};
    float scale = 1.0f;
    float nativeScale = 1.0f;
    bool suspended = false;
    int pumps = 0;
    bool disposed = false;
    std::vector<ScaleChangedHandler> scaleHandlers;

    // MakeCursor fills this by position, so the order of the fields must match its initialiser
    // list.
    struct CursorRequest {
        std::vector<uint8_t> Pixels;
        Int2Pair Size;
        Int2Pair Hotspot;
        bool DoubleSize = false;
    };
    // Reports its disposal to a counter in the window, so the window must still exist when Dispose
    // is called. Each call adds one, so disposing the same cursor twice counts as two.
    class RecordingCursor final : public CursorApi {
    public:
        explicit RecordingCursor(int& disposed) : disposed_(&disposed) {}
        void Dispose() override { ++*disposed_; }

    private:
        int* disposed_;
    };
    bool acceptCursors = false;
    std::vector<CursorRequest> cursorRequests;
    CursorApi* shownCursor = nullptr;
    bool pointerLocked = false;
    int disposedCursors = 0;
};

// A face whose glyphs are solid boxes: `glyphSize` pixels of coverage 255
// at `glyphOffset`, advancing by advances[c] (default `defaultAdvance`).
// A space has no pixels. Font bytes "refuse" make CreateFont fail.
class BoxFont final : public FontApi {
public:
    GlyphBitmap Rasterise(char16_t character, int32_t size, float scale) override;
    // Writes through the shared flag, so whoever holds a copy of the pointer sees the disposal
    // even after the face is destroyed.
    void Dispose() override { *disposed = true; }

    std::map<char16_t, float> advances;
    float defaultAdvance = 6.0f;
    Int2Pair glyphSize{3, 4};
    Int2Pair glyphOffset{0, -4};
    std::vector<std::pair<char16_t, float>> rasterised;
    // Outlives the face, for faces that are destroyed with their font.
    std::shared_ptr<bool> disposed = std::make_shared<bool>(false);
};

class RecordingPlatform final : public PlatformApi {
public:
    std::unique_ptr<WindowApi> CreateWindow(Int2Pair size, ScreenMode mode, float scaleModifier, int32_t batchSize,
                                            int32_t indexCount, int32_t displayIndex, int32_t glProfile) override;
    // Yields no sound output whatever device is named, so a test that needs one makes a
    // RecordingSoundOutput itself.
    std::unique_ptr<SoundOutputApi> CreateSound(const std::optional<std::string>&) override { return nullptr; }
    std::unique_ptr<FontApi> CreateFont(std::vector<uint8_t> fontData) override;

    // Set up before the renderer is made; taken by CreateWindow.
    std::unique_ptr<RecordingWindow> nextWindow = std::make_unique<RecordingWindow>();
    // Does not own the window: CreateWindow returns it as a unique_ptr, so this is valid only
    // while the caller keeps it.
    RecordingWindow* window = nullptr;
    Int2Pair windowSize;
    int32_t batchSize = 0;
    int32_t indexCount = 0;
    // Every face made, in order (valid while its font lives); configure them
    // through onFont.
    std::vector<BoxFont*> fonts;
    // Whether each face was disposed, readable after the face is gone.
    std::vector<std::shared_ptr<bool>> fontsDisposed;
    // Empty until a test assigns it. It gets the face by reference, so settings such as advances
    // or glyphSize land on the face itself.
    std::function<void(BoxFont&)> onFont;
};

} // namespace Veltor::Testing
