// Draws the Windows program's icon, win/dromicek.ico: make-icon OUTPUT.ico
//
// A small terrain map, walls around a road from the start to the goal, as the desktop icon shows
// it. Each size is drawn for its own pixels: the cells, the light lines between them and the
// frame are whole pixels wide, so the grid stays crisp where a shrunk picture would smear it.
// The 256 px image is PNG-compressed; the others are bitmaps, as every Windows version reads
// them. The same program always writes the same bytes.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <vector>

namespace {

// One size's layout in pixels: the frame, the light border inside it, each cell and each line
// between cells. What does not divide evenly is left transparent at the right and the bottom.
struct Layout {
  int size, frame, border, cell, line, radius;
};
const Layout Layouts[] = {
    {16, 0, 0, 3, 1, 2}, {20, 1, 1, 3, 1, 3}, {24, 1, 1, 4, 1, 3},  {32, 1, 2, 5, 2, 4},
    {40, 2, 3, 6, 2, 5}, {48, 2, 3, 8, 2, 6}, {64, 2, 3, 12, 2, 8}, {256, 8, 12, 48, 8, 32},
};

const char* const Map[4] = {"XXXX", "S:.X", "X::C", "XXXX"};  // rows from the top

QColor ColourOf(char cell) {
  switch (cell) {
    case 'X':
      return QColor(0x00, 0x00, 0x00);
    case ':':
      return QColor(0x00, 0x80, 0x00);
    case '.':
      return QColor(0x00, 0xff, 0x00);
    case 'S':
      return QColor(0x00, 0xff, 0xff);
    default:
      return QColor(0xff, 0x00, 0xff);  // 'C'
  }
}

QImage Draw(const Layout& layout) {
  const int drawn = 2 * layout.frame + 2 * layout.border + 4 * layout.cell + 3 * layout.line;
  QImage image(layout.size, layout.size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // The rounded square, smooth at its corners only: its straight edges lie on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal half = layout.frame / 2.0;
  QPainterPath square;
  square.addRoundedRect(QRectF(half, half, drawn - layout.frame, drawn - layout.frame),
                        layout.radius - half, layout.radius - half);
  painter.setBrush(QColor(0xf0, 0xf0, 0xf0));
  if (layout.frame > 0) {
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), layout.frame));
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.drawPath(square);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int first = layout.frame + layout.border, step = layout.cell + layout.line;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      painter.fillRect(first + column * step, first + row * step, layout.cell, layout.cell,
                       ColourOf(Map[row][column]));
    }
  }
  painter.end();
  // Where the map's corner cells fill the square's rounded corners, the corners are cut again.
  if (layout.frame == 0) {
    QImage mask(layout.size, layout.size, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter shape(&mask);
    shape.setRenderHint(QPainter::Antialiasing);
    shape.fillPath(square, Qt::black);
    shape.end();
    for (int y = 0; y < layout.size; ++y) {
      for (int x = 0; x < layout.size; ++x) {
        QColor colour = image.pixelColor(x, y);
        colour.setAlpha(colour.alpha() * mask.pixelColor(x, y).alpha() / 255);
        image.setPixelColor(x, y, colour);
      }
    }
  }
  return image;
}

// `value` as `count` bytes, at most 4, the lowest first.
void Append(QByteArray& bytes, unsigned value, int count) {
  Q_ASSERT(count <= 4);
  for (int i = 0; i < count; ++i) bytes.append(static_cast<char>(value >> (8 * i) & 0xff));
}

// A 32-bit bitmap with its transparency mask, bottom row first, as an icon file holds it.
QByteArray BitmapOf(const QImage& image) {
  const int size = image.width(), mask_row = (size + 31) / 32 * 4;
  QByteArray bytes;
  Append(bytes, 40, 4);
  Append(bytes, size, 4);
  Append(bytes, 2 * size, 4);  // the colours and the mask
  Append(bytes, 1, 2);
  Append(bytes, 32, 2);
  Append(bytes, 0, 4);
  Append(bytes, size * size * 4 + mask_row * size, 4);
  bytes.append(16, '\0');  // no resolution, and no palette
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) Append(bytes, image.pixel(x, y), 4);  // B, G, R, A
  }
  for (int y = size - 1; y >= 0; --y) {
    QByteArray row(mask_row, '\0');
    for (int x = 0; x < size; ++x) {
      if (qAlpha(image.pixel(x, y)) == 0)
        row[x / 8] = static_cast<char>(row[x / 8] | 0x80 >> x % 8);
    }
    bytes.append(row);
  }
  return bytes;
}

QByteArray PngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-icon OUTPUT.ico\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  std::vector<QByteArray> images;
  for (const Layout& layout : Layouts) {
    const QImage image = Draw(layout);
    images.push_back(layout.size >= 256 ? PngOf(image) : BitmapOf(image));
  }
  QByteArray icon;
  Append(icon, 0, 2);
  Append(icon, 1, 2);  // an icon, not a cursor
  Append(icon, static_cast<unsigned>(images.size()), 2);
  unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = Layouts[i].size;
    Append(icon, size & 0xff, 1);  // 256 is written as 0
    Append(icon, size & 0xff, 1);
    Append(icon, 0, 2);   // no palette
    Append(icon, 1, 2);   // planes
    Append(icon, 32, 2);  // bits per pixel
    Append(icon, static_cast<unsigned>(images[i].size()), 4);
    Append(icon, offset, 4);
    offset += static_cast<unsigned>(images[i].size());
  }
  for (const QByteArray& image : images) icon.append(image);

  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(icon) != icon.size()) {
    std::fprintf(stderr, "make-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
