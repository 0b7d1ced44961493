// The tasks the stress runner and the generator know, by name.
#pragma once

#include <span>
#include <string_view>

#include "seqcount/seqcount.h"
#include "tools/seqcount_gen.h"
#include "tools/stress.h"

namespace tools {

inline const task tasks[] = {
    {"seqcount", seqcount_gen, seqcount::run_fast, seqcount::run_slow, same_bytes, seqcount_valid,
     18, "abcdz!", "uniform,pattern"},
};

inline const task* find_task(std::string_view name) {
  for (const task& t : tasks) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

}  // namespace tools
