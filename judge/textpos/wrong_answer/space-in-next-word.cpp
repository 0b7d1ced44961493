// A plausible fault the data must catch: "?1" counts the spaces up to and
// including position k, so a space is taken as the start of the next word
// (reported as its position 0) instead of the end of the one before it.
// Otherwise a plain string walked per command.
#include <iostream>
#include <string>

int main() {
  int n = 0, q = 0;
  std::cin >> n >> q;
  std::string text, word;
  for (int i = 0; i < n; ++i) {
    std::cin >> word;
    text += (i > 0 ? " " : "") + word;
  }
  for (int i = 0; i < q; ++i) {
    std::string cmd;
    std::cin >> cmd;
    if (cmd == "?1") {
      int k = 0;
      std::cin >> k;
      int w = 1, p = 0;
      for (int j = 0; j < k; ++j) {
        if (text[static_cast<std::size_t>(j)] == ' ') {
          ++w;
          p = 0;
        } else {
          ++p;
        }
      }
      std::cout << w << " " << p << "\n";
    } else if (cmd == "?2") {
      int w = 0, x = 0;
      std::cin >> w >> x;
      std::size_t at = 0;
      for (int spaces = 1; spaces < w; ++at) spaces += text[at] == ' ' ? 1 : 0;
      std::cout << at + static_cast<std::size_t>(x) << "\n";
    } else if (cmd == "+") {
      int k = 0;
      char c = 0;
      std::cin >> k >> c;
      text.insert(static_cast<std::size_t>(k - 1), 1, c == '_' ? ' ' : c);
    } else {
      int k = 0;
      std::cin >> k;
      text.erase(static_cast<std::size_t>(k - 1), 1);
    }
  }
}
