// Cursor definition text over frames made here: the set may refuse it only
// with the data tree's errors, a ContentError, or the errors of an image
// file it names (missing, not a frame file); the manager only for a missing
// palette; showing a cursor only for one without frames. Every cursor shown
// and ticked keeps its frame inside its frames, and its hardware cursors
// match its padded size.

#include "Veltor.Game/Graphics/Interface/CursorManager.h"
#include "Veltor.Game/Graphics/Interface/CursorSet.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "TestSupport/Graphics/RecordingGraphics.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    Fuzzing::SilenceLogs();
    static Veltor::Testing::TestPalette palette;
    Veltor::Testing::TestGraphicsContent content;
    content.files.Set("a.frames", "frames\n4 4 1 1.5 -2\n3 5 1\n13 5 1 -7.9 3\n");
    content.files.Set("b.frames", "frames\n2 2 0\n0 0 0\n");
    content.files.Set("none.frames", "frames\n");
    content.files.Set("cursors.yaml", std::string(reinterpret_cast<const char*>(data), size));
    content.cursorFiles = {"cursors.yaml"};
    content.palettes["pal"] = &palette;

    using SetErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<FileNotFoundError, InvalidDataError>>;
    std::unique_ptr<CursorSet> set;
    if (!Fuzzing::Attempt<SetErrors>([&] { set = std::make_unique<CursorSet>(content); })) return 0;

    Veltor::Testing::RecordingWindow window;
    window.acceptCursors = size % 2 == 0;
    GraphicsSettings settings;
    std::unique_ptr<CursorManager> manager;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<InvalidOperationError>>(
            [&] { manager = std::make_unique<CursorManager>(*set, 64, settings, &window); }))
        return 0;
    for (const auto& request : window.cursorRequests) {
        Fuzzing::Check(request.Size.X % 8 == 0 && request.Size.Y % 8 == 0);
        Fuzzing::Check(request.Pixels.size() == static_cast<std::size_t>(request.Size.X) * request.Size.Y * 4);
    }
    for (const auto& [name, sequence] : set->Sequences()) {
        Fuzzing::Attempt<Fuzzing::ErrorKinds<DivideByZeroError>>([&, &name = name] {
            manager->SetCursor(name);
            for (int i = 0; i < 4; ++i) manager->Tick();
            Fuzzing::Check(manager->Current() != nullptr && manager->Current()->Name == name);
            Fuzzing::Check(manager->Frame() >= 0 && manager->Frame() < manager->Current()->Count);
            manager->Lock({1, 2});
            Fuzzing::Check(window.shownCursor == nullptr);
            manager->Unlock();
        });
    }
    settings.CursorDouble = true;
    Fuzzing::Attempt<Fuzzing::ErrorKinds<DivideByZeroError>>([&] { manager->Tick(); });
    manager->Dispose();
    Fuzzing::Check(window.shownCursor == nullptr);
    return 0;
}
