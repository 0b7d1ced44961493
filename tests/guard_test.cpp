#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ios>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "common/guard.h"
#include "common/input.h"
#include "common/print.h"
#include "common/scan.h"
#include "tests/program_list.h"
#include "tools/tasks.h"

namespace {

using program = int (*)(std::istream&, std::ostream&, std::ostream&);

struct subject {
  program run;
  const char* name;
  const char* input;  // the path of a well-formed input, with an answer to write
};

// Every program of the registry.
#define TEST_SUBJECTS(task, fast, slow, input) \
  {task::run_fast, fast, input}, {task::run_slow, slow, input},
const subject programs[] = {TEST_PROGRAMS(TEST_SUBJECTS)};
#undef TEST_SUBJECTS

std::string read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string line(const char* name, const char* what, int error) {
  return std::string(name) + what + std::strerror(error) + "\n";
}

// A directory opens for reading and then every read of it fails: an error,
// not the end of the input, with the read's own reason, whatever errno held
// before the run.
TEST(Faults, AReadErrorIsNotTheEndOfTheInput) {
  for (const subject& s : programs) {
    const int fd = ::open("/", O_RDONLY);
    ASSERT_GE(fd, 0);
    common::fdbuf buf(fd);
    std::istream in(&buf);
    std::ostringstream out, err;
    errno = ENOENT;
    EXPECT_EQ(s.run(in, out, err), 1) << s.name;
    ::close(fd);
    EXPECT_EQ(out.str(), "") << s.name;
    EXPECT_EQ(err.str(), line(s.name, ": cannot read standard input: ", EISDIR));
    EXPECT_EQ(in.exceptions(), std::ios_base::goodbit) << s.name;
  }
}

// Every write to /dev/full fails: the answer is lost, and the run says so.
TEST(Faults, ALostAnswerIsNotSuccess) {
  for (const subject& s : programs) {
    const std::string input = read(s.input);
    ASSERT_FALSE(input.empty()) << s.input;
    std::istringstream in(input);
    std::ofstream out("/dev/full");
    ASSERT_TRUE(out.is_open());
    std::ostringstream err;
    errno = ENOENT;
    EXPECT_EQ(s.run(in, out, err), 1) << s.name;
    EXPECT_EQ(err.str(), line(s.name, ": cannot write standard output: ", ENOSPC));
    EXPECT_EQ(out.exceptions(), std::ios_base::goodbit) << s.name;
  }
}

// A generator stops at the first write that fails, not at the end of the
// input: into /dev/full, every mode of every task makes fewer draws than its
// whole input takes (the draws tell how far it went, whatever it wrote).
TEST(Faults, AGeneratorStopsAtTheFirstFailedWrite) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  for (std::size_t i = 0; i < std::size(tools::task_infos); ++i) {
    const tools::task_info& t = tools::task_infos[i];
    for (std::string_view modes = t.modes; !modes.empty();) {
      const std::size_t comma = std::min(modes.find(','), modes.size());
      const tools::gen_options o{100000, std::string(t.alphabet),
                                 std::string(modes.substr(0, comma))};
      modes.remove_prefix(std::min(comma + 1, modes.size()));
      tools::rng whole(1), cut(1);
      const std::string input = tools::generate(tools::generator_of(i), whole, o);
      // An input of one block has no write before its last.
      if (input.size() <= tools::block_size) continue;
      tools::sink s;
      tools::stream(s, full);
      tools::generator_of(i)(cut, o, s);
      tools::flush(s);
      EXPECT_EQ(s.error, ENOSPC) << t.name << " " << o.mode;
      EXPECT_NE(cut, whole) << t.name << " " << o.mode << ": it went on to the end";
    }
  }
  ::close(full);
}

// Serves `text`, then fails as a device that breaks in the middle of the
// input does, as common::fdbuf reports a failed read: the reason is in the
// failure, and errno holds some other call's, which must not be printed.
struct breaks : std::streambuf {
  std::string text;
  explicit breaks(std::string t) : text(std::move(t)) {
    setg(text.data(), text.data(), text.data() + text.size());
  }
  int_type underflow() override {
    errno = ENOENT;
    throw std::ios_base::failure("read", std::error_code(EIO, std::generic_category()));
  }
};

// The editors write the answers of every command read before the failure,
// then the refusal; a command cut short by it does nothing.
TEST(textpos, EditorsAnswerEachCommandReadBeforeAReadError) {
  std::string many = "1 50\nab\n", answers;
  for (int k = 0; k < 40; ++k) {
    many += "?1 " + std::to_string(k % 2 + 1) + "\n";
    answers += k % 2 == 1 ? "1 2\n" : "1 1\n";
  }
  struct row {
    std::string input, out;
  };
  const row rows[] = {
      {"2 30\nab cd\n?1 4 ?2 2 1 + 1 x ?1 1 ?1 2 ", "2 1\n4\n1 1\n1 2\n"},
      {"2 30\nab cd\n?1 4 - 1 ?1 1 + 2", "2 1\n1 1\n"},
      {"2 30\nab c", ""},
      {many, answers},
  };
  for (const subject& s : programs) {
    if (std::string(s.name).rfind("textpos", 0) != 0) continue;
    for (const row& r : rows) {
      breaks buf(r.input);
      std::istream in(&buf);
      std::ostringstream out, err;
      EXPECT_EQ(s.run(in, out, err), 1) << s.name << " < " << r.input;
      EXPECT_EQ(out.str(), r.out) << s.name << " < " << r.input;
      EXPECT_EQ(err.str(), line(s.name, ": cannot read standard input: ", EIO));
    }
  }
}

TEST(Guard, PassesTheStatusAndFlushes) {
  std::istringstream in("");
  std::ostringstream out, err;
  std::ostream buffered(out.rdbuf());
  const int status = common::guard(in, buffered, err, "x", "it", [&] {
    buffered << "answer\n";
    return 3;
  });
  EXPECT_EQ(status, 3);
  EXPECT_EQ(out.str(), "answer\n");
  EXPECT_EQ(err.str(), "");
}

// Answers made before memory ran out still go out, before the refusal; a
// size beyond any allocation is refused the same way.
TEST(Guard, WritesPendingAnswersBeforeTheRefusal) {
  struct row {
    bool pending, beyond;
    const char* out;
  };
  for (const row& r :
       {row{true, false, "1 2\n"}, row{false, false, ""}, row{true, true, "1 2\n"}}) {
    std::istringstream in("");
    std::ostringstream out, err;
    common::printer o{out, {}, 0};
    std::int32_t n = 0;
    const auto what = [&](std::ostream& e) { e << n << " points"; };
    const int status = common::guard(
        in, out, err, "x", what,
        [&]() -> int {
          put(o, std::int64_t{1});
          put(o, ' ');
          put(o, std::int64_t{2});
          put(o, '\n');
          n = 7;
          if (r.beyond) throw std::length_error("basic_string::_M_create");
          throw std::bad_alloc();
        },
        r.pending ? &o : nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), r.out);
    EXPECT_EQ(err.str(), "x: out of memory for 7 points\n");
  }
}

// A pipe hands over what has been written so far: a token cut between two
// reads is still one token, and the end of the input is the end, not a
// failure.
TEST(Input, ATokenSpansShortReads) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  common::fdbuf buf(fds[0]);
  std::istream in(&buf);
  ASSERT_EQ(::write(fds[1], "ab", 2), 2);
  EXPECT_EQ(buf.sgetc(), 'a');
  EXPECT_EQ(buf.in_avail(), 2);  // the first read was short
  ASSERT_EQ(::write(fds[1], "c 12\n", 5), 5);
  ::close(fds[1]);
  std::string token;
  std::int32_t n = 0;
  EXPECT_TRUE(in >> token >> n);
  EXPECT_EQ(token, "abc");
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(in >> token);
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.bad());
  ::close(fds[0]);
}

// An input of several blocks reads back whole through the scanner and
// through extraction alike, tokens across the blocks' seams included.
TEST(Input, BlocksFollowOneAnother) {
  std::string text;
  std::int64_t want = 0;
  for (std::int32_t v = 0; text.size() < 3 * sizeof common::fdbuf::block + 7; v += 7) {
    text += std::to_string(v) + (v % 3 == 0 ? "\n" : " ");
    want += v;
  }
  for (const bool scan : {true, false}) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    ASSERT_EQ(std::fflush(file), 0);
    std::rewind(file);
    common::fdbuf buf(::fileno(file));
    std::istream in(&buf);
    common::scanner source = common::make_scanner(in);
    std::int64_t sum = 0;
    std::int32_t v = 0;
    while (scan ? common::read(source, v) : static_cast<bool>(in >> v)) sum += v;
    EXPECT_EQ(sum, want) << (scan ? "scanner" : "extraction");
    std::fclose(file);
  }
}

// A read the system refuses is a failure with the system's reason, even
// when errno held another one before; through extraction with exceptions
// on badbit (as common::guard sets them) the same failure arrives, under
// either standard library.
TEST(Input, AReadErrorCarriesTheSystemsReason) {
  struct row {
    const char* path;  // nullptr: a descriptor that is not open
    int reason;
  };
  for (const row& r : {row{"/", EISDIR}, row{nullptr, EBADF}}) {
    const int fd = r.path != nullptr ? ::open(r.path, O_RDONLY) : 1000;
    ASSERT_GE(fd, 0);
    for (const bool extract : {false, true}) {
      common::fdbuf buf(fd);
      std::istream in(&buf);
      in.exceptions(std::ios_base::badbit);
      errno = ENOENT;
      try {
        std::int32_t v = 0;
        if (extract) {
          in >> v;
        } else {
          buf.sgetc();
        }
        ADD_FAILURE() << "no failure from " << (r.path != nullptr ? r.path : "a closed descriptor");
      } catch (const std::ios_base::failure& failure) {
        EXPECT_EQ(failure.code(), std::error_code(r.reason, std::generic_category()));
        EXPECT_EQ(common::reason_of(failure), r.reason);
      }
    }
    if (r.path != nullptr) ::close(fd);
  }
}

// A terminal's read returns 0 once for each Ctrl-D and then waits for more
// typing: a line typed without Enter ends with two Ctrl-Ds, the first handing
// over the line and the second being the end, and the end, once read, stays
// the end. Each program then answers, and nothing typed later is read: a
// reader that read past the end would take the later line, or with nothing
// typed wait for a third Ctrl-D.
TEST(Input, TheEndOfATerminalsInputIsKept) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  termios mode{};
  ASSERT_EQ(::tcgetattr(terminal, &mode), 0);
  mode.c_lflag |= ICANON;  // lines, as typed
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ISIG);
  ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &mode), 0);
  const std::string ctrl_d(1, static_cast<char>(mode.c_cc[VEOF]));
  for (const subject& s : programs) {
    std::string typed = read(s.input);
    ASSERT_EQ(typed.back(), '\n') << s.input;
    typed.pop_back();
    std::istringstream whole(typed);
    std::ostringstream want, want_err;
    const int want_status = s.run(whole, want, want_err);
    const std::string keys = typed + ctrl_d + ctrl_d + "later\n";
    ASSERT_EQ(::write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    common::fdbuf buf(terminal);
    std::istream in(&buf);
    std::ostringstream out, err;
    EXPECT_EQ(s.run(in, out, err), want_status) << s.name;
    EXPECT_EQ(out.str(), want.str()) << s.name;
    EXPECT_EQ(err.str(), want_err.str()) << s.name;
    EXPECT_EQ(buf.in_avail(), 0) << s.name << " read past the end";
    // (Typed before the look, so that a reader that reads on finds a line.)
    ASSERT_EQ(::write(master, "again\n", 6), 6);
    EXPECT_EQ(buf.sgetc(), std::char_traits<char>::eof()) << s.name << " read past the end";
    ASSERT_EQ(::tcflush(terminal, TCIFLUSH), 0);
  }
  ::close(terminal);
  ::close(master);
}

// A read interrupted by a signal whose handler was installed without
// SA_RESTART fails with EINTR, which is no failure of the input: the read is
// made again, and the bytes written later arrive. The timer ticks until the
// writer, which lets none of them interrupt it, has seen enough of them.
std::atomic<int> ticks{0};

TEST(Input, AnInterruptedReadIsMadeAgain) {
  static_assert(std::atomic<int>::is_always_lock_free, "the handler may touch it");
  using action = struct sigaction;
  action tick{}, before{};
  tick.sa_handler = [](int) { ticks.fetch_add(1); };
  sigemptyset(&tick.sa_mask);
  tick.sa_flags = 0;  // no SA_RESTART: a read the signal interrupts fails with EINTR
  ASSERT_EQ(::sigaction(SIGALRM, &tick, &before), 0);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  sigset_t alarm, mask;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &alarm, &mask), 0);  // the writer inherits it
  ticks = 0;
  std::thread writer([&] {
    while (ticks.load() < 20) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(::write(fds[1], "late 7\n", 7), 7);
    ::close(fds[1]);
  });
  ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, &mask, nullptr), 0);
  const itimerval every{{0, 1000}, {0, 1000}}, off{};
  ASSERT_EQ(::setitimer(ITIMER_REAL, &every, nullptr), 0);
  common::fdbuf buf(fds[0]);
  std::istream in(&buf);
  in.exceptions(std::ios_base::badbit);
  std::string word;
  std::int32_t n = 0;
  EXPECT_NO_THROW(in >> word >> n);
  ::setitimer(ITIMER_REAL, &off, nullptr);
  writer.join();
  ::sigaction(SIGALRM, &before, nullptr);
  EXPECT_EQ(word, "late");
  EXPECT_EQ(n, 7);
  EXPECT_GE(ticks.load(), 20);
  ::close(fds[0]);
}

}  // namespace
