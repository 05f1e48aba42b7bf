#pragma once

// What a utility sub-command works on: the loaded content (its mod data),
// whose object creator knows every class the content can name, and the line
// sink the command writes its report to (standard output unless a test or
// a caller gives another).

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Simulation/WorldContent.h"
#include "Veltor.Game/Support/Errors.h"

#include <functional>
#include <string>
#include <string_view>

namespace Veltor {
class ContentContext;
class InstalledPackages;
} // namespace Veltor

namespace Veltor::Common {

// One line (and its line end) to standard output in one write, so that the
// lines of a report never interleave.
void WriteStandardOutputLine(std::string_view line);

// The line with every control character (tab aside) replaced by '?': texts
// read from outside files reach a terminal, and their control characters
// must not.
std::string PrintableLine(std::string_view line);

class UtilityContext {
public:
    // Receives one complete line per call, without its line end.
    using LineSink = std::function<void(std::string_view line)>;

    // The content must outlive the context. A context over a bare world
    // content has no ContentContext (Content raises).
    explicit UtilityContext(WorldContent& modData) : modData_(&modData) {}
    explicit UtilityContext(ContentContext& content);
    // The same, with the packages installed next to the content (for the
    // commands that load other packages). Both must outlive the context.
    UtilityContext(ContentContext& content, const InstalledPackages& installed);

    WorldContent& ModData() const noexcept { return *modData_; }

    // The loaded package. InvalidOperationError for a context made over a
    // bare world content.
    ContentContext& Content() const;
    bool HasContent() const noexcept { return content_ != nullptr; }
    // InvalidOperationError for a context made without them.
    const InstalledPackages& Installed() const;

    // Makes the content the process's current content (CurrentContent), the
    // first step of most commands.
    void Publish() const noexcept { CurrentContent::Publish(modData_); }

    // InvalidOperationError for a content without an object creator.
    ObjectCreator& Creator() const {
        ObjectCreator* creator = modData_->Creator();
        if (creator == nullptr) throw InvalidOperationError("The loaded content has no object creator.");
        return *creator;
    }

    // Writes one line (the sink adds the line end). A null sink restores
    // standard output.
    void WriteLine(std::string_view line) const;
    void SetLineSink(LineSink sink) { sink_ = std::move(sink); }
    // WriteLine of PrintableLine(line).
    void WritePrintableLine(std::string_view line) const { WriteLine(PrintableLine(line)); }

private:
    WorldContent* modData_;
    ContentContext* content_ = nullptr;
    const InstalledPackages* installed_ = nullptr;
    LineSink sink_;
};

} // namespace Veltor::Common
