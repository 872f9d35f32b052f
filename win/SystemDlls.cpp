// The DLLs that the program loads on first use (delay/NAME.def) are taken from system32 alone,
// never from the folder the program was started from: a zip is unpacked, and a program started,
// in folders that other downloads share, where a file of such a name may lie. The default
// delay-load helper loads them by bare name, so every delay load comes here first.
#include <windows.h>
#include <delayimp.h>

namespace {

FARPROC WINAPI LoadFromSystem32(unsigned notification, PDelayLoadInfo info) {
  if (notification == dliNotePreLoadLibrary) {
    return reinterpret_cast<FARPROC>(
        LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  }
  if (notification == dliNotePreGetProcAddress) {
    // The helper then writes the function's address into its slot of the delay-load table,
    // which binutils 2.44 (Debian 13) links into the read-only import section, and mingw-w64's
    // helper does not make it writable first: the first call of such a function would crash.
    // The slot's page is made writable, as the whole section is with older binutils.
    DWORD previous;
    VirtualProtect(info->ppfn, sizeof *info->ppfn, PAGE_READWRITE, &previous);
  }
  return nullptr;
}

}  // namespace

// The helper reads this hook. Defined in an object of the program, it stands in for the C
// runtime's empty one, which is then not linked.
PfnDliHook __pfnDliNotifyHook2 = LoadFromSystem32;
