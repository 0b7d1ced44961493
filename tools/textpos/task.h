// The tools' entry of textpos: its generator (gen.h), its validator (valid.h),
// how its two programs must agree (agree.h), and the programs' stream
// functions, found by tools/tasks.h under their names. Status: tests/textpos_test.cpp.
#pragma once

#include "textpos/textpos.h"
#include "tools/textpos/agree.h"
#include "tools/textpos/gen.h"
#include "tools/textpos/valid.h"
