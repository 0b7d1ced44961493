// textpos-input-validator: reads one textpos input on standard input and exits 42
// when it is well-formed and within the problem's bounds, otherwise 43 with
// one line on standard error naming the first violation.
#include "judge/kattis.h"
#include "tools/textpos/valid.h"

int main() { return judge::validate_input("textpos-input-validator", tools::textpos_valid); }
