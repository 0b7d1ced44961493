// Every consumer of textpos's grammar (textpos/commands.h) on an input with
// each of its commands: both programs, the literal formulation, the
// validator, agree, contest-draw, the fuzz shape check and the wrong answer
// each take it as its row says, every mode of the generator writes it, the
// examples use it and the user's documents name it. A command added to the
// table and left out of a consumer that does not fail to build fails here.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/textpos_shape.h"
#include "tests/reference/textpos_literal.h"
#include "textpos/commands.h"
#include "textpos/textpos.h"
#include "tools/command.h"
#include "tools/task.h"
#include "tools/textpos/agree.h"
#include "tools/textpos/draw.h"
#include "tools/textpos/gen.h"
#include "tools/textpos/valid.h"

namespace {

using textpos::grammar;
using textpos::row;

// The command of r as a judge writes it, every number 1 and the character z.
std::string spelled(const row& r) {
  std::string s(r.token);
  for (std::size_t j = 0; j < textpos::arity(r); ++j) s += " 1";
  if (!r.character.empty()) s += " z";
  return s;
}

// A well-formed input: the text "ab cd", the command of r, then every query
// of the grammar, so that what an edit left is answered.
std::string input_with(const row& r) {
  std::string commands = spelled(r) + "\n";
  int q = 1;
  for (const row& g : grammar) {
    if (textpos::query(g.kind)) {
      commands += spelled(g) + "\n";
      ++q;
    }
  }
  return "2 " + std::to_string(q) + "\nab cd\n" + commands;
}

// The number of answer lines and of their tokens the input's commands owe.
std::string shape_of(const std::string& out) {
  std::string shape;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    shape += std::to_string(1 + std::count(line.begin(), line.end(), ' ')) + " ";
  }
  return shape;
}
std::string owed(const row& r) {
  std::string shape;
  if (textpos::query(r.kind)) shape += std::to_string(r.answer) + " ";
  for (const row& g : grammar) {
    if (textpos::query(g.kind)) shape += std::to_string(g.answer) + " ";
  }
  return shape;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Commands, EveryConsumerTakesEachCommandAsItsRowSays) {
  for (const row& r : grammar) {
    const std::string input = input_with(r);
    SCOPED_TRACE(input);
    const tools::run_result fast = tools::run(textpos::run_fast, input);
    const tools::run_result slow = tools::run(textpos::run_slow, input);
    EXPECT_EQ(shape_of(fast.out), owed(r));
    EXPECT_EQ(slow.out, fast.out);
    EXPECT_EQ(tools::run(reference::textpos_literal, input).out, fast.out);
    EXPECT_EQ(tools::textpos_valid(input), "");
    EXPECT_EQ(tools::textpos_agree(input, fast, slow), "");
    EXPECT_EQ(fuzz::textpos_shape(input, fast.out, false), "");
    EXPECT_EQ(fuzz::textpos_shape(input, slow.out, true), "");

    // contest-draw judges the right answer right, and one with the first
    // token of the command's own answer changed wrong.
    tools::picture pic;
    std::string message;
    EXPECT_EQ(tools::textpos_draw(input, &fast.out, {}, pic, message), tools::exit_ok) << message;
    if (textpos::query(r.kind)) {
      const std::string spoiled = "9" + fast.out;
      EXPECT_EQ(tools::textpos_draw(input, &spoiled, {}, pic, message), tools::exit_negative);
      EXPECT_NE(message.find("query 1 (" + spelled(r) + ")"), std::string::npos) << message;
    }

    // The wrong answer's fault is a "?1" on a space; no command here names one.
    tools::command_run wa;
    const char* what = "";
    ASSERT_EQ(tools::run_command(WRONG_ANSWER, input, 10000, 1 << 20, wa, what), 0) << what;
    EXPECT_EQ(wa.status, 0);
    std::string out;
    ASSERT_EQ(tools::file_head(wa.out.fd, static_cast<std::size_t>(wa.out_bytes), out), 0);
    EXPECT_EQ(out, fast.out);
  }
}

// The rows an input's commands take, read as the editors read it.
std::set<textpos::op> used(const std::string& input) {
  std::set<textpos::op> kinds;
  std::istringstream in(input);
  std::int32_t q = 0;
  std::string text;
  if (!textpos::read_text(in, q, text)) return kinds;
  textpos::command cmd;
  for (std::int32_t i = 0; i < q && textpos::read_command(in, cmd); ++i) kinds.insert(cmd.kind);
  return kinds;
}

TEST(Commands, EveryGeneratorModeWritesEachCommand) {
  for (const char* mode : {"well-formed", "outside", "bad", "bench"}) {
    std::set<textpos::op> kinds;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      tools::rng r(seed);
      const std::string in = tools::generate(tools::textpos_gen, r, {300, "ab_", mode});
      const std::set<textpos::op> more = used(in);
      kinds.insert(more.begin(), more.end());
    }
    EXPECT_EQ(kinds.size(), textpos::commands) << mode;
  }
}

TEST(Commands, TheExamplesUseEachCommand) {
  std::set<textpos::op> kinds;
  for (const auto& e : std::filesystem::directory_iterator(SOURCE_DIR "/examples/textpos")) {
    if (e.path().extension() != ".in") continue;
    const std::set<textpos::op> more = used(read_file(e.path()));
    kinds.insert(more.begin(), more.end());
  }
  EXPECT_EQ(kinds.size(), textpos::commands);
}

// Each document spells a command in its own way; the delete, which any
// other token names, only the statement spells, by the judge's token.
TEST(Commands, TheUsersDocumentsNameEachCommand) {
  const std::string readme = read_file(SOURCE_DIR "/README.md"),
                    manual = read_file(SOURCE_DIR "/man/textpos.1.scd"),
                    statement = read_file(SOURCE_DIR "/judge/textpos/problem.en.tex");
  for (const row& r : grammar) {
    std::string plain(r.token), man = "*" + std::string(r.token) + "*", tex = plain;
    for (const std::string_view name : {r.numbers[0], r.numbers[1], r.character}) {
      if (name.empty()) continue;
      plain.append(" ").append(name);
      man.append(" _").append(name).append("_");
      tex.append(" $").append(name).append("$");
    }
    EXPECT_NE(statement.find("\\texttt{" + tex + "}"), std::string::npos) << tex;
    if (&r == std::end(grammar) - 1) continue;
    EXPECT_NE(readme.find("| `" + plain + "` |"), std::string::npos) << plain;
    EXPECT_NE(manual.find(man), std::string::npos) << man;
    EXPECT_NE(std::string_view(textpos::about).find(plain), std::string::npos) << plain;
  }
}

}  // namespace
