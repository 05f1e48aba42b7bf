#pragma once

// The load screen of the bundled sample content: it draws nothing and
// notes on the general log channel when loading starts and each time it is
// shown. Loading always goes on. Once the content is set up it starts what
// the interface's launch words ask for, as the rules' standard load screen
// does: a server to join (through the menu's join windows, so the menu
// world comes first) or a file to open; without them the set-up shows its
// first screen. Unlike the standard screen it writes no settings.

#include "Veltor.Game/Content/LoadScreen.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <string>

namespace Veltor {

class SampleLoadScreen final : public Object, public LoadScreen {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void Init(ContentContext& context, const OrderedMap<std::string, std::string>& settings) override;
    void Display() override;
    bool IsShowing() const override { return !disposed_; }
    void StartGame(const LaunchArguments& arguments) override;
    void Dispose() override { disposed_ = true; }

    int32_t Displays() const noexcept { return displays_; }

private:
    std::string packageId_;
    int32_t displays_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor
