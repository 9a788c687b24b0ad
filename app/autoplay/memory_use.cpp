/*
 * Reads resident pages from /proc/self/statm and heap use from mallinfo2, both turned into units
 * of 1024 x 1024 bytes; a failed read leaves residentMb at 0.
 */
#include "app/autoplay/memory_use.hpp"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace sf::app::bot {

MemoryUse memoryUse() {
  MemoryUse m;
  long pages = 0, resident = 0;
  if (std::ifstream statm("/proc/self/statm"); statm >> pages >> resident)
    m.residentMb = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                   (1024.0 * 1024.0);
  const auto info = mallinfo2();
  // hblkhd adds the blocks served by mmap, which uordblks leaves out.
  m.heapMb = static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
  return m;
}

}  // namespace sf::app::bot
