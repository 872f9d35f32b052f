/*
 * Loads the qtbase catalogue for a locale and installs it if found.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

void InstallQtTranslations(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // installTranslator takes no ownership; the application object, as parent, deletes it.
    QCoreApplication::installTranslator(translator.release());
  }
}
