#include "app/QtPlatform.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTreeView>
#include <QUrl>
#include <memory>

#include "app/ErrorIcon.h"
#include "app/PixelRatio.h"
#include "app/WindowFrame.h"

namespace {

// Qt gives the detail view's columns the widths of short English samples, which cut a size
// such as "104 bajty" and most dates. The size, type and date columns take their texts' widths
// and the name column the rest, and once a folder is listed the dialog grows, up to its
// screen's width, until the name column shows the longest name whole too.
void FitColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (view == nullptr || model == nullptr) return;
  QHeaderView* header = view->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column) {
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  const auto fit = [&dialog, view, header] {
    const QAbstractItemView* items = view;  // its size hints are public there
    int needed = 0;
    for (int column = 0; column < header->count(); ++column) {
      if (!header->isSectionHidden(column)) {
        needed += std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
      }
    }
    const int missing = needed - view->viewport()->width();
    if (missing <= 0 || dialog.screen() == nullptr) return;
    const int widest = dialog.screen()->availableGeometry().width() -
                       (dialog.frameGeometry().width() - dialog.width());
    dialog.resize(std::min(dialog.width() + missing, std::max(widest, dialog.width())),
                  dialog.height());
  };
  QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, fit, Qt::QueuedConnection);
}

}  // namespace

void ConfigureOpenDialog(QFileDialog& dialog, const std::string& folder) {
  // Qt's own dialog, because it shows the filter names exactly; the parenthesised patterns
  // are hidden from view, so the first entry carries its pattern twice to keep it in its name.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters{QStringLiteral("Textové soubory(*.txt)(*.txt)"),
                            QStringLiteral("Všechny soubory(*)")};
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.first());
  dialog.setDirectory(folder.empty() ? QDir::currentPath()
                                     : QFile::decodeName(QByteArray::fromStdString(folder)));
  FitColumns(dialog);
}

std::optional<std::string> QtOpenDialog::Execute(const std::string& folder) {
  QFileDialog dialog(QApplication::activeWindow());
  ConfigureOpenDialog(dialog, folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return NativePath(dialog.selectedFiles().constFirst()).toStdString();
}

QByteArray NativePath(const QString& path) {
  const QByteArray encoded = QFile::encodeName(path);
  struct stat status {};
  if (!path.contains(QChar::ReplacementCharacter) || ::lstat(encoded.constData(), &status) == 0) {
    return encoded;
  }
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) return encoded;
  const QByteArray folder = slash == 0 ? QByteArray("/") : NativePath(path.left(slash));
  const QString name = path.mid(slash + 1);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
  if (!dir) return encoded;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (QFile::decodeName(entry->d_name) == name) {
      return (folder.endsWith('/') ? folder : folder + '/') + entry->d_name;
    }
  }
  return encoded;
}

std::optional<std::string> DroppedFile(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
  // The percent-encoded path keeps bytes that are not UTF-8.
  const QByteArray path =
      QByteArray::fromPercentEncoding(urls.first().path(QUrl::FullyEncoded).toLatin1());
  struct stat status {};
  if (path.isEmpty() || (::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode))) {
    return std::nullopt;
  }
  return path.toStdString();
}

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const QString& title,
                                     const QString& text) {
  auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::Ok,
                                           QApplication::activeWindow());
  box->setTextFormat(Qt::PlainText);
  // A box sizes itself to its text, and a short text left too little of the title bar for the
  // title: the box is made at least as wide as its whole title needs.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(new QSpacerItem(WidthForTitle(title), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  if (icon == QMessageBox::Critical) {
    // The box stays an error box, as its kind tells, and only its picture changes.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
      // 32 px, as Windows draws its error boxes' icon at 96 dots per inch, and as Qt's own
      // picture was; drawn again when the box gets another ratio, moved to another screen.
      QMessageBox* const shown = box.get();
      const auto draw = [shown, label] {
        const qreal ratio = shown->devicePixelRatioF();
        if (label->pixmap().devicePixelRatio() != ratio) label->setPixmap(ErrorIcon(32, ratio));
      };
      label->setPixmap(ErrorIcon(32, box->devicePixelRatioF()));
      FollowPixelRatio(*box, draw);
    }
  }
  if (icon == QMessageBox::NoIcon) {
    box->adjustSize();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    box->move(screen.center() - box->rect().center());
  }
  return box;
}

void QtMessageBoxes::ShowMessage(const QString& text) {
  MakeBox(QMessageBox::NoIcon, title_, text)->exec();
}

void QtMessageBoxes::ShowError(const QString& text) {
  MakeBox(QMessageBox::Critical, title_, text)->exec();
}

void ApplyFormLook(QWidget& form) {
  QFont font(FormFontFamily());
  font.setPixelSize(11);  // 8 points at 96 dots per inch
  form.setFont(font);
  QPalette palette = form.palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  form.setPalette(palette);
  form.setAutoFillBackground(true);
}
