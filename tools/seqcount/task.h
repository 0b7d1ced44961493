// The tools' entry of seqcount: its generator (gen.h), its validator (valid.h),
// how its two programs must agree (agree.h), and the programs' stream
// functions, found by tools/tasks.h under their names. Status: tests/seqcount_test.cpp.
#pragma once

#include "seqcount/seqcount.h"
#include "tools/seqcount/agree.h"
#include "tools/seqcount/gen.h"
#include "tools/seqcount/valid.h"
