// Where a literal or a comment ends decides whether the next line is a
// directive: each include of a header here is inlined, each of missing.h is
// text. A lexer that ends one too early or too late makes one vanish or appear.
const char* quote = "\"#include \"missing.h\"" /* a comment, not a string: "
#include "missing.h"
*/;
const char* backslash = "\\" /* a comment after the escaped backslash: "
#include "missing.h"
*/;
const char8_t* utf8 = u8R"(
#include "missing.h"
)";
const wchar_t* wide = LR"(
#include "missing.h"
)";
const char16_t* utf16 = uR"(
#include "missing.h"
)";
const char32_t* utf32 = UR"(
#include "missing.h"
)";
const char* two = R"xy(a )x" or )y" does not end it
#include "missing.h"
)xy";
int code = 1; // a line comment after code ends at its line feed
#include "once.h"
#include "b.h" // and so does one after a directive
#include "sub/d.h"
// a line comment that a splice carries on \
#include "missing.h"
#include "a.h" // a directive's comment that a splice carries on \
#include "missing.h"
#if 0
A skipped block's don't runs to its line's end, as a lone quote does: no /*
#endif
#include "sub/c.h"
int main() { return code + once_value + b_value + d_value + a_value + c_value; }
