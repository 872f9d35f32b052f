#pragma once

// The language of Qt's own dialogs.
#include <QLocale>

// Lets Qt's standard dialogs speak the language of `locale`, where Qt has a translation.
void InstallQtTranslations(const QLocale& locale = QLocale::system());
