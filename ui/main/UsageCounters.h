#pragma once
// The two usage counters, kept per user in the settings store: how often the program
// was opened (NumTimes) and how many nicks it has generated (NumGenerated). Nothing is
// held in memory; every use reads the store.

#include <QString>

namespace UsageCounters {
// Counts this opening and returns the status sentence for it. Throws when the store
// fails or NumTimes cannot be read or advanced as a 16-bit count; NumTimes then stays
// as it was.
QString startupStep();

// Adds generateCount to NumGenerated and returns the status sentence. NumGenerated is a
// 64-bit count (it is only ever shown); a stored text that is not a number counts as 0.
// Throws when the store cannot be read or written.
QString generateStep(qint16 generateCount);
} // namespace UsageCounters
