// seqcount-row: the plain rolling-row programme as a benchmark peer for
// strings too long for the literal table.
#include <iostream>
#include <string>

#include "tests/reference/seqcount_row.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);
  std::string s;
  std::cin >> s;
  std::cout << reference::plain_count(s) << '\n';
  return 0;
}
