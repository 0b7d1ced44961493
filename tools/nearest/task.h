// The tools' entry of nearest: its generator (gen.h), its validator (valid.h),
// how its two programs must agree (agree.h), and the programs' stream
// functions, found by tools/tasks.h under their names. Status: tests/nearest_test.cpp.
#pragma once

#include "nearest/nearest.h"
#include "tools/nearest/agree.h"
#include "tools/nearest/gen.h"
#include "tools/nearest/valid.h"
