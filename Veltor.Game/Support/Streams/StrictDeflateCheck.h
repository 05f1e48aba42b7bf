#pragma once

// A walk over raw deflate data (RFC 1951) that checks it against the rules
// zlib's inflate holds every stream to, where a faster but more lenient
// inflater would let it through: at most 286 literal/length and 30 distance
// codes in a dynamic header, no code-length repeat running past the lengths
// it declares, complete codes (a code of a single one-bit codeword being the
// one incomplete code allowed, its unassigned pattern never read), no use of
// the reserved literal/length symbols 286 and 287 or the distance symbols 30
// and 31 of the fixed code, and stored blocks whose lengths agree. It only
// decodes the codes' lengths, never the data, so it is cheap next to an
// inflate; the inflate still checks sizes, distances and checksums.

#include <cstdint>
#include <span>

namespace Veltor {

// True when `deflateData` holds a sequence of deflate blocks ending in a
// final block that breaks none of those rules. False for a stream that
// breaks one or ends before its final block; bytes after the final block
// are not looked at.
bool PassesStrictDeflateCheck(std::span<const uint8_t> deflateData);

} // namespace Veltor
