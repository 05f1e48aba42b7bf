/*
 * Gives commands checked access to the content and installed packages, and routes their report
 * lines to the sink or to standard output.
 */
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include "Veltor.Game/Context/ContentContext.h"

#include <cstdio>
#include <string>

namespace Veltor::Common {

UtilityContext::UtilityContext(ContentContext& content) : modData_(&content), content_(&content) {}

UtilityContext::UtilityContext(ContentContext& content, const InstalledPackages& installed)
    : modData_(&content), content_(&content), installed_(&installed) {}

const InstalledPackages& UtilityContext::Installed() const {
    if (installed_ == nullptr) throw InvalidOperationError("The utility command was not given the installed packages.");
    return *installed_;
}

ContentContext& UtilityContext::Content() const {
    if (content_ == nullptr) throw InvalidOperationError("The utility command was not given a content package.");
    return *content_;
}

// A set sink replaces standard output entirely; the line goes to one or the other.
void UtilityContext::WriteLine(std::string_view line) const {
    if (sink_) {
        sink_(line);
        return;
    }
    WriteStandardOutputLine(line);
}

void WriteStandardOutputLine(std::string_view line) {
    // Text and line end are joined first so that a single fwrite carries both.
    std::string composed(line);
    composed.push_back('\n');
    std::fwrite(composed.data(), 1, composed.size(), stdout);
    std::fflush(stdout);
}

std::string PrintableLine(std::string_view line) {
    std::string printable(line);
    for (char& c : printable) {
        // Compared as unsigned, since bytes from 0x80 up may be negative as char and would count
        // as control characters: 0x1B becomes '?', 0xC3 stays.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) c = '?';
    }
    return printable;
}

} // namespace Veltor::Common
