#pragma once
// Runs a shell command line of the test's own and gathers what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace sf::test {

struct CommandResult {
  int exitCode;  // -1: ended by a signal
  std::string output;
};

inline CommandResult runCommand(const std::string& cmd) {
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return {-1, "popen failed"};
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace sf::test
