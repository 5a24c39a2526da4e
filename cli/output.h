// Where the commands write: standard output and --output files, every write checked, and what
// an interrupted command leaves half made removed.
#pragma once

#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace sortie::cli {

// Exit status when the output could not be written: one line on standard error names the
// target and the system's reason.
inline constexpr int kWriteFailed = 3;

// A buffered stream buffer over a file descriptor that keeps the first error of a write.
class DescriptorBuffer final : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~DescriptorBuffer() override = default;
  int Descriptor() const { return fd_; }
  // The errno of the first write that failed; 0 while none has.
  int Error() const { return error_; }
  // Writes out what is buffered; false on a write error (now or earlier).
  bool Flush();

 protected:
  int_type overflow(int_type ch) override;
  int sync() override { return Flush() ? 0 : -1; }

 private:
  bool WriteAll(const char* data, std::size_t size);

  int fd_;
  int error_ = 0;
  char buffer_[64 * 1024];
};

// Standard output for the whole run of `sortie`. Standard input, output and error that are
// closed are taken up by a descriptor that fails every write, so that no file the command
// opens becomes one of them; std::cout writes through a DescriptorBuffer while this lives.
class StandardOutput {
 public:
  StandardOutput();
  ~StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Writes out the rest and closes standard output. A failed write gives one line on standard
  // error ("sortie play: cannot write to standard output: No space left on device") and
  // kWriteFailed; a closed pipe gives kWriteFailed quietly. Otherwise `status`.
  int Finish(const std::string& command, int status);

 private:
  DescriptorBuffer buffer_{1};
  std::streambuf* previous_ = nullptr;
};

// Removes what a command has half made when SIGINT, SIGTERM or SIGHUP interrupts it, then lets
// the signal end the process as it would have. One at a time (the files and folders of a
// command register with the same one); a signal that was ignored when it was made stays
// ignored.
class InterruptCleanup {
 public:
  InterruptCleanup();
  ~InterruptCleanup();
  InterruptCleanup(const InterruptCleanup&) = delete;
  InterruptCleanup& operator=(const InterruptCleanup&) = delete;

  // Adds what to remove if interrupted from now on: the files, then the directories in this
  // order (each empty by then; every file of every entry goes before any directory). Gives the
  // key that Drop takes.
  int Add(std::vector<std::string> files, std::vector<std::string> directories = {});
  // What was added under `key` is no longer removed.
  void Drop(int key);
  // Only this is removed from now on (nothing, when empty), whatever was added before.
  void Set(std::vector<std::string> files, std::vector<std::string> directories = {});
  void Clear() { Set({}, {}); }

  // Holds the signals back while it lives: the steps in between are not cut short, and a
  // signal that came meanwhile takes effect when it goes.
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    sigset_t previous_;
  };

  struct Paths;

 private:
  struct Entry {
    std::vector<std::string> files;
    std::vector<std::string> directories;
  };
  // Makes the handler's list of every entry's paths.
  void Publish();

  std::map<int, Entry> entries_;
  int nextKey_ = 0;
  std::unique_ptr<Paths> paths_;
  struct sigaction previous_[3];
  bool installed_[3] = {};
};

// The file given with --output, opened before the run and written as it goes. A regular file,
// or a path where nothing is yet, is written whole or not at all: into a temporary file beside
// it that takes its place once complete (through a symbolic link, the file it points to; the
// link stays). Anything else (a FIFO, a device, /dev/stdout, a descriptor's path) is written
// directly, never renamed over and never removed. The temporary file goes on every failure and
// on interruption.
class OutputFile {
 public:
  explicit OutputFile(InterruptCleanup& cleanup) : cleanup_(cleanup) {}
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens `path`. When it cannot be written, says why ("--output 'x' is a folder") and
  // nothing was made.
  std::optional<std::string> Open(const std::string& path);
  std::ostream& Stream() { return *stream_; }
  // Writes out the rest, closes and puts a regular file in place. On failure says why
  // ("cannot write to 'x': No space left on device") and nothing was replaced.
  std::optional<std::string> Commit();
  // What Open did beside the file: the temporary files of stopped runs it removed.
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  void Discard();

  InterruptCleanup& cleanup_;
  std::string path_;       // as given
  std::string target_;     // the regular file that the temporary file replaces
  std::string temporary_;  // empty when written directly
  int cleanupKey_ = -1;
  std::unique_ptr<DescriptorBuffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
  std::vector<std::string> notes_;
};

// Whether two paths given for output name one file (the same file through links, or the same
// place where nothing is yet).
bool SameTarget(const std::string& a, const std::string& b);

// The text of an errno value.
std::string Reason(int error);

}  // namespace sortie::cli
