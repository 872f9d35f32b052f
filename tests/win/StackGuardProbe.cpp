// Overruns a stack buffer of 8 bytes under the program's stack guard and checked copies, for
// the stack guard test:
//   stack_guard_probe guard         prints the guard's value
//   stack_guard_probe write COUNT   writes COUNT bytes byte by byte, which only the guard sees
//   stack_guard_probe copy COUNT    copies COUNT bytes with memcpy, which the checked copy sees
// Each prints "done" before its function returns; an overrun ends the process.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" std::uintptr_t __stack_chk_guard;

namespace {

const char source[64] = "an overrun of the buffer of eight bytes on the stack";

[[gnu::noinline]] void Write(std::size_t count) {
  char buffer[8];
  // Through a pointer the compiler cannot follow, so that it keeps the writes past the end.
  char* volatile target = buffer;
  for (std::size_t i = 0; i < count; ++i) target[i] = source[i];
  std::printf("done %c\n", buffer[0]);
  std::fflush(stdout);
}

[[gnu::noinline]] void Copy(std::size_t count) {
  char buffer[8];
  std::memcpy(buffer, source, count);
  std::printf("done %c\n", buffer[0]);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 2 && std::strcmp(argv[1], "guard") == 0) {
    std::printf("%016" PRIxPTR "\n", __stack_chk_guard);
    return 0;
  }
  if (argc != 3) return 2;
  const std::size_t count = std::strtoul(argv[2], nullptr, 10);
  if (count > sizeof source) return 2;
  if (std::strcmp(argv[1], "write") == 0) Write(count);
  if (std::strcmp(argv[1], "copy") == 0) Copy(count);
  return 0;
}
