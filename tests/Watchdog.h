#pragma once

// Ends the test process with a message when a step that must answer does not, so that a hang
// fails within seconds, saying what hung, rather than when CTest gives up on the whole test.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
 public:
  // The steps it guards take milliseconds, or a second where a silent device is given up on;
  // the limit leaves room for a loaded machine and the sanitizers.
  explicit Watchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(15))
      : what_(std::move(what)), thread_([this, limit] { Watch(limit); }) {}
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }

 private:
  void Watch(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    if (ended_.wait_for(lock, limit, [this] { return done_; })) return;
    std::fprintf(stderr, "FAIL! %s did not end within %lld s: it hangs\n", what_.c_str(),
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(1);
  }

  std::string what_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;  // last, so that it starts once everything it uses is there
};
