// The tasks gen, stress and validate know, by name: each one's generator, two
// programs, judge and validator, and its defaults.
#pragma once

#include <span>
#include <string_view>

#include "nearest/nearest.h"
#include "seqcount/seqcount.h"
#include "textpos/textpos.h"
#include "tools/nearest/gen.h"
#include "tools/nearest/agree.h"
#include "tools/nearest/valid.h"
#include "tools/seqcount/gen.h"
#include "tools/seqcount/agree.h"
#include "tools/seqcount/valid.h"
#include "tools/task.h"
#include "tools/textpos/gen.h"
#include "tools/textpos/agree.h"
#include "tools/textpos/valid.h"

namespace tools {

inline const task tasks[] = {
    {"seqcount", seqcount_gen, seqcount::run_fast, seqcount::run_slow, seqcount_judge,
     seqcount_valid, 18, "abcdz!", "uniform,pattern,word"},
    {"textpos", textpos_gen, textpos::run_fast, textpos::run_slow, textpos_judge, textpos_valid, 60,
     "ab_", "well-formed,outside,bad,bench"},
    {"nearest", nearest_gen, nearest::run_fast, nearest::run_slow, nearest_judge, nearest_valid,
     100, "", "uniform,clustered,duplicate-heavy,small-range,wide"},
};

inline const task* find_task(std::string_view name) {
  for (const task& t : tasks) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

}  // namespace tools
