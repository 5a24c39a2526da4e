/*
 * Draws a status line on standard error from the counts passed to Update and erases it in Finish.
 * One mutex guards the stage name, the timestamps and written_: Update gives up if it is taken,
 * while Finish waits for it. An Update after Finish can draw the line again, so Finish belongs
 * after the last one.
 */
#include "cli/progress.h"

#include "cli/command_options.h"

#include <unistd.h>

#include <cstdio>

namespace sortie::cli {

namespace {

// "1:05", "12:00:03".
std::string Duration(double seconds) {
  // Rounds before splitting into fields, so 59.6 becomes 60 and prints "1:00", not "0:60".
  const long total = static_cast<long>(seconds + 0.5);
  char text[32];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  }
  return text;
}

constexpr std::chrono::milliseconds kFirstAfter{1000};
constexpr std::chrono::milliseconds kEvery{200};

}  // namespace

Progress::Progress(std::string command, bool quiet)
    : command_(std::move(command)), shown_(!quiet && IsTerminal(STDERR_FILENO)) {}

Progress::~Progress() {
  Finish();
}

void Progress::Finish() {
  const std::lock_guard lock(mutex_);
  if (!written_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  written_ = false;
}

void Progress::Update(std::string_view what, std::size_t done, std::size_t total) {
  if (!shown_) return;
  const std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;
  const Clock::time_point now = Clock::now();
  // Runs before the display limits below, so a stage's rate counts from its first update even if
  // that one isn't drawn.
  if (what != what_) {
    what_ = std::string(what);
    stageBegun_ = now;
  }
  // The last update of a stage skips the 200 ms gap but not the first second.
  if (now - begun_ < kFirstAfter || (now - lastWritten_ < kEvery && done < total)) return;
  lastWritten_ = now;
  const double elapsed = std::chrono::duration<double>(now - stageBegun_).count();
  std::string line =
      "\r" + command_ + ": " + what_ + " " + std::to_string(done) + "/" + std::to_string(total);
  // Both conditions keep the rate above zero for the division below: 300 of 1200 after 2 s gives
  // ", 150/s, 0:06 left".
  if (elapsed > 0.5 && done > 0) {
    const double rate = static_cast<double>(done) / elapsed;
    char figures[64];
    std::snprintf(figures, sizeof figures, rate >= 100 ? ", %.0f/s" : ", %.1f/s", rate);
    line += figures;
    if (done < total) {
      line += ", " + Duration(static_cast<double>(total - done) / rate) + " left";
    }
  }
  // Erases what a longer previous line left behind.
  line += "\033[K";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  written_ = true;
}

}  // namespace sortie::cli
