#include "app/Platform.h"

#include <QFileInfo>
#include <QFont>

QString ApplicationTitle(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) name.truncate(dot);
  return name.left(1) + name.mid(1).toLower();
}

QString WithFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > u'.') return message + u'.';
  return message;
}

void InitializeApplication() {
  // "MS Sans Serif" is not found on Linux; these faces have the same proportions.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}
