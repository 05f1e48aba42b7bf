/*
 * Checks the developer options panel against a small running world. Command boxes and buttons
 * issue commands that reach DebugPrivilegeComponent when RunFrame delivers them, while display
 * switches change local debug state at once and issue nothing. A test builds a DeveloperWorld,
 * presses controls, reads the recorded commands with Issued and, where the effect matters, runs
 * the frame and compares box and component. Issued has to come before RunFrame, which empties the
 * record.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/DeveloperOptionsPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CommandOverlay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/WorldDebugSwitches.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/World/SelectionFakes.h"
#include "Veltor.Mods.Common/UI/KickDialogFixture.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DeveloperOptionsPanelTests {

using Panel = DeveloperOptionsPanel;
using KickDialogTesting::AddChildWidget;

// Every control of the tab in one container; a world entity with the debug
// switches and the terrain label overlay but no trigger cell overlay.
struct DeveloperWorld {
    explicit DeveloperWorld(bool privileged) {
        // Issued commands land in recorded and wait there, which lets a test look at the time
        // between the press and its effect.
        rules.commands = &recorded;
        rules.worldParts.push_back([] { return std::make_unique<WorldDebugSwitches>(); });
        rules.worldRuleConfigs.push_back(std::make_shared<CommandOverlayConfig>());
        if (privileged)
            rules.viewerParts.push_back([this] { return std::make_unique<DebugPrivilegeComponent>(&config); });
        // The parts and rule configs are listed before Start, which builds the entities from them;
        // the lookups below need those entities and so come after it.
        rules.Start();
        // Stays null in a world built with privileged false, which one test relies on. Both
        // pointers are borrowed from the entities that rules owns.
        privileges = rules.viewer->ParticipantEntity()->GetOrDefault<DebugPrivilegeComponent>();
        switches = rules.World().WorldEntity()->GetOrDefault<WorldDebugSwitches>();
        for (std::string_view id :
             {Panel::RevealMapBoxId, Panel::Privilege5BoxId, Panel::InstantProductionBoxId, Panel::Privilege1BoxId,
              Panel::AnyProducerGroupBoxId, Panel::Privilege6BoxId, Panel::Privilege7BoxId, Panel::CombatGeometryBoxId,
              Panel::RenderGeometryBoxId, Panel::EntityIndexBoxId, Panel::TerrainLabelsBoxId,
              Panel::RendererPreviewBoxId, Panel::TextOverlayBoxId, Panel::TriggerCellsBoxId})
            AddChildWidget<ToggleBoxControl>(*widget, id);
        for (std::string_view id : {Panel::GiveCashButtonId, Panel::WorldStepButtonId, Panel::ExploreMapButtonId,
                                    Panel::ResetExplorationButtonId})
            AddChildWidget<ClickableControl>(*widget, id);
        // Comes last because the panel works on the controls added above and on the started world.
        panel = std::make_unique<Panel>(*widget, rules.World());
    }
    ToggleBoxControl& Box(std::string_view id) { return widget->GetByIdOrFail<ToggleBoxControl>(id); }
    // The names of the commands issued, then forgets them.
    std::vector<std::string> Issued() {
        // Reading leaves the record as it is, so a test can compare the names and still run the
        // same commands with RunFrame afterwards.
        std::vector<std::string> names;
        for (const CommandRecord& record : recorded.issued) {
            // Every command has to be issued for the viewer's own participant, whichever control
            // sent it.
            EXPECT_EQ(record.Subject().get(), rules.viewer->ParticipantEntity());
            names.push_back(record.Name());
        }
        return names;
    }
    // Runs the issued commands as their frame would.
    void RunFrame() {
        // Needs a world built with privileged true as soon as a command is recorded, since the
        // loop goes through privileges.
        for (const CommandRecord& record : recorded.issued)
            privileges->ReceiveCommand(*rules.viewer->ParticipantEntity(), record);
        // Emptied after the loop so that a command runs once. A toggle left in the record would
        // run again with the next frame and cancel the new press.
        recorded.issued.clear();
    }

    // Members are destroyed in reverse order, and the order here depends on that: panel goes
    // first, then the widget and the world it works on, and config and recorded, which the world
    // points to, go last.
    DebugPrivilegeComponentConfig config;
    Testing::RecordedCommands recorded;
    Testing::RulesWorld rules;
    DebugPrivilegeComponent* privileges = nullptr;
    WorldDebugSwitches* switches = nullptr;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::unique_ptr<Panel> panel;
};

// The localised texts the debug lines use (the keys themselves).
class DeveloperOptionsPanelTest : public TextFieldTesting::TextFieldTest {};

TEST_F(DeveloperOptionsPanelTest, ACommandBoxShowsTheNewStateAtOnceAndTheComponentsOnceTheCommandRan) {
    DeveloperWorld w(true);
    // Needed for the checks below, because a disabled component makes its boxes read unchecked
    // whatever was pressed.
    w.privileges->SetEnabled(true);
    ToggleBoxControl& box = w.Box(Panel::InstantProductionBoxId);
    EXPECT_FALSE(box.CheckedSource());
    box.Activated();
    // The box already shows the state it asked for, while the component, checked on the next line,
    // is still off until the frame runs.
    EXPECT_TRUE(box.CheckedSource()) << "before the command ran";
    EXPECT_FALSE(w.privileges->InstantProduction());
    EXPECT_EQ(w.Issued(),
              std::vector<std::string>{std::string(DebugPrivilegeComponent::ToggleInstantProductionCommand)});
    w.RunFrame();
    EXPECT_TRUE(w.privileges->InstantProduction());
    EXPECT_TRUE(box.CheckedSource());
    box.Activated();
    // The second press is a second toggle: the component was on after the first frame and is off
    // after this one, and the box follows.
    w.RunFrame();
    EXPECT_FALSE(box.CheckedSource());

    // The other boxes and the buttons issue their own commands.
    for (std::string_view id : {Panel::RevealMapBoxId, Panel::Privilege1BoxId, Panel::Privilege7BoxId})
        w.Box(id).Activated();
    w.widget->GetByIdOrFail<ClickableControl>(Panel::GiveCashButtonId).Activated();
    w.widget->GetByIdOrFail<ClickableControl>(Panel::ResetExplorationButtonId).Activated();
    // The names come in the order of the presses. The list starts with the reveal command because
    // the last RunFrame removed the earlier toggles.
    EXPECT_EQ(w.Issued(),
              (std::vector<std::string>{std::string(DebugPrivilegeComponent::ToggleRevealMapCommand),
                                        std::string(DebugPrivilegeComponent::TogglePrivilege1Command),
                                        std::string(DebugPrivilegeComponent::TogglePrivilege7Command),
                                        std::string(DebugPrivilegeComponent::GiveCashCommand),
                                        std::string(DebugPrivilegeComponent::MapVisibilityOperationCommand)}));
}

TEST_F(DeveloperOptionsPanelTest, WithTheComponentDisabledEveryCommandBoxShowsUnchecked) {
    DeveloperWorld w(true);
    w.privileges->SetEnabled(true);
    for (std::string_view id : {Panel::InstantProductionBoxId, Panel::Privilege5BoxId}) w.Box(id).Activated();
    w.RunFrame();
    EXPECT_TRUE(w.Box(Panel::InstantProductionBoxId).CheckedSource());
    EXPECT_TRUE(w.Box(Panel::Privilege5BoxId).CheckedSource()) << "drawn once the frame ran";
    // Two of the boxes below were checked a moment ago, so the loop shows that disabling overrides
    // a switch that was on; the other five were not pressed.
    w.privileges->SetEnabled(false);
    for (std::string_view id :
         {Panel::RevealMapBoxId, Panel::Privilege5BoxId, Panel::InstantProductionBoxId, Panel::Privilege1BoxId,
          Panel::AnyProducerGroupBoxId, Panel::Privilege6BoxId, Panel::Privilege7BoxId})
        EXPECT_FALSE(w.Box(id).CheckedSource()) << id;
}

TEST_F(DeveloperOptionsPanelTest, WithoutTheComponentTheCommandBoxesAreUncheckedAndDisabled) {
    DeveloperWorld w(false);
    // Stops the test if the world does have the component, because the checks below would then say
    // nothing about its absence.
    ASSERT_EQ(w.privileges, nullptr);
    ToggleBoxControl& box = w.Box(Panel::RevealMapBoxId);
    EXPECT_FALSE(box.CheckedSource());
    EXPECT_TRUE(box.IsDisabledNow());
    // This switch lives in WorldDebugSwitches on the world entity, which is there in both kinds of
    // world.
    EXPECT_FALSE(w.Box(Panel::CombatGeometryBoxId).IsDisabledNow()) << "display switches work without it";
}

TEST_F(DeveloperOptionsPanelTest, DisplaySwitchesChangeThisMachinesStateAtOnceAndSendNothing) {
    DeveloperWorld w(true);
    // Pairs each box with the field it controls through a member pointer, so one loop checks them
    // all. The terrain label and trigger cell boxes are left out because their state belongs to
    // overlays.
    struct Case {
        std::string_view id;
        bool WorldDebugSwitches::*flag;
    } cases[] = {{Panel::CombatGeometryBoxId, &WorldDebugSwitches::CombatGeometry},
                 {Panel::RenderGeometryBoxId, &WorldDebugSwitches::RenderGeometry},
                 {Panel::EntityIndexBoxId, &WorldDebugSwitches::EntityIndex},
                 {Panel::TextOverlayBoxId, &WorldDebugSwitches::TextOverlay},
                 {Panel::RendererPreviewBoxId, &WorldDebugSwitches::RendererFlagPreview}};
    for (const Case& c : cases) {
        ToggleBoxControl& box = w.Box(c.id);
        // Pressed twice per case, so the loop checks both directions and leaves each switch off
        // for the steps that follow.
        box.Activated();
        EXPECT_TRUE(w.switches->*c.flag) << c.id;
        EXPECT_TRUE(box.CheckedSource());
        box.Activated();
        EXPECT_FALSE(w.switches->*c.flag);
    }
    // The preview box marks the change both ways.
    w.switches->RendererFlagPath = false;
    // RendererFlagPath is set to false before each press, so finding it true proves that this
    // press set it. The preview itself goes on here and off with the next press.
    w.Box(Panel::RendererPreviewBoxId).Activated();
    EXPECT_TRUE(w.switches->RendererFlagPath);
    w.switches->RendererFlagPath = false;
    w.Box(Panel::RendererPreviewBoxId).Activated();
    EXPECT_FALSE(w.switches->RendererFlagPreview);
    EXPECT_TRUE(w.switches->RendererFlagPath) << "switching off marks it too";

    // The state of the terrain labels is kept by the overlay component, not by WorldDebugSwitches,
    // so it is read there and compared with the box.
    auto* labels = w.rules.World().WorldEntity()->GetOrDefault<CommandOverlay>();
    ASSERT_NE(labels, nullptr);
    w.Box(Panel::TerrainLabelsBoxId).Activated();
    EXPECT_TRUE(labels->Shown());
    EXPECT_TRUE(w.Box(Panel::TerrainLabelsBoxId).CheckedSource());

    // Without its overlay the trigger cell box is disabled and stays off.
    ToggleBoxControl& triggers = w.Box(Panel::TriggerCellsBoxId);
    EXPECT_TRUE(triggers.IsDisabledNow());
    // Calls the handler directly although the box is disabled, which shows that the handler copes
    // without an overlay and does not lean on the disabled state.
    triggers.Activated();
    EXPECT_FALSE(triggers.CheckedSource());
    // No frame has run in this test, so the record would still hold a command from any press
    // above.
    EXPECT_TRUE(w.Issued().empty()) << "display switches are never sent";
}

} // namespace DeveloperOptionsPanelTests
} // namespace Veltor::Common
