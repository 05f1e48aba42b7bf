// The data-tree parser against libyaml's document loader on the same
// generated rules tree: actors with traits and fields, indented by four
// spaces, which reads the same as data-tree text and as YAML. Both build a
// tree of the whole text.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/StringPool.h"

#include <benchmark/benchmark.h>
#include <yaml.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace DataTreeBench {

// Generates one rules text and times two parsers building a tree from it. The text is made on the
// first call and kept in a function-local static, so both benchmarks read the same bytes, and they
// fetch it before their timed loops start. Each iteration covers a full life cycle: set up the
// parser or pool, parse, then free the tree. Throughput is reported in bytes of source text, so
// the two results compare directly.
const std::string& RulesText() {
    static const std::string text = [] {
        static const char* const traits[] = {"Health",    "Mobile", "Armament",      "Selectable",     "Tooltip",
                                             "Buildable", "Valued", "RevealsShroud", "WithSpriteBody", "AttackFrontal",
                                             "Turreted",  "Cargo",  "Passenger",     "Voiced",         "Targetable"};
        static const char* const fields[] = {"HP",    "Speed",         "Weapon",   "Range",   "Cost",
                                             "Name",  "Prerequisites", "Queue",    "Facing",  "TurnSpeed",
                                             "Types", "Bounds",        "Priority", "Sequence"};
        static const char* const words[] = {"infantry", "vehicle", "ground", "barracks", "factory",
                                            "heavy",    "light",   "idle",   "attack",   "default"};
        // A fixed seed with plain modulo instead of a standard distribution: the engine's output
        // sequence is set by the C++ standard, a distribution's is not, so the text is the same
        // with each standard library.
        std::mt19937 random(1);
        std::string out;
        for (int actor = 0; actor < 4000; ++actor) {
            out += "Actor" + std::to_string(actor) + ":\n";
            // Drawn once, in the loop's initializer, giving 4 to 11 traits. Drawing it in the
            // condition would change the limit on each pass.
            for (int t = 0, traitCount = 4 + static_cast<int>(random() % 8); t < traitCount; ++t) {
                out += "    ";
                // Consecutive indexes modulo 15, so at most 11 traits never repeat a key within
                // one actor. Actor 14 starts at Targetable and wraps to Health.
                out += traits[(static_cast<unsigned>(actor) + static_cast<unsigned>(t)) % std::size(traits)];
                out += ":\n";
                // Zero to four fields; with zero the trait is a key with no children.
                for (int f = 0, fieldCount = static_cast<int>(random() % 5); f < fieldCount; ++f) {
                    out += "        ";
                    // Trait 5 starts at 15 % 14 = 1, which is Speed.
                    out += fields[(static_cast<unsigned>(t) * 3 + static_cast<unsigned>(f)) % std::size(fields)];
                    out += ": ";
                    switch (random() % 3) {
                    case 0: out += std::to_string(random() % 100000); break;
                    case 1: out += words[random() % std::size(words)]; break;
                    default:
                        // Separate statements keep the two draws in a fixed order, which the
                        // reproducible text relies on.
                        out += words[random() % std::size(words)];
                        out += ", ";
                        out += words[random() % std::size(words)];
                        break;
                    }
                    out += '\n';
                }
            }
        }
        return out;
    }();
    return text;
}

void BM_DataTreeParse(benchmark::State& state) {
    const std::string& text = RulesText();
    for (auto _ : state) {
        // A fresh pool per iteration, so no strings carry over from the last parse and filling the
        // pool is part of the measured time.
        Veltor::StringPool pool;
        auto entries = Veltor::ParseTextString(text, "rules.yaml", true, &pool);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DataTreeParse)->Name("DataTreeParse/Ours")->Unit(benchmark::kMillisecond);

void BM_LibyamlLoad(benchmark::State& state) {
    const std::string& text = RulesText();
    for (auto _ : state) {
        yaml_parser_t parser;
        yaml_document_t document;
        yaml_parser_initialize(&parser);
        // libyaml keeps a pointer to this input rather than a copy; the static text outlives the
        // parser.
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        if (!yaml_parser_load(&parser, &document)) {
            // Only the parser is deleted on this path, because a failed load has already released
            // the document. The loop must be left after SkipWithError.
            state.SkipWithError(parser.problem != nullptr ? parser.problem : "libyaml failed");
            yaml_parser_delete(&parser);
            break;
        }
        benchmark::DoNotOptimize(yaml_document_get_root_node(&document));
        yaml_document_delete(&document);
        yaml_parser_delete(&parser);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LibyamlLoad)->Name("DataTreeParse/Reference")->Unit(benchmark::kMillisecond);

} // namespace DataTreeBench
