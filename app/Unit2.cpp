#include "app/Unit2.h"

#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "app/Legend.h"
#include "app/MoveOnlyFrame.h"
#include "app/PixelRatio.h"
#include "app/QtPlatform.h"
#include "app/TImage.h"
#include "app/WindowFrame.h"
#include "app/Withdrawal.h"
#include "ui/Texts.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Legenda"));
  setAttribute(Qt::WA_QuitOnClose, false);
  ApplyFormLook(*this);
  move(248, 148);
  setFixedSize(242, 214);
  AskForMoveOnlyFrame(*this);

  // The control and its picture are larger than the window, which cuts off their edges.
  Image1 = new TImage(this);
  Image1->setGeometry(0, 0, 257, 225);
  Image1->setAccessibleName(QString::fromUtf8(LegendPictureName));
  Image1->setAccessibleDescription(QString::fromUtf8(LegendPictureDescription));

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(88, 184, 75, 25);
  Button1->setAutoDefault(true);  // Enter presses it, as Space does
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
  // Esc puts the legend away too: "OK" is the only thing the window does.
  auto* escape = new QShortcut(Qt::Key_Escape, this);
  connect(escape, &QShortcut::activated, Button1, &QPushButton::click);

  FollowPixelRatio(*this, [this] { DrawPictureAtRatio(); });
}

void TForm2::Button1Click(QObject*) { hide(); }

void TForm2::setVisible(bool visible) {
  if (visible && !isVisible()) {
    AwaitWithdrawal(*this);
    PlaceOnScreen(*this);
  }
  QWidget::setVisible(visible);
}

// The picture is made when the window is first shown, so that starting the program need not,
// and made again when the window is shown at another device pixel ratio, or gets another ratio
// while shown.
void TForm2::showEvent(QShowEvent*) { DrawPictureAtRatio(); }

void TForm2::DrawPictureAtRatio() {
  if (!isVisible()) return;  // drawn when shown
  const qreal ratio = devicePixelRatioF();
  if (Image1->Picture().isNull() || Image1->Picture().devicePixelRatio() != ratio) {
    Image1->SetPicture(LegendPicture(ratio));
  }
}
