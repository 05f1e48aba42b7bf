/*
 * Turns script numbers and text into colours and returns each as a signed 32-bit integer. The
 * numeric builders clamp every channel before making an ArgbColor, FromHex leaves the parsing to
 * ArgbColor, and the results pass through ScriptColourBits. The named colours skip that path:
 * StaticType generates one property for each entry of the header's array.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptColourGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Veltor::Common {
namespace {

// Out-of-range channels are pulled to the nearest end and raise no error: -5 becomes 0 and 300
// becomes 255.
int32_t ScriptClampedChannel(int32_t value) { return std::clamp(value, 0, 255); }

// The bits stay the same, but an alpha of 128 or more sets the sign bit, so scripts see opaque
// colours as negative numbers: 0xff000000 reads as -16777216.
int32_t ScriptColourBits(ArgbColor colour) { return static_cast<int32_t>(colour.ToArgb()); }

// The comma fold runs from left to right, so properties appear in array order. The index is a
// template argument because NamedColour needs it at compile time. The result of each chain is
// dropped, which relies on the calls changing the builder itself.
template <std::size_t... I>
TypeInfoBuilder<ScriptColourGlobals>&& WithNamedColours(TypeInfoBuilder<ScriptColourGlobals>&& builder,
                                                        std::index_sequence<I...>) {
    (std::move(builder)
         .Property(std::string(ScriptColourGlobals::NamedColours[I].first), &ScriptColourGlobals::NamedColour<I>)
         .Marker(FieldDocumentationText{std::string(ScriptColourGlobals::NamedColours[I].first),
                                        "The named colour, as 32-bit ARGB."}),
     ...);
    return std::move(builder);
}

} // namespace

ScriptColourGlobals::ScriptColourGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}

std::unique_ptr<ScriptColourGlobals> ScriptColourGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptColourGlobals>(context);
}

// Here a is the first colour channel, not alpha, which is fixed at 255.
int32_t ScriptColourGlobals::FromChannelFloats(int32_t a, int32_t b, int32_t c) const {
    const auto fraction = [](int32_t value) {
        // Clamping comes before the cast because 256 would otherwise wrap to 0. The float divisor
        // keeps the fraction: 128 gives about 0.502, where integer division would give 0.
        return static_cast<float>(static_cast<uint8_t>(ScriptClampedChannel(value))) / 255.0f;
    };
    return ScriptColourBits(ArgbColor::FromLinear(255, fraction(a), fraction(b), fraction(c)));
}

int32_t ScriptColourGlobals::FromArgbBytes(int32_t r, int32_t g, int32_t b, int32_t a) const {
    // Scripts pass alpha last while FromArgb takes it first, hence the changed order: (255, 128,
    // 0, 255) gives 0xffff8000.
    return ScriptColourBits(ArgbColor::FromArgb(ScriptClampedChannel(a), ScriptClampedChannel(r),
                                                ScriptClampedChannel(g), ScriptClampedChannel(b)));
}

int32_t ScriptColourGlobals::FromHex(const std::string& text) const {
    ArgbColor colour;
    if (!ArgbColor::TryParse(text, colour)) throw ScriptError("The text is not a valid colour (RRGGBB or RRGGBBAA).");
    return ScriptColourBits(colour);
}

const TypeInfo& ScriptColourGlobals::StaticType() {
    using T = ScriptColourGlobals;
    // The sequence length comes from the array itself, so a colour added there gets its property
    // and documentation without a change here.
    static const TypeInfo& info = WithNamedColours(
        TypeInfo::Describe<T>("ScriptColourGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(
                FieldDocumentationText{"FromChannelFloats", "An opaque colour from three channels of 0 to 255 each."})
            .Marker(FieldDocumentationText{"FromArgbBytes",
                                           "A colour from its red, green, blue and alpha bytes (0 to 255 each)."})
            .Marker(FieldDocumentationText{"FromHex", "A colour from its hexadecimal text, RRGGBB or RRGGBBAA."})
            .Marker(ScriptGlobalNameMarker{"Colour"})
            .PublicConstructor(&T::Make)
            .Method("FromChannelFloats", &T::FromChannelFloats, {Param("a"), Param("b"), Param("c")})
            .Method("FromArgbBytes", &T::FromArgbBytes, {Param("r"), Param("g"), Param("b"), Param("a")})
            .Method("FromHex", &T::FromHex, {Param("text")}),
        std::make_index_sequence<T::NamedColours.size()>());
    return info;
}

} // namespace Veltor::Common
