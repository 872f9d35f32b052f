#pragma once

#include <QFile>
#include <QString>

// A figure from /proc/self/status, such as "VmRSS" (resident now) or "VmHWM" (its peak), in KiB.
inline long StatusKiB(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(prefix))
      return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
  }
  return -1;
}
