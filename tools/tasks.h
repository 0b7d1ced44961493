// The tasks the tools know, in tasks.json's order, through the generated list
// tools/task_list.h: each one's row for the command line (task_infos, data
// only), and, built where a tool asks for them, its generators, validators and
// full stress entries, so that a tool links only what it runs. Constant time.
// Status: the tools' command-line cases, tests/cases/*.cases.
#pragma once

#include <cstddef>

#include "tools/task.h"
#include "tools/task_list.h"

namespace tools {

#define TOOLS_INFO(name, alphabet, modes, size, gen_size, unchecked, least, program_size) \
  task_info{#name, alphabet, modes, size, gen_size, unchecked, least, program_size},
inline constexpr task_info task_infos[] = {TOOLS_TASKS(TOOLS_INFO)};
#undef TOOLS_INFO

// A task's parts are found by name: tools::TASK_gen, TASK_valid, TASK_agree,
// TASK_beyond, TASK_judge, TASK_shrink (tools/TASK/) and the programs
// TASK::run_fast and TASK::run_slow.
inline generator generator_of(std::size_t i) {
#define TOOLS_GEN(name, ...) name##_gen,
  static constexpr generator all[] = {TOOLS_TASKS(TOOLS_GEN)};
#undef TOOLS_GEN
  return all[i];
}

inline validator validator_of(std::size_t i) {
#define TOOLS_VALID(name, ...) name##_valid,
  static constexpr validator all[] = {TOOLS_TASKS(TOOLS_VALID)};
#undef TOOLS_VALID
  return all[i];
}

inline const task& task_of(std::size_t i) {
#define TOOLS_TASK(name, alphabet, modes, size, gen_size, unchecked, least, program_size) \
  task{{#name, alphabet, modes, size, gen_size, unchecked, least, program_size},          \
       name##_gen,                                                                        \
       ::name::run_fast,                                                                  \
       ::name::run_slow,                                                                  \
       name##_agree,                                                                      \
       name##_beyond,                                                                     \
       name##_judge,                                                                      \
       name##_valid,                                                                      \
       name##_shrink},
  static const task all[] = {TOOLS_TASKS(TOOLS_TASK)};
#undef TOOLS_TASK
  return all[i];
}

}  // namespace tools
