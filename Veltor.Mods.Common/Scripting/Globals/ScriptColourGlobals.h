#pragma once

// The global table of colours for map scripts: colours built from channel
// numbers (clamped to 0..255) or parsed from hexadecimal text, and 36 named
// colours. Scripts hold a colour as its 32-bit ARGB value (alpha in the top
// byte), the form the tables that take colours read. Reads no world state.
// Game thread only.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"

#include <cstdint>
#include <memory>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor::Common {

class ScriptColourGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptColourGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptColourGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Opaque, from three channels in 0..255 each taken as a fraction of 255.
    int32_t FromChannelFloats(int32_t a, int32_t b, int32_t c) const;
    int32_t FromArgbBytes(int32_t r, int32_t g, int32_t b, int32_t a) const;
    // RRGGBB or RRGGBBAA; ScriptError for any other text.
    int32_t FromHex(const std::string& text) const;

    // The named colours (opaque), in the order scripts list them.
    static constexpr std::array<std::pair<std::string_view, uint32_t>, 36> NamedColours{{
        {"Aqua", 0xff00ffff},        {"Black", 0xff000000},      {"Blue", 0xff0000ff},      {"Brown", 0xffa52a2a},
        {"Cyan", 0xff00ffff},        {"DarkBlue", 0xff00008b},   {"DarkCyan", 0xff008b8b},  {"DarkGray", 0xffa9a9a9},
        {"DarkGreen", 0xff006400},   {"DarkOrange", 0xffff8c00}, {"DarkRed", 0xff8b0000},   {"Fuchsia", 0xffff00ff},
        {"Gold", 0xffffd700},        {"Gray", 0xff808080},       {"Green", 0xff008000},     {"LawnGreen", 0xff7cfc00},
        {"LightBlue", 0xffadd8e6},   {"LightCyan", 0xffe0ffff},  {"LightGray", 0xffd3d3d3}, {"LightGreen", 0xff90ee90},
        {"LightYellow", 0xffffffe0}, {"Lime", 0xff00ff00},       {"LimeGreen", 0xff32cd32}, {"Magenta", 0xffff00ff},
        {"Maroon", 0xff800000},      {"Navy", 0xff000080},       {"Olive", 0xff808000},     {"Orange", 0xffffa500},
        {"OrangeRed", 0xffff4500},   {"Purple", 0xff800080},     {"Red", 0xffff0000},       {"Salmon", 0xfffa8072},
        {"SkyBlue", 0xff87ceeb},     {"Teal", 0xff008080},       {"Yellow", 0xffffff00},    {"White", 0xffffffff},
    }};
    template <std::size_t I>
    int32_t NamedColour() const {
        return static_cast<int32_t>(NamedColours[I].second);
    }
};

} // namespace Veltor::Common
