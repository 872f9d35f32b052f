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

#include "app/QtPlatform.h"
#include "app/TImage.h"
#include "app/Unit2.h"
#include "app/WindowFrame.h"
#include "ui/Texts.h"

TForm1* Form1 = nullptr;

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  button->setAutoDefault(true);  // Enter presses the focused button, as Space does
  return button;
}

// A drop is only ever a copy: the program reads the file and leaves it where it is. A source
// told that its file was moved may delete it, whatever action it proposed, so the answer is
// always Copy, and a source that offers no copy, only a move or a link, is refused.
bool AnswerWithCopy(QDropEvent& event) {
  if (!(event.possibleActions() & Qt::CopyAction)) {
    event.ignore();
    return false;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
  return true;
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
  Edit1->setAccessibleName(QString::fromUtf8(FileFieldName));
  Image1->setAccessibleName(QString::fromUtf8(PictureName));
  Image1->setAccessibleDescription(QString::fromStdString(presenter_.PictureDescription()));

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
  shortcut(Qt::Key_F5, [this] { presenter_.ReloadMap(); });

  setAcceptDrops(true);
  Image1->installEventFilter(this);
  Edit1->installEventFilter(this);
}

void TForm1::Button1Click(QObject*) { presenter_.LoadMap(); }

void TForm1::Button2Click(QObject*) { Terminate(); }

void TForm1::Button3Click(QObject*) {
  if (Form2 == nullptr) return;
  // Some window managers minimise the legend although its frame asks for no such button; it
  // still counts as shown then, so it is brought back, where it was, in its normal state.
  if (Form2->isMinimized()) {
    Form2->showNormal();
  } else if (!Form2->isVisible()) {
    Form2->show();
    // Shown, it is the active window, as on Windows: openbox gives no focus of its own to a
    // new normal window that stays off the taskbar, and KWin keeps it on the main window,
    // unless the program asks.
    Form2->activateWindow();
  }
}

void TForm1::Button4Click(QObject*) { presenter_.DrawMap(); }

std::optional<std::string> TForm1::AskForFile(const std::string& folder) {
  return OpenDialog1->Execute(folder);
}

void TForm1::ShowFileName(const std::string& name) {
  Edit1->setText(QFile::decodeName(QByteArray::fromStdString(name)));
  // From its first character, as an edit box shows a new text: the field cannot be focused
  // or scrolled, so the start of a long name would never be seen.
  Edit1->setCursorPosition(0);
}

void TForm1::EnableDrawing(bool enabled) { Button4->setEnabled(enabled); }

void TForm1::ShowMessage(const std::string& text) {
  boxes_.ShowMessage(QString::fromStdString(text));
}

void TForm1::ShowError(const std::string& text) { boxes_.ShowError(QString::fromStdString(text)); }

void TForm1::ShowPicture(const std::uint32_t* pixels, int width, int height,
                         const std::string& description) {
  // The presenter's pixels are Qt's RGB32 already, so the picture shows them with no copy.
  Image1->SetPicture(QImage(reinterpret_cast<const uchar*>(pixels), width, height,
                            width * static_cast<int>(sizeof *pixels), QImage::Format_RGB32));
  Image1->setAccessibleDescription(QString::fromStdString(description));
}

void TForm1::setVisible(bool visible) {
  // The legend opens beside the main window: where the main window has to move to be on a
  // small screen, the legend moves with it, rather than open over the middle of the map.
  if (visible) {
    const QPoint moved = PlaceOnScreen(*this);
    if (Form2 != nullptr && !moved.isNull()) Form2->move(Form2->pos() + moved);
  }
  QWidget::setVisible(visible);
}

// Stops the event loop once the current event is handled; main then destroys the windows.
void TForm1::Terminate() { QCoreApplication::exit(0); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::ToolTip) {
    ShowCellTip(static_cast<QHelpEvent&>(*event));
    return true;
  }
  if (watched == Edit1 && event->type() == QEvent::ToolTip) {
    ShowNameTip(static_cast<QHelpEvent&>(*event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Names the cell under the pointer, as the picture shows it; nothing over a gap.
void TForm1::ShowCellTip(QHelpEvent& event) {
  if (const std::optional<std::string> tip =
          presenter_.CellTipAt(event.pos().x(), event.pos().y())) {
    QToolTip::showText(event.globalPos(), QString::fromStdString(*tip), Image1);
  } else {
    QToolTip::hideText();
    event.ignore();
  }
}

// The whole path of the file, which the narrow field may cut short; nothing before a file.
void TForm1::ShowNameTip(QHelpEvent& event) {
  if (const std::optional<std::string> tip = presenter_.NameTip()) {
    QToolTip::showText(event.globalPos(), QFile::decodeName(QByteArray::fromStdString(*tip)),
                       Edit1);
  } else {
    QToolTip::hideText();
    event.ignore();
  }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(*event->mimeData())) AnswerWithCopy(*event);
}

// The source tells its actions again as the pointer moves, and as keys change them.
void TForm1::dragMoveEvent(QDragMoveEvent* event) { AnswerWithCopy(*event); }

// A single file dropped on the window loads as if it had been chosen in the dialog. It loads
// once the drop has ended, so that a message box does not keep the file manager waiting.
void TForm1::dropEvent(QDropEvent* event) {
  std::optional<std::string> path = DroppedFile(*event->mimeData());
  if (!path || !AnswerWithCopy(*event)) return;
  QMetaObject::invokeMethod(
      this, [this, path = std::move(*path)] { presenter_.LoadDropped(path); },
      Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, legend window and all.
  event->accept();
  Terminate();
}
