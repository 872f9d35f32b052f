#include "app/StandInFont.h"

#include <fontconfig/fontconfig.h>

std::jthread ReadFontConfiguration() {
  // Qt reads it through fontconfig too, which keeps what it has read once for the process.
  return std::jthread([] {
    FcInit();
    StandInFamily();
  });
}

QString StandInFamily() {
  // Initialised once even across threads: a caller that arrives during the search waits for its
  // result.
  static const char* const standIn = [] {
    for (const char* family : {"Liberation Sans", "DejaVu Sans"}) {
      FcPattern* const pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
      FcObjectSet* const objects = FcObjectSetBuild(FC_FAMILY, nullptr);
      FcFontSet* const faces = FcFontList(nullptr, pattern, objects);
      const bool installed = faces != nullptr && faces->nfont > 0;
      if (faces != nullptr) FcFontSetDestroy(faces);
      FcObjectSetDestroy(objects);
      FcPatternDestroy(pattern);
      // Points to a string literal, so it stays valid after the pattern is destroyed.
      if (installed) return family;
    }
    return "";
  }();
  return QString::fromLatin1(standIn);
}
