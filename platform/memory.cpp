#include "platform/memory.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <memory>

namespace platform {

void reserve(std::string& buffer, std::size_t capacity) {
  constexpr std::size_t hugePage = 2 << 20;
  if (capacity <= buffer.capacity()) return;

  std::string larger;
  larger.reserve(std::max(capacity, 2 * buffer.capacity()));
  void* start = larger.data();
  std::size_t size = larger.capacity();
  // Only advice: the buffer works the same where it is refused.
  if (std::align(hugePage, hugePage, start, size))
    ::madvise(start, size - size % hugePage, MADV_HUGEPAGE);
  larger += buffer;
  buffer.swap(larger);
}

}  // namespace platform
