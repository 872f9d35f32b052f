// Start-up: the time from starting the program to its main window being mapped on an X server,
// and to that window being painted, against a minimal Qt window with the same title, place and
// size and one captioned button, started the same way in the same run. Both run on a private
// Xvfb screen with no window manager.
//
//   start_bench [--fonts=FONTS.conf] [BENCHMARK OPTIONS]
//
// With --fonts, both programs read that font configuration (FONTCONFIG_FILE) instead of the
// system's, so that one machine can stand for a desktop with few faces and for one with
// thousands: build-bench/bench/fonts-base.conf and fonts-noto.conf.
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/Ratios.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

enum class Moment {
  Mapped,   // the X server has mapped the window
  Painted,  // the window's background shows: the program has painted it once
};

// A point of the main window that no control covers, and that either program paints grey.
constexpr int EmptyX = 203 + 600;
constexpr int EmptyY = 152 + 460;

// An Xvfb screen of our own, black until something is painted on it, and a connection to it
// that hears of every window mapped there.
class XServer {
 public:
  XServer() {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                          "1280x1024x24", "-nolisten",  "tcp",      "-br",     nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&xvfb_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) throw std::runtime_error("cannot start Xvfb");
    std::string number(16, '\0');
    const ssize_t got = ::read(fds[0], number.data(), number.size());
    ::close(fds[0]);
    if (got <= 0) throw std::runtime_error("Xvfb named no display");
    number.resize(std::strcspn(number.c_str(), "\n"));
    display_ = ":" + number;

    connection_ = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("cannot reach Xvfb");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);

    variables_.push_back("DISPLAY=" + display_);
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view name(*variable, std::strcspn(*variable, "="));
      if (name != "DISPLAY" && name != "QT_QPA_PLATFORM" && name != "WAYLAND_DISPLAY" &&
          name != "XDG_SESSION_TYPE") {
        variables_.emplace_back(*variable);
      }
    }
  }

  ~XServer() {
    xcb_disconnect(connection_);
    ::kill(xvfb_, SIGTERM);
    ::waitpid(xvfb_, nullptr, 0);
  }

  // Starts `program`, and returns how long it took to reach `moment`, or nothing when it did
  // not within ten seconds. The program is then ended.
  std::optional<double> TimeTo(Moment moment, const char* program) {
    std::vector<char*> env;
    for (std::string& variable : variables_) env.push_back(variable.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::seconds(10);
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, env.data()) != 0) return std::nullopt;
    bool reached = Mapped(deadline);
    if (reached && moment == Moment::Painted) reached = Painted(deadline);
    const Clock::time_point end = Clock::now();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    Forget();
    if (!reached) return std::nullopt;
    return std::chrono::duration<double>(end - start).count();
  }

 private:
  bool Mapped(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) return true;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
  }

  // The window shows nothing of its own, only the black screen, until it is painted.
  bool Painted(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
      xcb_get_image_reply_t* const image = xcb_get_image_reply(
          connection_,
          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, EmptyX, EmptyY, 1, 1, ~0u),
          nullptr);
      std::uint32_t pixel = 0;
      if (image != nullptr) std::memcpy(&pixel, xcb_get_image_data(image), sizeof pixel);
      std::free(image);
      if ((pixel & 0xFFFFFF) != 0) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
  }

  // Forgets what the ended program's windows did, so that the next start begins afresh.
  void Forget() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }

  pid_t xvfb_ = 0;
  std::string display_;
  std::vector<std::string> variables_;  // the programs' environment
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

std::unique_ptr<XServer> Screen;

// Reads the font configuration the programs will read, which writes the caches that are
// missing, so that no timed start pays for them, and tells how many faces it offers.
void ReportFaces() {
  FcPattern* const all = FcPatternCreate();
  FcObjectSet* const file = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* const faces = FcFontList(nullptr, all, file);
  std::printf("fonts: %d faces%s%s\n", faces != nullptr ? faces->nfont : 0,
              std::getenv("FONTCONFIG_FILE") != nullptr ? ", from " : "",
              std::getenv("FONTCONFIG_FILE") != nullptr ? std::getenv("FONTCONFIG_FILE") : "");
  if (faces != nullptr) FcFontSetDestroy(faces);
  FcObjectSetDestroy(file);
  FcPatternDestroy(all);
  FcFini();
}

void Start(benchmark::State& state, Moment moment, const char* program) {
  for (auto _ : state) {
    const std::optional<double> seconds = Screen->TimeTo(moment, program);
    if (!seconds) {
      state.SkipWithError("the window did not come");
      break;
    }
    state.SetIterationTime(*seconds);
  }
}

void MappedDromicek(benchmark::State& state) { Start(state, Moment::Mapped, DROMICEK_PROGRAM); }
void MappedQtWindow(benchmark::State& state) { Start(state, Moment::Mapped, DROMICEK_ANCHOR); }
void PaintedDromicek(benchmark::State& state) { Start(state, Moment::Painted, DROMICEK_PROGRAM); }
void PaintedQtWindow(benchmark::State& state) { Start(state, Moment::Painted, DROMICEK_ANCHOR); }

// Each start is one repetition, interleaved at random with the others, so that every program
// meets the same states of the machine.
#define START_BENCHMARK(name)         \
  BENCHMARK(name)                     \
      ->Unit(benchmark::kMillisecond) \
      ->UseManualTime()               \
      ->Iterations(1)                 \
      ->Repetitions(61)               \
      ->ReportAggregatesOnly()
START_BENCHMARK(MappedDromicek);
START_BENCHMARK(MappedQtWindow);
START_BENCHMARK(PaintedDromicek);
START_BENCHMARK(PaintedQtWindow);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  const std::string_view fonts = "--fonts=";
  if (args.size() > 1 && std::string_view(args[1]).starts_with(fonts)) {
    // fontconfig reads a relative name from its own folder, and the system's file when it
    // finds none there.
    const std::filesystem::path file = std::filesystem::absolute(args[1] + fonts.size());
    if (!std::filesystem::is_regular_file(file)) {
      std::fprintf(stderr, "start_bench: no font configuration %s\n", file.c_str());
      return 2;
    }
    ::setenv("FONTCONFIG_FILE", file.c_str(), 1);
    args.erase(args.begin() + 1);
  }
  ReportFaces();
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = int(args.size());
  Screen = std::make_unique<XServer>();
  const int result =
      RunWithRatios(count, args.data(),
                    {{"MappedDromicek", "MappedQtWindow"}, {"PaintedDromicek", "PaintedQtWindow"}});
  Screen.reset();
  return result;
}
