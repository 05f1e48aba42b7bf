/*
 * Finds type descriptions by reading source text, without running it. Each .cpp or .h file is
 * loaded whole and stripped of comments, so that commented-out descriptions don't count, then
 * searched with a regular expression; the text of the matched statement decides whether the type
 * is creatable.
 */
#include "TestSupport/DescribedTypeScan.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace Veltor::Testing {

namespace {

std::string WithoutComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') { // keep string literals whole
            // Without this branch a // inside a literal, as in "a//b", would drop the rest of its
            // line. A backslash is skipped together with the character after it, so \" doesn't end
            // the literal.
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            out.append(text, i, j - i + 1);
            i = j;
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') ++i;
            out.push_back('\n');
        } else if (text.compare(i, 2, "/*") == 0) {
            std::size_t end = text.find("*/", i + 2);
            // Lands on the closing slash, which the loop's ++i then passes; an unclosed comment
            // swallows the rest of the text.
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

std::vector<DescribedTypeSource> ScanDescribedTypes(const std::filesystem::path& folder) {
    static const std::regex describe(R"(Describe(Interface)?\s*<[^;]*?>\s*\(\s*\"([^\"]+)\")");
    std::vector<DescribedTypeSource> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = WithoutComments(buffer.str());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), describe); it != std::sregex_iterator(); ++it) {
            std::size_t start = static_cast<std::size_t>(it->position(0));
            // Stopping at the first semicolon keeps neighbours apart: in Describe<A>("A");
            // Describe<B>("B").Creatable(); only B is creatable.
            std::size_t end = text.find(';', start);
            std::string statement = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            bool creatable =
                statement.find(".Creatable()") != std::string::npos || statement.find(".Factory(") != std::string::npos;
            found.push_back({(*it)[2].str(), creatable, entry.path().string()});
        }
    }
    return found;
}

} // namespace Veltor::Testing
