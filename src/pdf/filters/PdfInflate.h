#pragma once

// The reader's own decoder of raw deflate data (RFC 1951: stored, fixed and dynamic blocks). The
// zlib wrapper is the caller's: its two header bytes are dropped before the call and its checksum
// is never read. Distance codes 30 and 31 are accepted with the bases 32769 and 49153.

#include <QByteArray>

namespace pdf {

// What Inflate reports. Above InflateEndedEarly the data decoded is whole; from it down the call
// stopped at the fault and data holds what came out before it.
enum InflateResult {
    InflateOk = 0,
    InflateReservedBlock = -1,   // a block of type 3 was passed over
    InflateStoredLength = -2,    // a stored block's length and its complement disagreed; copied all the same
    InflateEndedEarly = -3,      // the input ended inside a block
    InflateBadCode = -4,         // bits that no code of the block's tables matches
    InflateBadDistance = -5,     // a match reaching before the first byte
    InflateBadTables = -6,       // a dynamic block whose codes cannot be built
    InflateTooLarge = -7,        // more than InflateLimit bytes would come out
};

// The most one call gives out.
inline constexpr qsizetype InflateLimit = qsizetype(64) << 20;

// Replaces data (raw deflate) by its decoded bytes, up to the end of the final block; bytes after
// it are ignored. initialSize only sizes the first buffer. In Deflate64 mode the length code 285
// carries 16 extra bits. Never throws.
int Inflate(QByteArray &data, int initialSize = 1000, bool deflate64 = false);

// Whether a result leaves the data whole.
inline bool InflateSucceeded(int result) { return result > InflateEndedEarly; }

} // namespace pdf
