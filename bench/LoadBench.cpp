// Loading a map file, against merely reading the file and counting its line ends.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "bench/Ratios.h"
#include "map/LoadMap.h"

namespace {

constexpr std::size_t BlockSize = 128 * 1024;  // as the loader reads

const std::string& OrdinaryMap() {
  static const std::string path = [] {
    std::string text;
    for (int r = 0; r < 256; ++r) {
      for (int c = 0; c < 256; ++c) text += "X:.SC"[(r * 7 + c) % 5];
      text += "\r\n";
    }
    const std::string file = "/tmp/dromicek-bench-256.txt";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }();
  return path;
}

const std::string HugePath = "/tmp/dromicek-bench-1gib.txt";

// 1 GiB of one line, with no line end: the loader must read it all to know there is no second.
const std::string& HugeFile() {
  static const std::string path = [] {
    const std::string& file = HugePath;
    std::ofstream out(file, std::ios::binary);
    const std::string block(1 << 20, 'X');
    for (int i = 0; i < 1024; ++i) out << block;
    return file;
  }();
  return path;
}

std::size_t ReadAndCountLineEnds(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  const auto buffer = std::make_unique<char[]>(BlockSize);
  std::size_t ends = 0;
  for (ssize_t n; (n = ::read(fd, buffer.get(), BlockSize)) > 0;) {
    const char* p = buffer.get();
    const char* const end = p + n;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr) {
      ++ends;
      ++p;
    }
  }
  ::close(fd);
  return ends;
}

long PeakKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void LoadOrdinary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadMapFile(OrdinaryMap()).Result);
}
void ScanOrdinary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndCountLineEnds(OrdinaryMap()));
}

void LoadHuge(benchmark::State& state) {
  HugeFile();
  const long before = PeakKiB();
  for (auto _ : state) benchmark::DoNotOptimize(LoadMapFile(HugeFile()).Result);
  state.counters["peak_growth_MiB"] = double(PeakKiB() - before) / 1024;
  state.SetBytesProcessed(std::int64_t(state.iterations()) << 30);
}
void ScanHuge(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndCountLineEnds(HugeFile()));
  state.SetBytesProcessed(std::int64_t(state.iterations()) << 30);
}

BENCHMARK(ScanOrdinary);
BENCHMARK(LoadOrdinary);
BENCHMARK(ScanHuge)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LoadHuge)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  const int result =
      RunWithRatios(argc, argv, {{"LoadOrdinary", "ScanOrdinary"}, {"LoadHuge", "ScanHuge"}});
  std::remove(HugePath.c_str());
  return result;
}
