// seqcount-floor: a benchmark peer that only reads the token the way the
// counter does and prints its length: the cost of starting, reading and
// writing, which no counter can go below.
#include <iostream>
#include <string>

int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);
  std::string s;
  std::cin >> s;
  std::cout << s.size() << '\n';
  return 0;
}
