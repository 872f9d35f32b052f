// The stack protector's guard value and its failure, in place of those of GCC's libssp. That
// library seeds the guard with CryptGenRandom before wWinMain runs, which loads the crypto
// provider and the DLLs it needs by name while the program's folder is still searched, and it
// reports a failure by writing to a console, which a window program has not. Here the guard is
// seeded as Windows seeds its own stack cookies, from no DLL but kernel32, and a smashed stack
// or a checked copy that would overrun ends the process at once, running no more of its code.
#include <windows.h>

#include <cstdint>

extern "C" {

// Not zero before it is seeded: the constructors that run before the seed may check it too.
std::uintptr_t __stack_chk_guard = 0x2f8e6b0a5c1d4e37u;

[[noreturn]] void __stack_chk_fail() {
  TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
  __builtin_unreachable();
}

// What the checked copies (_FORTIFY_SOURCE) call on an overrun.
[[noreturn]] void __chk_fail() {
  TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
  __builtin_unreachable();
}

}  // extern "C"

namespace {

// Runs first among the constructors, while only the C runtime's unguarded start-up is on the
// stack; it is not guarded itself, as its own check would see the new value.
[[gnu::constructor(101), gnu::no_stack_protector]] void SeedStackGuard() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  std::uintptr_t seed = static_cast<std::uintptr_t>(counter.QuadPart);
  seed ^= (static_cast<std::uintptr_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  seed ^= static_cast<std::uintptr_t>(GetCurrentProcessId()) << 40;
  seed ^= static_cast<std::uintptr_t>(GetCurrentThreadId()) << 20;
  seed ^= GetTickCount64();
  // The stack's and the image's places, which ASLR chooses anew each start.
  seed ^= reinterpret_cast<std::uintptr_t>(&counter);
  seed ^= reinterpret_cast<std::uintptr_t>(&SeedStackGuard) << 16;
  // Spread each source over all the bits (the finalizer of splitmix64).
  seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9u;
  seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebu;
  seed ^= seed >> 31;
  // A zero byte first stops a string copy from writing a guessed guard past a buffer.
  __stack_chk_guard = seed & ~std::uintptr_t{0xff};
}

}  // namespace
