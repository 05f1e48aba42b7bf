#pragma once

// The load screen of the bundled sample content: a dark window with a band
// across its middle and the content's loading message (LoadingKey) in the
// large font; nothing without a renderer or before the fonts are there.
// Content asks for it whenever it loads something, also for a map preview
// or a lobby's rules while the menus run: it is drawn only once loading
// has held the frames back for StallInterval milliseconds (no frame ended
// between two showings), and then at most every RedrawInterval. It notes on the general log channel when loading starts and when
// it is first shown. Loading always goes on. Once the content is set up it
// starts what the interface's launch words ask for, as the rules' standard
// load screen does: a server to join (through the menu's join windows, so
// the menu world comes first) or a file to open; without them the set-up
// shows its first screen. Unlike the standard screen it writes no settings.

#include "Veltor.Game/Content/LoadScreen.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class SampleLoadScreen final : public Object, public LoadScreen {
public:
    static constexpr std::string_view LoadingKey = "load-screen-loading";
    static constexpr std::string_view FontName = "Large";
    static constexpr int64_t RedrawInterval = 200;
    static constexpr int64_t StallInterval = 100;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void Init(ContentContext& context, const OrderedMap<std::string, std::string>& settings) override;
    void Display() override;
    bool IsShowing() const override { return !disposed_; }
    void StartGame(const LaunchArguments& arguments) override;
    void Dispose() override { disposed_ = true; }

    int32_t Displays() const noexcept { return displays_; }
    // The next Display draws whatever the time since the last one and the
    // frames drawn since.
    void ForgetLastDraw() noexcept {
        lastDraw_.reset();
        drawNext_ = true;
    }

private:
    // False without a renderer or its fonts.
    bool Draw();

    std::string packageId_;
    int32_t displays_ = 0;
    std::optional<int64_t> lastDraw_;
    // The renderer's frames when a showing last found the frames going on,
    // and when that was.
    std::optional<int64_t> framesSeen_;
    int64_t framesSeenAt_ = 0;
    bool drawNext_ = false;
    bool disposed_ = false;
};

} // namespace Veltor
