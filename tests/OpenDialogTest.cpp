// Qt's own open-file dialog as the program opens it, at the scale and in the language it is
// run at: every column of the detail view shows its texts whole, side by side.
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

#include "app/QtPlatform.h"
#include "app/QtTranslations.h"

class OpenDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallQtTranslations(); }

  void columnsShowTheirTextsWhole() {
    // The example maps, as the first dialog of ./build.sh run lists them.
    QFileDialog dialog;
    ConfigureOpenDialog(dialog, DROMICEK_EXAMPLES);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(view != nullptr);
    QVERIFY(view->isVisible());
    auto* model = qobject_cast<QFileSystemModel*>(view->model());
    QVERIFY(model != nullptr);
    const QDir examples(DROMICEK_EXAMPLES);
    const qsizetype files = examples.entryList({"*.txt"}, QDir::Files).size();
    QTRY_COMPARE(model->rowCount(view->rootIndex()), files);
    // The sizes and dates come from a thread of the model's own.
    QTRY_VERIFY(!model->index(0, 3, view->rootIndex()).data().toString().isEmpty());
    QHeaderView* header = view->header();
    const QAbstractItemView* items = view;  // its size hints are public there
    QCOMPARE(header->count(), 4);           // name, size, type and date
    for (int column = 0; column < header->count(); ++column) {
      const auto whole = [&] {
        return std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
      };
      QTRY_VERIFY2(header->sectionSize(column) >= whole(),
                   qPrintable(QStringLiteral("column %1: %2 of %3")
                                  .arg(column)
                                  .arg(header->sectionSize(column))
                                  .arg(whole())));
      QVERIFY(!header->isSectionHidden(column));
    }
    // Side by side, with no scrolling.
    QVERIFY2(header->length() <= view->viewport()->width(),
             qPrintable(
                 QStringLiteral("%1 of %2").arg(header->length()).arg(view->viewport()->width())));
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    // And the whole dialog on the screen.
    QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
  }
};

QTEST_MAIN(OpenDialogTest)
#include "OpenDialogTest.moc"
