// Inputs for the word-position editors. The generator keeps a model of the
// text so that the "well-formed" mode names only existing characters;
// "outside" also aims past both ends of the text and of words, with extreme
// numbers now and then; "bad" is an "outside" input cut short or with one
// token spoiled; "bench" is the benchmarks' large well-formed input. The
// model is an order-statistics tree (tools/textpos/text.h): O(log n) a
// command, O(n log n) an input in every mode; each token is written as it is
// drawn, so the model (24 bytes a character) is all the memory it takes.
// Status: tests/textpos_gen_test.cpp (each mode's promise) and
// tests/textpos_text_test.cpp.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

#include "textpos/commands.h"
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

// An empty model with room for the text that `words` starts and `more`
// insertions, checked against the memory the process may use before a byte
// is written; `n`, the number of words. The words are drawn on a copy of r,
// so that r draws them again for the input.
template <class draw>
text_tree room_for(const rng& r, std::size_t more, const draw& words, std::int64_t& n) {
  rng copy = r;
  std::size_t chars = 0;
  n = 0;
  words(copy, [&](std::string_view word) { chars += (n++ > 0 ? 1 : 0) + word.size(); });
  return make_text({}, chars + more);
}

// Appends a word to the model, a space before it unless it is the first.
inline void append(text_tree& t, std::string_view word, bool first) {
  if (!first) insert(t, length(t), ' ');
  for (char c : word) insert(t, length(t), c);
}

// About 10^6-scale inputs for benchmarks: a text of about `size` characters in
// words of 1 to 8 letters, then `size` well-formed commands, an equal share of
// each row of the grammar, "+" inserting a space one time in six.
inline void textpos_bench(rng& r, const gen_options& o, sink& s) {
  const std::string_view a = o.alphabet.empty() ? std::string_view("ab_") : o.alphabet;
  const auto words = [&](rng& from, const auto& out) { bench_words(from, o.size, a, out); };
  std::int64_t n = 0;
  text_tree m = room_for(r, static_cast<std::size_t>(o.size), words, n);
  number(s, n);
  put(s, ' ');
  number(s, o.size);
  put(s, '\n');
  bool first = true;
  words(r, [&](std::string_view word) {
    if (!first) put(s, ' ');
    put(s, word);
    append(m, word, first);
    first = false;
  });
  put(s, '\n');
  for (int i = 0; i < o.size && ok(s); ++i) {
    using textpos::op;
    const std::int64_t len = length(m);
    op kind = len == 0 ? op::insert : static_cast<op>(below(r, textpos::commands));
    const std::int64_t k = between(r, 1, len + (kind == op::insert ? 1 : 0));
    std::int64_t before = 0;
    // "?2" names a letter, not a space.
    if (kind == op::find && char_at(m, k - 1, before) == ' ') kind = op::locate;
    put(s, textpos::of(kind).token);
    put(s, ' ');
    switch (kind) {
      case op::locate:
        number(s, k);
        break;
      case op::find: {
        // Word w is one more than the spaces before k; x counts back to the
        // last of them.
        const std::int64_t space = before == 0 ? -1 : kth_space(m, before);
        number(s, before + 1);
        put(s, ' ');
        number(s, k - 1 - space);
        break;
      }
      case op::insert: {
        const char c = below(r, 6) == 0 ? '_' : a[below(r, a.size())];
        number(s, k);
        put(s, ' ');
        put(s, c);
        insert(m, k - 1, c == '_' ? ' ' : c);
        break;
      }
      case op::erase:
        number(s, k);
        erase(m, k - 1);
        break;
    }
    put(s, '\n');
  }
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
  const auto words = [&](rng& from, const auto& out) {
    char letters[8];
    for (std::int32_t i = 0; i < n; ++i) out(draw_word(from, a, 4, letters));
  };
  std::int64_t drawn = 0;
  text_tree text = room_for(r, static_cast<std::size_t>(o.size), words, drawn);
  assert(drawn == n);
  token(l, n);
  token(l, o.size);
  end_line(l);
  bool first = true;
  words(r, [&](std::string_view word) {
    token(l, word);
    append(text, word, first);
    first = false;
  });
  // An empty line of words (n = 0) ends where the counts' line does.
  end_line(l);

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
