// Bytes as the one layout file of a content, every definition built under
// the user-interface root and the tree then ticked and shown a pointer
// move: nothing may crash or hang, the only failures are the documented
// errors, and a tree that builds hangs together (each widget's parent is
// the widget that lists it) no deeper than the registry allows.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.iOS/RegisterTypes.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::string_view ManifestText = "Packages: Default\nContextObject: Rules\nLayoutFiles:\n    ui.yaml\n";

std::unique_ptr<Veltor::Stream> StreamOf(std::string_view text) {
    return std::make_unique<Veltor::MemoryStream>(std::vector<uint8_t>(text.begin(), text.end()), false);
}

class ManifestOnly final : public Veltor::ContentPackage {
public:
    std::string Name() const override { return "fuzz"; }
    std::vector<std::string> Contents() const override { return {"manifest.yaml"}; }
    std::unique_ptr<Veltor::Stream> GetStream(std::string_view name) const override {
        return name == "manifest.yaml" ? StreamOf(ManifestText) : nullptr;
    }
    bool Contains(std::string_view name) const override { return name == "manifest.yaml"; }
    std::shared_ptr<Veltor::ContentPackage> OpenPackage(std::string_view, Veltor::ContentFileSystem*) override {
        return nullptr;
    }
    void Dispose() override {}
};

class OneFile final : public Veltor::ReadOnlyFileSystem {
public:
    explicit OneFile(std::string text) : text_(std::move(text)) {}
    std::unique_ptr<Veltor::Stream> Open(std::string_view name) const override {
        std::unique_ptr<Veltor::Stream> stream;
        if (!TryOpen(name, stream)) throw Veltor::FileNotFoundError("no such file", std::string(name));
        return stream;
    }
    bool TryOpen(std::string_view name, std::unique_ptr<Veltor::Stream>& stream) const override {
        if (name != "ui.yaml") return false;
        stream = StreamOf(text_);
        return true;
    }
    bool Exists(std::string_view name) const override { return name == "ui.yaml"; }

private:
    std::string text_;
};

class FuzzContent final : public Veltor::LayoutContent {
public:
    FuzzContent(const Veltor::TypeRegistry& registry, std::string layout)
        : manifest_("fuzz", std::make_shared<ManifestOnly>(), "manifest.yaml"), files_(std::move(layout)),
          creator_(manifest_, registry) {}
    const Veltor::ContentManifest& Manifest() const override { return manifest_; }
    const Veltor::ReadOnlyFileSystem& FileSystem() const override { return files_; }
    Veltor::ObjectCreator& Creator() override { return creator_; }

private:
    Veltor::ContentManifest manifest_;
    OneFile files_;
    Veltor::ObjectCreator creator_;
};

// The parser's and the loader's errors for the text and the widgets'
// fields, a definition or class a key names that is not there
// (InvalidDataError, ContentError), a class that is no widget.
using LayoutErrors =
    Veltor::Fuzzing::AnyOf<Veltor::Fuzzing::DataTreeErrors,
                           Veltor::Fuzzing::ErrorKinds<Veltor::InvalidDataError, Veltor::InvalidCastError>>;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void CheckTree(const Veltor::WidgetNode& node, int32_t depth) {
    if (depth > Veltor::LayoutRegistry::MaxWidgetDepth) Fail("widgets nest deeper than the registry allows");
    for (const auto& child : node.Children()) {
        if (child->Parent().get() != &node) Fail("a child does not name the widget that lists it as its parent");
        CheckTree(*child, depth + 1);
    }
}

const Veltor::TypeRegistry& Registry() {
    static Veltor::TypeRegistry registry;
    static const bool filled = (Veltor::iOS::RegisterAllTypes(registry), true);
    (void)filled;
    return registry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::WidgetRoot& root = Veltor::WidgetRoot::Instance();
    root.Reset();
    try {
        FuzzContent content(Registry(), std::string(reinterpret_cast<const char*>(data), size));
        Veltor::LayoutRegistry registry(content);
        root.SetLoader(&registry);
        // What openers hand every window: an exit action (the settings
        // window's logic takes one).
        Veltor::WidgetArgs windowArgs;
        windowArgs.Set("onExit", std::function<void()>([] {}));
        for (const auto& [name, entry] : registry.Definitions()) {
            try {
                Veltor::WidgetArgs args = windowArgs;
                root.OpenWindow(name, args);
            } catch (const Veltor::Error& error) {
                Veltor::Fuzzing::Expect<LayoutErrors>(error);
            }
        }
        CheckTree(root.Root(), 0);
        root.TickAll();
        Veltor::PointerInput move;
        move.Kind = Veltor::PointerEventKind::Move;
        root.HandleMouseInput(move);
        root.CloseAllWindows();
    } catch (const Veltor::Error& error) {
        Veltor::Fuzzing::Expect<LayoutErrors>(error);
    }
    root.Reset();
    return 0;
}
