// Inputs for the word-position editors, drawn against the tools' text model
// (tools/textpos/text.h) so that "well-formed" names only existing characters;
// each token is written as it is drawn. O(log n) a command; the model (24 bytes a
// character) and, while the words are written, their text all the memory it takes.
// Status: tests/textpos_gen_test.cpp (each mode), tests/textpos_commands_test.cpp.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "common/memory.h"
#include "textpos/commands.h"
#include "textpos/internal_walk.h"
#include "tools/task.h"
#include "tools/textpos/text.h"

namespace tools {

// The tokens among `candidates` that delete: those no row of the grammar
// before the delete's names, as that row takes every other token ("?3" and
// "?12" too, until a command takes one).
template <const auto& candidates>
constexpr auto textpos_deletes() {
  constexpr auto deletes = [](std::string_view t) {
    for (std::size_t i = 0; i + 1 < textpos::commands; ++i) {
      if (t == textpos::grammar[i].token) return false;
    }
    return true;
  };
  constexpr auto count = static_cast<std::size_t>(
      std::count_if(std::begin(candidates), std::end(candidates), deletes));
  std::array<std::string_view, count> kept{};
  std::size_t i = 0;
  for (const std::string_view t : candidates) {
    if (deletes(t)) kept[i++] = t;
  }
  return kept;
}

namespace internal {

inline constexpr std::string_view delete_candidates[] = {"-", "del", "?", "?3", "++", "?1x", "x"};
inline constexpr auto delete_tokens = textpos_deletes<delete_candidates>();
inline const char* const spoiled_tokens[] = {"z", "", "2147483648", "-2147483649", "1.5", "+"};

// A position in [lo, hi] or, in the outside mode, anywhere near them and now
// and then an extreme of the 32-bit range.
inline std::int64_t pick(rng& r, bool outside, std::int64_t lo, std::int64_t hi) {
  if (!outside) return between(r, lo, hi);
  switch (below(r, 16)) {
    case 0:
      return std::numeric_limits<std::int32_t>::min();
    case 1:
      return std::numeric_limits<std::int32_t>::max();
    default:
      return between(r, lo - 3, hi + 3);
  }
}

// The index an edit at position k acts on, clamped to the text as the
// programs clamp it.
inline std::size_t index_before(std::int64_t k, std::int64_t len) {
  return static_cast<std::size_t>(k <= 1 ? 0 : k - 1 > len ? len : k - 1);
}

inline std::int64_t words_in(const text_tree& t) { return spaces(t) + 1; }

// A word of 1 to `most` letters (at most 8) drawn from `a`, in `letters`.
inline std::string_view draw_word(rng& r, std::string_view a, std::int64_t most, char* letters) {
  assert(most <= 8);
  std::size_t n = 0;
  for (auto len = between(r, 1, most); len > 0; --len) letters[n++] = a[below(r, a.size())];
  return {letters, n};
}

// The starting text of "bench": words of 1 to 8 letters until the text, the
// spaces between them included, has at least `size` characters; each word is
// handed to `out` as it is drawn.
template <class handle>
void bench_words(rng& r, int size, std::string_view a, const handle& out) {
  char letters[8];
  std::int64_t n = 0, chars = 0;
  while (chars < size) {
    const std::string_view word = draw_word(r, a, 8, letters);
    chars += (n++ > 0 ? 1 : 0) + static_cast<std::int64_t>(word.size());
    out(word);
  }
}

// The characters of the text that `words` starts, and in `n` its words,
// drawn on a copy of r, so that r draws them again for the input.
template <class draw>
std::size_t counted(const rng& r, const draw& words, std::int64_t& n) {
  rng copy = r;
  std::size_t chars = 0;
  n = 0;
  words(copy, [&](std::string_view word) { chars += (n++ > 0 ? 1 : 0) + word.size(); });
  return chars;
}

// An empty model with room for a starting text of at most `most` characters
// and `more` insertions, and room in `text` for the starting text, both
// checked against the memory the process may use before a byte is written.
inline text_tree room_for(std::size_t most, std::size_t more, std::string& text) {
  text_tree m = make_room(most, more);
  common::room(text, most);
  return m;
}

// Appends a word to the starting text, a space before it unless it is the
// first (no word is empty).
inline void append(std::string& text, std::string_view word) {
  if (!text.empty()) text += ' ';
  text += word;
}

// A "bench" command drawn, waiting for its turn: its row, its position, and
// the character "+" inserts.
struct bench_command {
  textpos::op kind = textpos::op::locate;
  std::int64_t k = 0;
  char c = 0;
};

// About 10^6-scale inputs for benchmarks: a text of about `size` characters in
// words of 1 to 8 letters, then `size` well-formed commands, an equal share of
// each row of the grammar, "+" inserting a space one time in six.
inline void textpos_bench(rng& r, const gen_options& o, sink& s) {
  const std::string_view a = o.alphabet.empty() ? std::string_view("ab_") : o.alphabet;
  const auto words = [&](rng& from, const auto& out) { bench_words(from, o.size, a, out); };
  std::int64_t n = 0;
  std::string text;
  text_tree m = room_for(counted(r, words, n), static_cast<std::size_t>(o.size), text);
  number(s, n);
  put(s, ' ');
  number(s, o.size);
  put(s, '\n');
  words(r, [&](std::string_view word) {
    if (!text.empty()) put(s, ' ');
    put(s, word);
    append(text, word);
  });
  put(s, '\n');
  start(m, text);
  std::string().swap(text);
  // No draw depends on the text (a "?2" on a space, which becomes a "?1",
  // draws nothing either way), so each command is drawn as it joins the
  // window of walks (textpos/internal_walk.h), the length it leaves known
  // from the draws alone, and written in its turn.
  using textpos::op;
  std::int64_t len = length(m);  // after the commands drawn
  int drawn = 0;
  const auto next = [&](internal::bench_command& c) {
    if (drawn == o.size || !ok(s)) return false;
    ++drawn;
    c.kind = len == 0 ? op::insert : static_cast<op>(below(r, textpos::commands));
    c.k = between(r, 1, len + (c.kind == op::insert ? 1 : 0));
    switch (c.kind) {
      case op::locate:
      case op::find:
        break;
      case op::insert:
        c.c = below(r, 6) == 0 ? '_' : a[below(r, a.size())];
        ++len;
        break;
      case op::erase:
        --len;
        break;
    }
    return true;
  };
  const auto path = [&](const internal::bench_command& c, textpos::internal::walk& w) {
    const auto k = static_cast<std::int32_t>(c.k);
    switch (c.kind) {
      case op::locate:
        w.t = 0;  // written as drawn
        break;
      case op::find:   // to the character at k
      case op::erase:  // and on into the subtrees its removal merges
        textpos::internal::start(m.p, m.t, k, false, w);
        break;
      case op::insert:
        textpos::internal::start(m.p, m.t, k - 1, false, w);
        break;
    }
  };
  const auto apply = [&](const internal::bench_command& c, const textpos::internal::walk& w) {
    op kind = c.kind;
    textpos::place at_k;  // the character at k, which "?2" names: a letter, not a space
    if (kind == op::find) {
      at_k = at(m, c.k - 1, w.path);
      if (at_k.space) kind = op::locate;
    }
    put(s, textpos::of(kind).token);
    put(s, ' ');
    switch (kind) {
      case op::locate:
        number(s, c.k);
        break;
      case op::find:
        // Word w is one more than the spaces before k; x counts back to the
        // last of them.
        number(s, std::int64_t{at_k.front.spaces} + 1);
        put(s, ' ');
        number(s, c.k - 1 - at_k.front.last_space);
        break;
      case op::insert:
        number(s, c.k);
        put(s, ' ');
        put(s, c.c);
        insert(m, c.k - 1, c.c == '_' ? ' ' : c.c, w.path);
        break;
      case op::erase:
        number(s, c.k);
        erase(m, c.k - 1, w.path);
        break;
    }
    put(s, '\n');
    return true;
  };
  textpos::internal::windowed<internal::bench_command>(m.p, next, path, apply);
}

// How the tokens of the other modes are laid out. "well-formed" as a judge
// gives them: "n q", the words, one command a line, single spaces. "outside"
// and "bad": one space or, one time in six, a line feed before each token
// but the first, and a line feed after the last. "bad" then spoils the
// input at a token drawn at the start (so that it is the "outside" input of
// its seed and options but there): cut short before it, or that one token
// replaced by another.
struct spacing {
  sink& s;
  rng& r;
  bool outside = false, bad = false, cut = false, stopped = false;
  std::uint64_t tokens = 0, spoiled = 0;  // tokens written; the index of the spoiled one
  std::size_t instead = 0;                // the spoiled_tokens entry that replaces it
  int in_line = 0;                        // tokens on the well-formed line so far
};

inline void token(spacing& l, std::string_view t) {
  if (l.stopped) return;
  if (!l.outside) {
    if (l.in_line++ > 0) put(l.s, ' ');
    put(l.s, t);
    return;
  }
  if (l.bad && l.tokens == l.spoiled) {
    if (l.cut) {
      l.stopped = true;
      return;
    }
    // The spoiled tokens are all different: when the one drawn is the token
    // itself, the next one is not.
    const std::size_t k = l.instead;
    t = t == spoiled_tokens[k] ? spoiled_tokens[(k + 1) % std::size(spoiled_tokens)]
                               : spoiled_tokens[k];
  }
  if (l.tokens++ > 0) put(l.s, below(l.r, 6) == 0 ? '\n' : ' ');
  put(l.s, t);
}

inline void token(spacing& l, std::int64_t v) {
  char digits[20];
  token(l, decimal(v, digits));
}

inline void end_line(spacing& l) {
  if (l.stopped || l.outside) return;
  put(l.s, '\n');
  l.in_line = 0;
}

inline void last_line(spacing& l) {
  if (l.outside && l.tokens > 0) put(l.s, '\n');
}

}  // namespace internal

// Size: the number of commands; the starting text has about as many
// characters. Alphabet: the bytes of the words ("_" is a letter there; "+"
// inserts a space for "_").
inline void textpos_gen(rng& r, const gen_options& o, sink& s) {
  using namespace internal;
  assert(o.size >= 0);
  if (o.mode == "bench") return textpos_bench(r, o, s);
  const std::string_view a = o.alphabet.empty() ? std::string_view("ab_") : o.alphabet;
  spacing l{s, r};
  l.outside = o.mode != "well-formed";
  l.bad = o.mode == "bad";
  const bool outside = l.outside;

  const auto n = static_cast<std::int32_t>(between(r, 0, o.size / 3 + 1));
  if (outside) {
    // Drawn in "outside" too, so that both modes make the same draws after.
    // Every command has at least 2 tokens: the spoiled one exists.
    l.spoiled =
        below(r, 2 + static_cast<std::uint64_t>(n) + 2 * static_cast<std::uint64_t>(o.size));
    l.cut = below(r, 2) == 0;
    l.instead = below(r, std::size(spoiled_tokens));
  }
  constexpr std::int64_t longest = 4;  // letters a word has at most
  const auto words = [&](rng& from, const auto& out) {
    char letters[8];
    for (std::int32_t i = 0; i < n; ++i) out(draw_word(from, a, longest, letters));
  };
  // Outside, each separator draws from r too, between the words, so the
  // words written are not those a copy draws alone: their room is that of
  // the longest words and a space each.
  std::int64_t drawn = 0;
  const std::size_t most =
      outside ? static_cast<std::size_t>(n * (longest + 1)) : counted(r, words, drawn);
  assert(outside || drawn == n);
  std::string start_text;
  text_tree text = room_for(most, static_cast<std::size_t>(o.size), start_text);
  token(l, n);
  token(l, o.size);
  end_line(l);
  words(r, [&](std::string_view word) {
    token(l, word);
    append(start_text, word);
  });
  // An empty line of words (n = 0) ends where the counts' line does.
  end_line(l);
  start(text, start_text);
  std::string().swap(start_text);

  for (int i = 0; i < o.size && !l.stopped && ok(s); ++i) {
    using textpos::op;
    const std::int64_t len = length(text);
    auto kind = static_cast<op>(below(r, textpos::commands));
    std::size_t start = 0, wlen = 0;
    std::int64_t w = between(r, 1, words_in(text));
    // A well-formed query or delete needs a character to name; "+" always
    // has a place.
    if (!outside && len == 0 && (kind == op::locate || kind == op::erase)) kind = op::insert;
    if (!outside && kind == op::find && (!word_span(text, w, start, wlen) || wlen == 0)) {
      kind = op::insert;
    }
    switch (kind) {
      case op::locate: {
        const std::int64_t k = pick(r, outside, 1, len);
        token(l, textpos::of(kind).token);
        token(l, k);
        break;
      }
      case op::find: {
        // Well-formed, w's span is known; outside, another w is drawn.
        if (outside) {
          w = pick(r, true, 1, words_in(text));
          if (!word_span(text, w, start, wlen)) wlen = 1;
        }
        const std::int64_t x = pick(r, outside, 1, static_cast<std::int64_t>(wlen));
        token(l, textpos::of(kind).token);
        token(l, w);
        token(l, x);
        break;
      }
      case op::insert: {
        const std::int64_t k = pick(r, outside, 1, len + 1);
        const char c = below(r, 3) == 0 ? '_' : a[below(r, a.size())];
        token(l, textpos::of(kind).token);
        token(l, k);
        token(l, std::string_view(&c, 1));
        insert(text, static_cast<std::int64_t>(index_before(k, len)), c == '_' ? ' ' : c);
        break;
      }
      case op::erase: {
        const std::int64_t k = pick(r, outside, 1, len);
        token(l, outside ? delete_tokens[below(r, delete_tokens.size())] : textpos::of(kind).token);
        token(l, k);
        const std::size_t at = index_before(k, len);
        if (static_cast<std::int64_t>(at) < len) erase(text, static_cast<std::int64_t>(at));
        break;
      }
    }
    end_line(l);
  }
  last_line(l);
}

}  // namespace tools
