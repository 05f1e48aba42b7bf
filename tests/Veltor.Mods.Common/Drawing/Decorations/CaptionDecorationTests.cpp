/*
 * Builds a new rules world for each configured text and reads the caption back from the described
 * entity: a text that is absent or empty gives way to the descriptor's name, any other text is
 * shown itself.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/CaptionDecoration.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {
namespace CaptionDecorationTests {

using Testing::RulesWorld;

TEST(CaptionDecoration, ShowsTheConfiguredTextOrElseTheKindsNameAsWritten) {
    struct Case {
        std::optional<std::string> Text;
        const char* Expected;
    };
    for (const Case& c :
         {Case{std::nullopt, "hq-2.alt"}, Case{std::string(), "hq-2.alt"}, Case{std::string("Depot"), "Depot"}}) {
        auto config = std::make_shared<CaptionDecorationConfig>();
        config->Text = c.Text;
        RulesWorld w;
        // The name mixes lower case, a digit, a dash and a dot, so a fallback that recased or
        // trimmed it would fail the comparison.
        w.AddDescriptor("hq-2.alt", {config});
        w.Start();
        const SimEntity* e = w.Described("hq-2.alt", w.viewer);
        const CaptionDecoration& caption = e->Get<CaptionDecoration>();
        EXPECT_EQ(caption.Text(), c.Expected);
        EXPECT_EQ(caption.Size(), Int2Pair(0, 0)) << "nothing to measure in a world without sprites";
    }
}

} // namespace CaptionDecorationTests
} // namespace Veltor::Common
