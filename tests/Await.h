#pragma once

// Waiting for a window manager's answer, with a failure that tells what never happened.
#include <QByteArray>
#include <QtTest>
#include <memory>

// Window managers answer within milliseconds; a loaded machine may take far longer.
constexpr int Patience = 10000;

// Waits until `condition` holds, and fails with what never happened when it does not in time.
#define AWAIT(condition, never)                                                   \
  do {                                                                            \
    if (!QTest::qWaitFor([&] { return static_cast<bool>(condition); }, Patience)) \
      QFAIL(QByteArray(never)                                                     \
                .append(" within ")                                               \
                .append(QByteArray::number(Patience / 1000))                      \
                .append(" s"));                                                   \
  } while (false)

// The same for a value that must come to equal `expected`; the failure tells what it is.
#define AWAIT_EQUAL(actual, expected, never)                                  \
  do {                                                                        \
    if (!QTest::qWaitFor([&] { return (actual) == (expected); }, Patience)) { \
      const std::unique_ptr<char[]> now(QTest::toString(actual));             \
      QFAIL(QByteArray(never)                                                 \
                .append(" within ")                                           \
                .append(QByteArray::number(Patience / 1000))                  \
                .append(" s; it is ")                                         \
                .append(now.get()));                                          \
    }                                                                         \
  } while (false)
