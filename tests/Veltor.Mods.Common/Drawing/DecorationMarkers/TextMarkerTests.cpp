/*
 * Checks decorations that write text on a unit: where the text lands, whose colour and name it
 * takes, and which configs the rules refuse to load. The drawing tests put a marker on a unit with
 * a face of fixed size that records the strings it measures, so positions can be worked out by
 * hand without a real font. The loading tests build a small rule set around one config and look
 * only at whether an error is thrown and what it says.
 */
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Interface/FontsSection.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/DrawItems/ScreenTextItem.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberTextBadge.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/OwnerNameTag.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/TextDecoration.h"

#include "TestSupport/ErrorMessage.h"
#include "DecorationMarkerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TextMarkerTests {

using Veltor::Testing::Drawn;
using Veltor::Testing::FixedSizeFace;
using Veltor::Testing::DecorationMarkerWorld;

constexpr Int2Pair Point{100, 50};

// The one text item of a sequence.
const ScreenTextItem& OnlyText(const RenderableList& items) {
    // This check does not stop the test, but the reference cast below throws std::bad_cast if the
    // item is not text. The result refers to an item of the list, so callers keep the list in a
    // local while they read it.
    EXPECT_EQ(items.size(), 1u);
    return dynamic_cast<const ScreenTextItem&>(*items.at(0));
}

// The factory shares ownership of the config but holds only a reference to the face. Tests
// therefore declare the face before the world, so that it is destroyed after it. A test that keeps
// the config pointer can still change its values once the unit is made.
template <class Marker, class Config>
std::shared_ptr<ComponentConfig> WithFace(const std::shared_ptr<Config>& config, const FixedSizeFace& face) {
    return std::make_shared<Veltor::Testing::FactoryConfig>(
        [config, &face](EntityInitContext& c) { return std::make_unique<Marker>(c.Entity(), *config, &face); });
}

TEST(TextDecoration, WritesItsTextCentredOnThePoint) {
    FixedSizeFace face;
    auto text = std::make_shared<TextDecorationConfig>();
    text->Text = "HQ";
    text->Colour = ArgbColor(0xFF00FF00u);
    DecorationMarkerWorld w;
    w.parts = {WithFace<TextDecoration>(text, face)};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make();
    TextDecoration& decoration = unit->Get<TextDecoration>();
    // 31 x 11 at (100, 50) starts at (85, 45).
    const RenderableList items = Drawn(decoration.RenderAt(*unit, w.Renderer(), Point));
    const ScreenTextItem& item = OnlyText(items);
    EXPECT_EQ(item.Location(), Int2Pair(85, 45));
    EXPECT_EQ(item.Position(), w.Spot(*unit).at);
    // One draw measures the text exactly once. The location above is the point less half the size,
    // each half rounded down: 100 - 15 and 50 - 5.
    EXPECT_EQ(face.measured, std::vector<std::string>{"HQ"});
    EXPECT_EQ(decoration.CurrentColour(), ArgbColor(0xFF00FF00u));

    w.Spot(*unit).dead = true;
    EXPECT_TRUE(Drawn(decoration.RenderAt(*unit, w.Renderer(), Point)).empty()) << "dead";
    // The unit is brought back to life first, so the next empty result can only come from the
    // missing text.
    w.Spot(*unit).dead = false;
    text->Text.reset();
    EXPECT_TRUE(Drawn(decoration.RenderAt(*unit, w.Renderer(), Point)).empty()) << "no text";
}

TEST(TextDecoration, TheOwnersColourFollowsAChangeOfOwnerAtOnce) {
    for (const bool useOwner : {true, false}) {
        FixedSizeFace face;
        auto text = std::make_shared<TextDecorationConfig>();
        text->Text = "HQ";
        text->UseOwnerColour = useOwner;
        DecorationMarkerWorld w;
        w.parts = {WithFace<TextDecoration>(text, face)};
        w.Start();
        const std::shared_ptr<SimEntity> unit = w.Make();
        TextDecoration& decoration = unit->Get<TextDecoration>();
        EXPECT_EQ(decoration.CurrentColour(), useOwner ? ArgbColor(0xFFFF0000u) : text->Colour);
        // The colour is read again with no draw in between, so it must not wait for one. With the
        // option off, the configured colour stays whoever owns the unit.
        unit->ChangeOwner(w.players[1]);
        EXPECT_EQ(decoration.CurrentColour(), useOwner ? ArgbColor(0xFF0000FFu) : text->Colour);
    }
}

// The limit counts UTF-16 units, not bytes or characters. The four-byte character takes two units,
// so a limit of 3 drops it whole and 4 keeps it, while a two-byte letter takes one. An invalid
// byte becomes one replacement character, which uses up a unit and leaves no room for the b after
// it.
TEST(OwnerNameTag, CutsTheNameToMaxLengthUtf16Units) {
    struct Case {
        const char* Label;
        std::string Name;
        int32_t MaxLength;
        std::string Expected;
    } cases[] = {
        {"exactly the length", "abcdefghij", 10, "abcdefghij"},
        {"one more", "abcdefghijk", 10, "abcdefghij"},
        {"length 0", "abc", 0, ""},
        {"below 0", "abc", -3, ""},
        {"a surrogate pair is not split", "ab\xF0\x9F\x98\x80", 3, "ab"},
        {"a surrogate pair fits whole", "ab\xF0\x9F\x98\x80", 4, "ab\xF0\x9F\x98\x80"},
        {"two-byte letters count once", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        {"ill-formed bytes are repaired",
         "a\xFF"
         "b",
         2, "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        const std::string cut = OwnerNameTag::CutName(c.Name, c.MaxLength);
        EXPECT_EQ(cut, c.Expected) << c.Label;
        EXPECT_TRUE(IsValidUtf8(cut)) << c.Label;
    }
}

TEST(OwnerNameTag, WritesTheOwnersNameAndFollowsANewOwnerFromTheNextDraw) {
    FixedSizeFace face;
    // An even width and an odd height: 100 - 10 gives 90, and 50 - 4 gives 46.
    face.size = {20, 9};
    auto tag = std::make_shared<OwnerNameTagConfig>();
    tag->MaxLength = 2;
    DecorationMarkerWorld w;
    w.parts = {WithFace<OwnerNameTag>(tag, face)};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make();
    OwnerNameTag& decoration = unit->Get<OwnerNameTag>();
    EXPECT_EQ(decoration.Name(), "An");
    RenderableList items = Drawn(decoration.RenderAt(*unit, w.Renderer(), Point));
    EXPECT_EQ(OnlyText(items).Location(), Int2Pair(90, 46));
    EXPECT_EQ(face.measured.back(), "An");

    tag->UseOwnerColour = true;
    unit->ChangeOwner(w.players[1]);
    // Name() already gives the new owner's name before the unit is drawn again.
    EXPECT_EQ(decoration.Name(), "Bo");
    items = Drawn(decoration.RenderAt(*unit, w.Renderer(), Point));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(face.measured.back(), "Bo");
}

// A name cut to nothing still yields an item and is still measured, whereas a text decoration with
// no text set yields none.
TEST(OwnerNameTag, AnEmptyNameIsStillWritten) {
    FixedSizeFace face;
    auto tag = std::make_shared<OwnerNameTagConfig>();
    tag->MaxLength = 0;
    DecorationMarkerWorld w;
    w.parts = {WithFace<OwnerNameTag>(tag, face)};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make();
    const RenderableList items = Drawn(unit->Get<OwnerNameTag>().RenderAt(*unit, w.Renderer(), Point));
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(face.measured, std::vector<std::string>{""});
}

// Rules of one kind carrying the configuration, over content that declares
// the font "Declared" (or no content at all).
void LoadRules(const std::shared_ptr<ComponentConfig>& config, bool withContent) {
    // The config is shared, not copied, by this function, so a caller can alter it between calls
    // and load the same object again. The kind's name, unit, is what the error messages are
    // expected to quote.
    auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
    descriptors->Set("unit", EntityDescriptor::FromConfigs("unit", {config}));
    std::shared_ptr<FontsSection> fonts;
    if (withContent) {
        fonts = std::make_shared<FontsSection>();
        fonts->Fonts.Add("Declared", FontDefinition{"fonts/a.ttf", 12, 10});
    }
    auto none = std::make_shared<const RuleSet::Table>();
    (void)RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                          nullptr, nullptr, fonts);
}

TEST(TextMarkers, AFontTheContentDoesNotDeclareFailsTheRulesLoad) {
    auto text = std::make_shared<TextDecorationConfig>();
    auto tag = std::make_shared<OwnerNameTagConfig>();
    auto badge = std::make_shared<NumberTextBadgeConfig>();
    const struct {
        const char* Label;
        std::shared_ptr<ComponentConfig> Config;
        // Points into the config held by the same row, so one loop can set the font of three
        // unrelated config types.
        std::string* Font;
    } cases[] = {{"text", text, &text->Font}, {"name tag", tag, &tag->Font}, {"number text", badge, &badge->Font}};
    for (const auto& c : cases) {
        *c.Font = "Declared";
        EXPECT_NO_THROW(LoadRules(c.Config, true)) << c.Label;
        *c.Font = "Missing";
        // The message has to name the kind, the field and the missing font, so that the faulty
        // rule can be found from the text alone.
        const std::string message = Veltor::Testing::MessageOf<ContentError>([&] { LoadRules(c.Config, true); });
        EXPECT_NE(message.find("'unit'"), std::string::npos) << c.Label << ": " << message;
        EXPECT_NE(message.find("Field 'Font'"), std::string::npos) << c.Label << ": " << message;
        EXPECT_NE(message.find("'Missing'"), std::string::npos) << c.Label << ": " << message;
        *c.Font = "Declared";
        // The font name is valid again here, so the failure comes from having no fonts section at
        // all.
        EXPECT_THROW(LoadRules(c.Config, false), ContentError) << c.Label << ": rules without content";
    }
}

TEST(OwnerNameTag, ANegativeMaxLengthFailsTheRulesLoad) {
    auto tag = std::make_shared<OwnerNameTagConfig>();
    // A declared font keeps the font check from failing first. CutName accepts a negative length
    // and returns an empty string, so the refusal of -1 tested here belongs to the rules load.
    tag->Font = "Declared";
    for (const int32_t length : {0, 1, 10}) {
        tag->MaxLength = length;
        EXPECT_NO_THROW(LoadRules(tag, true)) << length;
    }
    tag->MaxLength = -1;
    const std::string message = Veltor::Testing::MessageOf<ContentError>([&] { LoadRules(tag, true); });
    EXPECT_NE(message.find("Field 'MaxLength'"), std::string::npos) << message;
}

} // namespace TextMarkerTests
} // namespace Veltor::Common
