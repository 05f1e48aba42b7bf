/*
 * Test-compiles the expressions in the package's layout files. Run loads the entries of each file
 * named in the manifest, and CheckEntries walks them recursively, so expressions at any depth are
 * reached. An expression that fails is reported and the walk goes on.
 */
#include "Veltor.Mods.Common/Tooling/Lint/LayoutExpressionCheck.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/IntegerSymbolicExpression.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutFileEntries.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

void LayoutExpressionCheck::Run(const Report& onError, const Report&, const ContentContext& content) {
    for (const std::string& file : content.Manifest()->LayoutFiles())
        CheckEntries(LayoutFileEntries(content, file), file, onError);
}

void LayoutExpressionCheck::CheckEntries(std::span<const TextEntry> entries, std::string_view fileName,
                                         const Report& onError) {
    for (const TextEntry& entry : entries) {
        const TextNode& node = entry.Node();
        // An entry with neither a value nor children has nothing to compile or descend into.
        if (!node.Value() && node.Children().empty()) continue;
        // Only values under one of the ExpressionKeys are compiled, and the key must match
        // exactly.
        if (entry.Key() && node.Value() &&
            std::find(ExpressionKeys.begin(), ExpressionKeys.end(), entry.Key().View()) != ExpressionKeys.end()) {
            try {
                // Constructing the object does the compiling; the result is dropped at once, since
                // only a FormatError matters. Other exceptions are not caught here.
                IntegerSymbolicExpression(std::string(node.Value().View()));
            } catch (const FormatError& error) {
                onError(fmt::format("{}: the layout expression does not compile: {}", ReportedText(entry.ToString()),
                                    ReportedText(error.what())));
            }
        }
        // Done for each entry with children, whether or not its own value was an expression or
        // failed to compile.
        if (!node.Children().empty()) CheckEntries(node.Children(), fileName, onError);
    }
}

const TypeInfo& LayoutExpressionCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LayoutExpressionCheck>("LayoutExpressionCheck").Interface<PackageLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
