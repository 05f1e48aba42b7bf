#include "Veltor.Mods.Common/World/WorldUiLoader.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/ClickActionWidget.h"
#include "Veltor.Mods.Common/World/WorldUiLoaderConfig.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// Made once and shared by every loader.
const std::function<bool()>& Hidden() {
    static const std::function<bool()> hidden = [] { return false; };
    return hidden;
}

const std::function<bool()>& Shown() {
    static const std::function<bool()> shown = [] { return true; };
    return shown;
}

// The root's full Reset is the content's unload: it would also drop the
// content's widget loader, and nothing of the world could be built after
// it. Before the world's window opens, every window and widget goes;
// before the root widget loads, every widget but the world's window.
void ResetWindows(WidgetRoot& ui) { ui.CloseAllWindows(); }

void ResetRootWidgets(WidgetRoot& ui) {
    const std::shared_ptr<WidgetNode> window = ui.TopWindow();
    std::vector<WidgetNode*> others;
    for (const auto& child : ui.Root().Children())
        if (child != window) others.push_back(child.get());
    for (WidgetNode* child : others) ui.Root().RemoveChild(child);
}

} // namespace

void WorldUiLoader::WorldLoaded(SimulationWorld& world) {
    // A world played without an interface (a headless match, a server's
    // check of a map) has no layouts to build from: nothing to show.
    if (WidgetRoot::Instance().Loader() == nullptr) return;
    OpenWorldWindow(world);
    LoadRootWidget(world);
    if (!world.IsCatchingUp()) RevealRootWidget(world);
}

void WorldUiLoader::OpenWorldWindow(SimulationWorld& world) {
    WidgetRoot& ui = WidgetRoot::Instance();
    if (config_.ResetUi) ResetWindows(ui);
    WidgetArgs args;
    args.Add(std::string(WorldArgument), std::any(&world));
    ui.OpenWindow(config_.WorldWindow, args);
}

void WorldUiLoader::LoadRootWidget(SimulationWorld& world) {
    const bool catchingUp = world.IsCatchingUp();
    WidgetRoot& ui = WidgetRoot::Instance();
    if (!catchingUp && config_.ResetUi) ResetRootWidgets(ui);
    const std::string& id = world.Kind() == WorldKind::MenuBackground ? config_.ShellWorldRoot
                            : world.Kind() == WorldKind::MapEditing   ? config_.EditorWorldRoot
                                                                      : config_.GameWorldRoot;
    // The root's panels and controls act on this world and show it through
    // its presenter.
    WidgetArgs args;
    args.Add(std::string(WorldArgument), std::any(&world));
    if (WorldRenderer* presenter = ApplicationCore::Presenter(); presenter != nullptr && &presenter->World() == &world)
        args.Add(std::string(RendererArgument), std::any(presenter));
    // The match's chat and its connection watcher work through the frame
    // command manager that runs the world.
    if (auto* manager = dynamic_cast<FrameCommandManager*>(world.CommandManager()); manager != nullptr) {
        args.Add(std::string(ManagerArgument), std::any(manager));
        args.Add(std::string(MenuChatArgument), std::any(false));
    }
    rootWidget_ = ui.LoadWidget(id, &ui.Root(), args);
    if (catchingUp) rootWidget_->IsVisible = Hidden();
}

void WorldUiLoader::RevealRootWidget(SimulationWorld& world) {
    if (rootWidget_ == nullptr && WidgetRoot::Instance().Loader() == nullptr) return;
    if (rootWidget_ == nullptr)
        throw InvalidOperationError("The world's root widget is revealed before it was loaded.");
    rootWidget_->IsVisible = Shown();
    const WorldCommandManager* commands = world.CommandManager();
    if (commands != nullptr && commands->IsReplay()) return;
    world.SetPaused(false);
    if (auto* start = rootWidget_->GetById<ClickActionWidget>(StartChildId))
        UnsyncedRegion::Run(&world, [&] { start->RunClickAction(); });
}

void WorldUiLoader::Disposing(SimEntity&) {
    const std::shared_ptr<WidgetNode> root = std::move(rootWidget_);
    if (root == nullptr) return;
    if (const std::shared_ptr<WidgetNode> parent = root->Parent()) parent->RemoveChild(root.get());
}

const TypeInfo& WorldUiLoader::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldUiLoader>("WorldUiLoader")
                                      .Interface<WorldLoadedListener>()
                                      .Interface<CatchUpEndListener>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
