#include "app/Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>
#include <exception>

#include "app/Desktop.h"
#include "app/QtPlatform.h"
#include "app/TImage.h"
#include "app/Unit2.h"
#include "draw/DrawMap.h"
#include "map/LoadMap.h"

TForm1* Form1 = nullptr;

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  button->setAutoDefault(true);  // Enter presses the focused button, as Space does
  return button;
}

// What a tooltip says of a cell: its line and column in the file, from 1, and its byte.
QString CellTip(const MapStore& map, CellIndex cell) {
  const std::uint8_t byte = map.MapCells[cell.Row][cell.Col];
  const QString shown = byte >= 0x20 && byte < 0x7F
                            ? QStringLiteral("„%1“").arg(QChar(byte))
                            : QStringLiteral("bajt 0x%1")
                                  .arg(QString::number(byte, 16).toUpper().rightJustified(2, u'0'));
  return QStringLiteral("Řádek %1, sloupec %2: %3").arg(cell.Row + 1).arg(cell.Col + 1).arg(shown);
}

QString PictureDescription(const MapStore* drawn) {
  if (drawn == nullptr) return QStringLiteral("Zatím nic nenakresleno");
  return QStringLiteral("Mapa o %1 řádcích a %2 sloupcích")
      .arg(drawn->MapLastRow + 1)
      .arg(drawn->MapLastCol + 1);
}

}  // namespace

TForm1::TForm1(FileDialog& openDialog, MessageBoxes& boxes)
    : OpenDialog1(&openDialog), boxes_(boxes) {
  setWindowTitle(QStringLiteral("Dromíček"));
  ApplyFormLook(*this);
  move(203, 152);
  KeepOuterSize(*this, {625, 477});

  Image1 = new TImage(this);
  Image1->setGeometry(0, 0, 417, 441);

  GroupBox1 = new QGroupBox(QStringLiteral("Mapa"), this);
  GroupBox1->setGeometry(424, 8, 185, 105);
  Button1 = MakeButton(GroupBox1, QStringLiteral("Načíst"), {56, 56, 75, 25});

  // The name field belongs to the window but lies inside "Mapa", above its button.
  Edit1 = new QLineEdit(this);
  Edit1->setGeometry(456, 32, 121, 21);
  Edit1->setEnabled(false);

  GroupBox2 = new QGroupBox(QStringLiteral("Akce"), this);
  GroupBox2->setGeometry(424, 128, 185, 129);
  Button4 = MakeButton(GroupBox2, QStringLiteral("Nakresli"), {56, 24, 75, 25});
  Button3 = MakeButton(GroupBox2, QStringLiteral("Legenda"), {54, 56, 75, 25});
  Button2 = MakeButton(GroupBox2, QStringLiteral("Konec"), {56, 88, 75, 25});
  Button4->setEnabled(false);

  setTabOrder(Button1, Edit1);
  setTabOrder(Edit1, Button2);
  setTabOrder(Button2, Button3);
  setTabOrder(Button3, Button4);
  Button1->setFocus();

  // Buttons and group boxes are named by their captions; these two have none.
  Edit1->setAccessibleName(QStringLiteral("Soubor s mapou"));
  Image1->setAccessibleName(QStringLiteral("Obrázek mapy"));
  Image1->setAccessibleDescription(PictureDescription(nullptr));

  ConnectActions();
}

void TForm1::ConnectActions() {
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(Button4); });

  const auto shortcut = [this](QKeySequence keys, auto action) {
    auto* key = new QShortcut(keys, this);
    key->setContext(Qt::ApplicationShortcut);
    connect(key, &QShortcut::activated, this, action);
  };
  shortcut(Qt::CTRL | Qt::Key_O, [this] { Button1->click(); });
  shortcut(Qt::Key_F1, [this] { Button3->click(); });
  shortcut(Qt::CTRL | Qt::Key_Q, [this] { Button2->click(); });
  // F5 loads the last file again and draws it: the loop of someone editing a map.
  shortcut(Qt::Key_F5, [this] { Guarded([this] { ReloadMap(); }); });

  setAcceptDrops(true);
  Image1->installEventFilter(this);
}

void TForm1::Button1Click(QObject*) {
  Guarded([this] { LoadMap(); });
}

void TForm1::Button2Click(QObject*) {
  Guarded([this] { Terminate(); });
}

void TForm1::Button3Click(QObject*) {
  Guarded([] {
    if (Form2 != nullptr && !Form2->isVisible()) Form2->show();
  });
}

void TForm1::Button4Click(QObject*) {
  Guarded([this] { DrawMap(); });
}

void TForm1::LoadMap() {
  // The dialog opens where the last file came from; the first one in the working folder.
  const std::string folder(FolderOf(lastFile_));
  if (const std::optional<std::string> path = OpenDialog1->Execute(folder)) LoadFile(*path);
}

void TForm1::ReloadMap() {
  if (!lastFile_.empty() && LoadFile(lastFile_)) DrawMap();
}

// Loads the file as if it had just been chosen; true when the map was accepted.
bool TForm1::LoadFile(const std::string& path) {
  lastFile_ = path;
  Edit1->setText(QFile::decodeName(QByteArray::fromStdString(std::string(FileNameOf(path)))));

  const LoadOutcome outcome = LoadMapFile(path);
  const QString message = QString::fromStdString(outcome.Message);
  switch (outcome.Result) {
    case LoadResult::Accepted:
      CommitMap(map_, outcome.Map);
      Button4->setEnabled(true);
      return true;
    case LoadResult::Rejected:
      boxes_.ShowMessage(message);
      return false;
    case LoadResult::Failed:
      boxes_.ShowError(WithFullStop(message));
      return false;
  }
  return false;
}

void TForm1::DrawMap() {
  RasterCanvas canvas = CanvasOn(Image1->Canvas());
  ::DrawMap(map_, canvas);
  if (!drawn_) drawn_ = std::make_unique<MapStore>();
  *drawn_ = map_;
  Image1->setAccessibleDescription(PictureDescription(drawn_.get()));
  Image1->update();
  Button4->setEnabled(false);
}

// No exception may cross the event loop: a failing handler ends in the error box.
template <typename Action>
void TForm1::Guarded(Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    boxes_.ShowError(WithFullStop(QString::fromLocal8Bit(error.what())));
  } catch (...) {
    boxes_.ShowError(QStringLiteral("Unknown error."));
  }
}

// Stops the event loop once the current event is handled; main then destroys the windows.
void TForm1::Terminate() { QCoreApplication::exit(0); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::ToolTip) {
    ShowCellTip(static_cast<QHelpEvent&>(*event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Names the cell under the pointer, as the picture shows it; nothing over a gap.
void TForm1::ShowCellTip(QHelpEvent& event) {
  const QPoint at = event.pos();
  const bool onPicture =
      drawn_ && at.x() < Image1->Picture().width() && at.y() < Image1->Picture().height();
  const std::optional<CellIndex> cell = onPicture ? CellAt(*drawn_, at.x(), at.y()) : std::nullopt;
  if (cell) {
    QToolTip::showText(event.globalPos(), CellTip(*drawn_, *cell), Image1);
  } else {
    QToolTip::hideText();
    event.ignore();
  }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(*event->mimeData())) event->acceptProposedAction();
}

// A single file dropped on the window loads as if it had been chosen in the dialog. It loads
// once the drop has ended, so that a message box does not keep the file manager waiting.
void TForm1::dropEvent(QDropEvent* event) {
  std::optional<std::string> path = DroppedFile(*event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  QMetaObject::invokeMethod(
      this, [this, path = std::move(*path)] { Guarded([&] { LoadFile(path); }); },
      Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, legend window and all.
  event->accept();
  Terminate();
}
