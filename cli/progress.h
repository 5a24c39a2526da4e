// Progress of a long command on standard error, for a person watching a terminal: what is done
// of how much, the rate and the time left, on one line that is rewritten in place and cleared
// at the end. Shown only when standard error is a terminal, the command was not told to be
// quiet, and the work has run for a second; otherwise nothing is written. The figures are for
// the person only: nothing the command computes depends on the clock.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace sortie::cli {

class Progress {
 public:
  // `command`: "sortie sweep"; `quiet`: --quiet was given.
  Progress(std::string command, bool quiet);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // `done` of `total` `what` ("runs", "end-every-tick runs"); a new `what` starts the rate
  // anew. Safe from any thread; an update that comes while another is written is skipped.
  void Update(std::string_view what, std::size_t done, std::size_t total);
  // Clears the line, before the command writes its output; the destructor does it too.
  void Finish();

 private:
  using Clock = std::chrono::steady_clock;
  const std::string command_;
  const bool shown_;
  std::mutex mutex_;
  std::string what_;
  Clock::time_point begun_ = Clock::now();  // of the work as a whole
  Clock::time_point stageBegun_ = begun_;   // of the current `what`
  Clock::time_point lastWritten_{};
  bool written_ = false;  // a line is on the terminal
};

}  // namespace sortie::cli
