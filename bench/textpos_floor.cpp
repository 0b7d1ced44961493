// textpos-floor: a benchmark peer that only reads the editor's input, all of
// it, in large blocks, and counts its tokens: the cost of starting and
// reading, which no editor can go below.
#include <unistd.h>

#include <cstdint>
#include <cstdio>

int main() {
  static char buf[1 << 16];
  std::uint64_t tokens = 0;
  bool in_token = false;
  for (;;) {
    const ssize_t got = read(0, buf, sizeof buf);
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      const bool space = buf[i] == ' ' || (buf[i] >= '\t' && buf[i] <= '\r');
      tokens += !space && !in_token ? 1 : 0;
      in_token = !space;
    }
  }
  std::printf("%llu\n", static_cast<unsigned long long>(tokens));
  return 0;
}
