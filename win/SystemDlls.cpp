// The DLLs that the program loads on first use (delay/NAME.def) are taken from system32 alone,
// never from the folder the program was started from: a zip is unpacked, and a program started,
// in folders that other downloads share, where a file of such a name may lie. The default
// delay-load helper loads them by bare name, so every delay load comes here first.
#include <windows.h>
#include <delayimp.h>

namespace {

FARPROC WINAPI LoadFromSystem32(unsigned notification, PDelayLoadInfo info) {
  if (notification != dliNotePreLoadLibrary) return nullptr;
  return reinterpret_cast<FARPROC>(
      LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

}  // namespace

// The helper reads this hook. Defined in an object of the program, it stands in for the C
// runtime's empty one, which is then not linked.
PfnDliHook __pfnDliNotifyHook2 = LoadFromSystem32;
