#include "app/Platform.h"

#include <QFont>
#include <QStringList>

void InitializeApplication() {
  // "MS Sans Serif" is not found on Linux; these faces have the same proportions.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}
