// seqcount-input-validator: reads one seqcount input on standard input and exits 42
// when it is well-formed and within the problem's bounds, otherwise 43 with
// one line on standard error naming the first violation.
#include "judge/kattis.h"
#include "tools/seqcount/valid.h"

int main() { return judge::validate_input("seqcount-input-validator", tools::seqcount_valid); }
