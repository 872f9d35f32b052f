#include "app/Platform.h"

#include "app/Desktop.h"

namespace {

QString formFamily = QStringLiteral("MS Sans Serif");

}  // namespace

void InitializeApplication() {
  // "MS Sans Serif" is not found on Linux: the face that stands in for it is named directly.
  // For a family that is not installed, Qt looks through the installed faces for a stand-in
  // first, which takes long where there are thousands.
  if (const QString standIn = StandInFamily(); !standIn.isEmpty()) formFamily = standIn;
}

QString FormFontFamily() { return formFamily; }
