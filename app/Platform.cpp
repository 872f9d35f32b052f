#include "app/Platform.h"

#include "app/StandInFont.h"

QString FormFontFamily() {
  // "MS Sans Serif" is not found on Linux: the face that stands in for it is named directly.
  // For a family that is not installed, Qt looks through the installed faces for a stand-in
  // first, which takes long where there are thousands.
  const QString standIn = StandInFamily();
  return standIn.isEmpty() ? QStringLiteral("MS Sans Serif") : standIn;
}
