// A program as the planted-DLL tests must catch: it loads a system DLL by its bare name with
// the default search, which looks in the program's own folder first.
#include <windows.h>

int main() { return LoadLibraryW(L"comdlg32.dll") != nullptr ? 0 : 1; }
