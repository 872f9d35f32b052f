// What the program takes from the desktop session: the Qt platform it runs on, and the language
// of Qt's standard dialogs, which follows LANG. The program's own texts stay as they are.
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <optional>

#include "app/PlatformChoice.h"
#include "app/QtPlatform.h"
#include "app/QtTranslations.h"

namespace {

// Sets an environment variable, or unsets it for nothing.
void SetVariable(const char* name, const std::optional<QByteArray>& value) {
  if (value) {
    qputenv(name, *value);
  } else {
    qunsetenv(name);
  }
}

std::optional<QByteArray> Variable(const char* name) {
  return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

QStringList Texts(const QWidget& dialog) {
  QStringList texts{dialog.windowTitle()};
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) texts << button->text();
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

}  // namespace

using Setting = std::optional<QByteArray>;
Q_DECLARE_METATYPE(Setting)

class DesktopSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void platformChoice_data() {
    QTest::addColumn<Setting>("chosen");  // QT_QPA_PLATFORM as the user left it
    QTest::addColumn<Setting>("display");
    QTest::addColumn<Setting>("platform");  // QT_QPA_PLATFORM as Qt is then told
    const Setting none;
    QTest::newRow("X server") << none << Setting(":0") << Setting("xcb;wayland");
    QTest::newRow("X server beside Wayland") << none << Setting(":1") << Setting("xcb;wayland");
    QTest::newRow("empty choice") << Setting("") << Setting(":0") << Setting("xcb;wayland");
    QTest::newRow("user chose Wayland")
        << Setting("wayland") << Setting(":0") << Setting("wayland");
    QTest::newRow("user chose X11") << Setting("xcb") << none << Setting("xcb");
    QTest::newRow("no X server") << none << none << none;
    QTest::newRow("empty DISPLAY") << none << Setting("") << none;
  }

  void platformChoice() {
    QFETCH(Setting, chosen);
    QFETCH(Setting, display);
    QFETCH(Setting, platform);
    const Setting keptPlatform = Variable("QT_QPA_PLATFORM");
    const Setting keptDisplay = Variable("DISPLAY");
    SetVariable("QT_QPA_PLATFORM", chosen);
    SetVariable("DISPLAY", display);
    ChooseQtPlatform();
    const Setting told = Variable("QT_QPA_PLATFORM");
    SetVariable("QT_QPA_PLATFORM", keptPlatform);
    SetVariable("DISPLAY", keptDisplay);
    QCOMPARE(told, platform);
  }

  void standardDialogsSpeakTheSessionLanguage() {
    // The texts of Qt's open-file dialog in each language this test is run in.
    const std::map<QString, QStringList> expected{
        {"cs", {"Otevřít", "&Otevřít", "Zrušit", "Hledat v:", "Název &souboru:"}},
        {"en", {"Open", "&Open", "Cancel", "Look in:", "File &name:"}},
    };
    const QString language = QLocale::languageToCode(QLocale::system().language());
    QVERIFY2(expected.count(language) == 1, qPrintable("no texts for " + language));
    InstallQtTranslations();

    QFileDialog dialog;
    ConfigureOpenDialog(dialog, "");
    const QStringList texts = Texts(dialog);
    for (const QString& text : expected.at(language)) {
      QVERIFY2(texts.contains(text), qPrintable(text + " not in " + texts.join(", ")));
    }
    // The program's own filter names are the same in every language.
    const auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    QVERIFY(types != nullptr);
    QCOMPARE(types->itemText(0), QStringLiteral("Textové soubory(*.txt)"));
    QCOMPARE(types->itemText(1), QStringLiteral("Všechny soubory"));
  }
};

QTEST_MAIN(DesktopSessionTest)
#include "DesktopSessionTest.moc"
