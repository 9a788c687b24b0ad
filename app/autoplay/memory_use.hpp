#pragma once
// What the process holds now, for the bot's rounds report: the resident size the system
// counts, and the heap in use as the allocator counts it over all its arenas (resident minus
// heap is mostly libraries, stacks and freed pages the allocator keeps).
namespace sf::app::bot {

struct MemoryUse {
  double residentMb = 0;
  double heapMb = 0;
};

MemoryUse memoryUse();

}  // namespace sf::app::bot
