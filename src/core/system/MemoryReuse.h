#pragma once

namespace confettia {

// Asks the C library to keep the memory that one long list frees (a search or an export of a whole
// album) for the next one, instead of handing it back to the system at once: pages handed back
// cost a fault each when they are touched again, and on a list of 100,000 cards that costs more
// than reading the album. At most 64 MiB stay kept. Called once at start-up; where the C library
// keeps freed memory by itself, it does nothing.
void keepFreedMemoryForReuse();

} // namespace confettia
