// Arbitrary bytes through the streaming loader, cut into blocks as the file reader cuts them,
// must give exactly what the whole-file rules give.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "map/LoadMap.h"
#include "tests/ReferenceLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the block size, so that block edges fall everywhere.
  const std::size_t block = data[0] % 64 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  LoadOutcome streamed;
  MapParser parser(streamed);
  for (std::size_t at = 0; at < bytes.size(); at += block) {
    if (!parser.Feed(bytes.data() + at, std::min(block, bytes.size() - at))) break;
  }
  parser.Finish();
  if (!SameOutcome(streamed, ReferenceLoad(bytes))) std::abort();
  return 0;
}
