// Bytes as a width, a wrap flag and a text (repaired to UTF-8) fitted with
// a face whose characters have advances from 0 to 4: the result is valid
// UTF-8; it is the text itself when the text fits, else its lines fit or it
// is shortened.

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Each UTF-16 unit advances by its value mod 5; lines are measured apart.
class FitFuzzFace final : public Veltor::Common::TextFace {
public:
    Veltor::Int2Pair Measure(std::string_view text) const override {
        int32_t widest = 0, line = 0;
        for (char16_t c : Veltor::ToUtf16Units(text)) {
            if (c == u'\n') {
                line = 0;
                continue;
            }
            line += c % 5;
            widest = std::max(widest, line);
        }
        return {widest, 10};
    }
    void DrawTextWithContrast(std::string_view, Veltor::ArgbColor, Veltor::ArgbColor, Veltor::ArgbColor, int32_t, float,
                              float) const override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    Fuzzing::ByteReader in{data, size};
    const int32_t width = static_cast<int8_t>(in.Byte());
    const bool wrap = (in.Byte() & 1) != 0;
    const std::string text = DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data) + in.At, size - in.At));
    const FitFuzzFace face;
    const std::string fitted = Common::FitTextToWidth(text, width, &face, wrap);
    Check(IsValidUtf8(fitted));
    const int32_t limit = std::max<int32_t>(1, width);
    if (face.Measure(text).X <= limit) Check(fitted == text);
    // Cut short, the result loses units; a text under four units is kept.
    Check(face.Measure(fitted).X <= limit || Utf16Length(fitted) < Utf16Length(text) || Utf16Length(text) < 4);
    return 0;
}
