// A program that crashes at once, for proving that the Wine session ends a crash with a failure
// instead of waiting in a debugger.
#include <cstdio>

int main() {
  std::puts("crashing");
  std::fflush(stdout);
  volatile int* nowhere = nullptr;
  return *nowhere;
}
