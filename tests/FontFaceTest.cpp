// The face the windows' text is drawn in, on a desktop with few faces and on one with
// thousands: the face that Qt gave "MS Sans Serif" through its substitutes, Liberation Sans.
// DROMICEK_FONT_SET names the set that FONTCONFIG_FILE offers: "base" or "noto".
#include <QFontDatabase>
#include <QPainter>
#include <QtTest>

#include "tests/Scripted.h"

class FontFaceTest : public QObject {
  Q_OBJECT

  // Every widget of both windows, the windows among them.
  static QList<QWidget*> Widgets(ScriptedWindow& window) {
    QList<QWidget*> widgets{&window.form, &window.legend};
    widgets += window.form.findChildren<QWidget*>();
    widgets += window.legend.findChildren<QWidget*>();
    return widgets;
  }

  // The captions of both windows drawn in `font`, without smoothing, so that a pixel shows
  // any difference of face, size or hinting.
  static QImage Captions(const QFont& font) {
    QImage picture(400, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(plain);
    painter.drawText(2, 15, QStringLiteral("Mapa Načíst Akce Nakresli Legenda Konec OK Dromíček"));
    return picture;
  }

 private slots:
  void initTestCase() {
    // The font set is the one asked for, and the stand-in is installed in both.
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(QStringLiteral("Liberation Sans")));
    QCOMPARE(families.contains(QStringLiteral("Noto Sans")),
             qgetenv("DROMICEK_FONT_SET") == "noto");
  }

  void everyControlDrawsTheFaceThatStoodInForMsSansSerif() {
    // "MS Sans Serif" as Qt found it through its substitutes, and the captions drawn in it.
    const QString msSansSerif = QStringLiteral("MS Sans Serif");
    const QStringList substitutes = QFont::substitutes(msSansSerif);
    QFont::insertSubstitutions(msSansSerif,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont substituted(msSansSerif);
    substituted.setPixelSize(11);
    const QString expectedFamily = QFontInfo(substituted).family();
    const QString expectedStyle = QFontInfo(substituted).styleName();
    const QImage expectedCaptions = Captions(substituted);
    QFont::removeSubstitutions(msSansSerif);
    QFont::insertSubstitutions(msSansSerif, substitutes);
    QCOMPARE(expectedFamily, QStringLiteral("Liberation Sans"));

    ScriptedWindow window;
    for (QWidget* widget : Widgets(window)) {
      const QFontInfo drawn(widget->font());
      const QByteArray name = widget->metaObject()->className();
      QVERIFY2(drawn.family() == expectedFamily, name + ": " + drawn.family().toUtf8());
      QVERIFY2(drawn.styleName() == expectedStyle, name + ": " + drawn.styleName().toUtf8());
      QCOMPARE(drawn.pixelSize(), 11);
      QVERIFY2(Captions(widget->font()) == expectedCaptions, name);
    }
  }
};

QTEST_MAIN(FontFaceTest)
#include "FontFaceTest.moc"
