// The tools' shared pieces: display width and aligned tables, the stale-file process check, a
// command's bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "util/aligned_table.h"
#include "util/bad_input.h"
#include "util/process.h"

namespace sortie::util {
namespace {

// Each case sets a byte string against its width on screen, so neither bytes nor characters can
// pass for columns: the five katakana take 15 bytes and 10 columns.
TEST(DisplayWidth, CountsTerminalColumns) {
  const struct {
    const char* text;
    std::size_t columns;
  } cases[] = {
      {"", 0},
      {"Mission 1-1", 11},
      {"\xE3\x83\x9F\xE3\x83\x83\xE3\x82\xB7\xE3\x83\xA7\xE3\x83\xB3", 10},  // katakana, five
      {"\xE5\x87\xBA\xE6\x92\x83", 4},                                       // two kanji
      {"\xEF\xBC\xA1\xEF\xBC\xA2", 4},                                       // fullwidth A B
      {"\xE3\x80\x80", 2},                                                   // ideographic space
      {"\xED\x95\x9C", 2},                                                   // a hangul syllable
      {"e\xCC\x81", 1},                                                      // e, combining acute
      {"\xC3\xA9t\xC3\xA9", 3},                                              // é t é
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayWidth(c.text), c.columns) << c.text;
  }
}

TEST(AlignedTable, AlignsByColumnsAndTrimsOnRequest) {
  // The last two rows differ on purpose: one ends in an empty cell, the other has no third cell at
  // all.
  const std::vector<std::vector<std::string>> rows = {
      {"id", "name", "note"},
      {"1-1", "\xE5\x87\xBA\xE6\x92\x83", ""},  // two kanji: four columns
      {"10-2", "ab"},
  };
  EXPECT_EQ(AlignedTable(rows),
            "id    name  note\n"
            "1-1   \xE5\x87\xBA\xE6\x92\x83\n"
            "10-2  ab\n");
  // Untrimmed, the empty third cell leaves the two separator spaces after the kanji, while "ab"
  // gets none because a row's last cell is never padded.
  EXPECT_EQ(AlignedTable(rows, 2, /*trimTrailing=*/false),
            "  id    name  note\n"
            "  1-1   \xE5\x87\xBA\xE6\x92\x83  \n"
            "  10-2  ab\n");
}

TEST(Running, ThisProcessRunsAndAReapedChildDoesNot) {
  EXPECT_TRUE(Running(::getpid()));
  // To kill(), 0 and -1 mean a group of processes, so passing them through could wrongly report
  // success.
  EXPECT_FALSE(Running(0));
  EXPECT_FALSE(Running(-1));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit ends the child at once, without running the exit handlers or flushing the buffers it
  // copied from the test process.
  if (child == 0) ::_exit(0);
  int status = 0;
  // The wait must come before the check: an exited child keeps its process number until reaped,
  // and signal 0 would still find it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(Running(child));
}

TEST(RunGuarded, TurnsBadInputIntoOneLineAndTheStatus) {
  std::ostringstream err;
  // err must outlive this redirection, so the old buffer is put back before the expectations run
  // and before err is destroyed.
  std::streambuf* const kept = std::cerr.rdbuf(err.rdbuf());
  // The body's 1 differs from the bad-input status 2, which shows that a normal return passes
  // through unchanged.
  const int fine = RunGuarded("play", 2, [] { return 1; });
  const int bad = RunGuarded("play", 2, []() -> int { throw BadInput("--seed takes a number"); });
  std::cerr.rdbuf(kept);
  EXPECT_EQ(fine, 1);
  EXPECT_EQ(bad, 2);
  EXPECT_EQ(err.str(), "sortie play: --seed takes a number\n");
}

}  // namespace
}  // namespace sortie::util
