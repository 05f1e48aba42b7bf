/*
 * Checks how WorldRenderer hands palette work to its bank, by comparing the exact order of the
 * bank calls with an expected list. The fake bank writes its entries into a vector owned by the
 * test, so they can still be read after the renderer has taken the bank over and disposed it. A
 * second test makes palette calls on a renderer that has no bank, where they throw.
 */
#include "Veltor.Game/Presentation/PaletteProviders.h"
#include "Veltor.Game/Presentation/WorldPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"

#include "PresentationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace WorldPaletteTests {

using Testing::PresentationFixture;

// Records the calls; references and palettes are opaque handles here.
class FakeBank final : public WorldPaletteBank {
public:
    explicit FakeBank(std::vector<std::string>& log) : log_(&log) {}
    bool Contains(std::string_view name) const override {
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    }
    int32_t Rows() const override { return static_cast<int32_t>((names.size() + 1) / 2); } // two palettes a row
    void AddPalette(const std::string& name, std::shared_ptr<const PaletteView>, bool modifiable) override {
        names.push_back(name);
        log_->push_back("add " + name + (modifiable ? " modifiable" : ""));
    }
    // Leaves the name list alone, so a replacement can't alter the row count.
    void ReplacePalette(std::string_view name, const std::shared_ptr<const PaletteView>&) override {
        log_->push_back("replace " + std::string(name));
    }
    void SetParameters(std::string_view name, float, float, float, float, float) override {
        log_->push_back("parameters " + std::string(name));
    }
    std::shared_ptr<PaletteReference> NewReference(std::string_view name) override {
        log_->push_back("reference " + std::string(name));
        // An opaque handle that is never looked into.
        auto owner = std::make_shared<int>(0);
        // The aliasing constructor shares ownership of the int but exposes its address under the
        // other type. The deleter frees an int, so no PaletteReference is ever constructed. A
        // handle must not be dereferenced; only its address counts.
        return std::shared_ptr<PaletteReference>(owner, reinterpret_cast<PaletteReference*>(owner.get()));
    }
    void Repoint(PaletteReference&) override { log_->push_back("repoint"); }
    void Dispose() override { log_->push_back("bank disposed"); }
    std::vector<std::string> names;

private:
    // Not owned: the vector must outlive the bank, so the test declares it before the renderer.
    std::vector<std::string>* log_;
};

TEST(WorldRendererPalettes, AddsReplacesAndCachesThroughTheBank) {
    PresentationFixture f;
    std::vector<std::string> log;
    auto world =
        std::make_unique<SimulationWorld>(Testing::LoadTestMap(*f.content, 8, 8, "0,0,8,8"), nullptr, WorldKind::Match);
    WorldRenderer renderer(std::move(world), f.target, f.viewportSettings, f.graphics, std::make_unique<FakeBank>(log));
    int changes = 0;
    renderer.PalettesChanged().Add([&] { ++changes; });

    renderer.AddPalette("terrain", nullptr, true, false);
    renderer.AddPalette("player", nullptr, false, false); // same row
    renderer.AddPalette("player", nullptr, false, true);  // held: replaced
    // Only the first call changes the row count, 0 to (1 + 1) / 2 = 1. The second palette gives (2
    // + 1) / 2 = 1 again, and the third call adds no name.
    EXPECT_EQ(changes, 1);

    std::shared_ptr<PaletteReference> ref = renderer.CachedPaletteRef("player");
    EXPECT_EQ(renderer.CachedPaletteRef("player"), ref);
    EXPECT_EQ(renderer.CachedPaletteRef(""), nullptr);
    // A reference to this palette is cached by now, so the log gains "repoint" after "replace
    // player". The earlier replacement came before any reference existed and logged no repoint.
    renderer.ReplacePalette("player", nullptr);
    renderer.SetPaletteColourShift("terrain", 1, 0, 0, 0.5f, 0.5f);
    renderer.Dispose();
    EXPECT_EQ(log,
              (std::vector<std::string>{"add terrain modifiable", "add player", "replace player", "reference player",
                                        "replace player", "repoint", "parameters terrain", "bank disposed"}));
}

TEST(WorldRendererPalettes, APresenterWithoutABankRefusesPaletteWork) {
    PresentationFixture f;
    EXPECT_EQ(f.renderer->Palettes(), nullptr);
    EXPECT_THROW(f.renderer->AddPalette("x", nullptr, false, false), NullReferenceError);
    EXPECT_THROW(f.renderer->CachedPaletteRef("x"), NullReferenceError);
}

} // namespace WorldPaletteTests
} // namespace Veltor
