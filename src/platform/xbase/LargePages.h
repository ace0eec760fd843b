#pragma once

#include <cstddef>
#include <vector>

namespace xbase {

// Asks the system to back the whole 2 MiB pieces of a block not yet touched with large pages:
// a read that holds a value per record of a million-record table fills a few hundred MiB once,
// and each small page costs a fault. Only advice: where it is refused or unsupported nothing
// changes, and the block's contents and use stay as they are.
void adviseLargePages(void *data, std::size_t bytes);

// The same for the room a vector has reserved (its capacity).
template <class T, class A>
void adviseLargePages(std::vector<T, A> &v)
{
    adviseLargePages(v.data(), v.capacity() * sizeof(T));
}

} // namespace xbase
