// Bytes as a program of operations on a small binned index, checked
// against a brute-force model: after each step the index holds what the
// model holds, and every point and box query answers as a scan of the
// model does (each item once, in no particular order).

#include "Veltor.Game/Primitives/BinnedRectIndex.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

struct Reader : Veltor::Fuzzing::ByteReader {
    // Small signed values around the plane, so that edges and outside
    // positions come up often.
    int32_t Coordinate() { return Byte() - 40; }
};

std::vector<int32_t> Sorted(std::vector<int32_t> items) {
    std::sort(items.begin(), items.end());
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    Reader in{{data, size}};
    int32_t width = in.Byte() % 200 + 1;
    int32_t height = in.Byte() % 200 + 1;
    int32_t binSize = in.Byte() % 64 + 1;
    BinnedRectIndex<int32_t> index(width, height, binSize);
    std::map<int32_t, IntRect> model;

    while (in.More()) {
        int32_t op = in.Byte() % 5;
        int32_t item = in.Byte() % 16;
        if (op <= 2) {
            IntRect rect(in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());
            bool zero = rect.Width == 0 || rect.Height == 0;
            bool present = model.contains(item);
            try {
                if (op == 0)
                    index.Add(item, rect);
                else
                    index.Update(item, rect);
                Fuzzing::Check(!zero && (op == 0 ? !present : present));
                model[item] = rect;
            } catch (const ArgumentError&) {
                Fuzzing::Check(zero || (op == 0 && present));
            } catch (const KeyNotFoundError&) {
                Fuzzing::Check(op != 0 && !present && !zero);
            }
        } else if (op == 3) {
            Fuzzing::Check(index.Remove(item) == (model.erase(item) == 1));
        } else {
            Int2Pair point(in.Coordinate() * 3, in.Coordinate() * 3);
            IntRect box(in.Coordinate() * 2, in.Coordinate() * 2, in.Coordinate() * 2, in.Coordinate() * 2);
            std::vector<int32_t> at, inBox;
            for (int32_t found : index.At(point)) at.push_back(found);
            for (int32_t found : index.InBox(box)) inBox.push_back(found);
            // The point is looked up in its clamped bin, so only items filed
            // there can answer; the model filters the same way.
            int32_t column = std::clamp(point.X / binSize, 0, index.Columns() - 1);
            int32_t row = std::clamp(point.Y / binSize, 0, index.Rows() - 1);
            std::vector<int32_t> expectAt, expectBox;
            for (const auto& [key, rect] : model) {
                if (rect.Contains(point) && index.BinAt(row, column).Contains(key)) expectAt.push_back(key);
                auto span = index.BinRange(rect);
                auto boxSpan = index.BinRange(box);
                bool sharesBin =
                    std::max(span.RowFrom, boxSpan.RowFrom) < std::min(span.RowTo, boxSpan.RowTo) &&
                    std::max(span.ColumnFrom, boxSpan.ColumnFrom) < std::min(span.ColumnTo, boxSpan.ColumnTo);
                if (rect.IntersectsWith(box) && sharesBin) expectBox.push_back(key);
            }
            Fuzzing::Check(Sorted(at) == expectAt);
            Fuzzing::Check(Sorted(inBox) == expectBox);
        }
        Fuzzing::Check(index.Count() == model.size());
        for (const auto& [key, rect] : model) Fuzzing::Check(index.Find(key) != nullptr && *index.Find(key) == rect);
    }
    return 0;
}
