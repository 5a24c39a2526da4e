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
// Exit status when files that go together (a save and its trace) could not be left either
// both new or both old: one line on standard error says which stands.
inline constexpr int kWriteHalfDone = 4;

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

// A stream buffer that holds what is written to it until Release, then writes that and all
// that follows to `out`; what is never released goes nowhere. A resumed run writes its trace
// through one, so that a save refused during its replay writes nothing at all.
class HeldOutput final : public std::streambuf {
 public:
  explicit HeldOutput(std::ostream& out) : out_(out) { setp(buffer_, buffer_ + sizeof buffer_); }
  void Release();

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  // Moves what is buffered to what is held, or once released to `out`.
  void Drain();

  std::ostream& out_;
  std::string held_;
  bool released_ = false;
  char buffer_[4096];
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
  // Commit in steps, for files that go together (CommitTogether). Finish writes out the rest,
  // syncs and closes; Place renames the temporary file into place, keeping the file it
  // replaces beside it for PutBack, which puts that back (or removes the new file where there
  // was none); Settle drops what was kept and syncs the folder.
  std::optional<std::string> Finish();
  std::optional<std::string> Place();
  bool PutBack();
  std::optional<std::string> Settle();
  // Written directly (a FIFO, a device, a descriptor) rather than put in place.
  bool Direct() const { return temporary_.empty() && !placed_; }
  // What Open did beside the file: the temporary files of stopped runs it removed.
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  void Discard();

  InterruptCleanup& cleanup_;
  std::string path_;        // as given
  std::string target_;      // the regular file that the temporary file replaces
  std::string temporary_;   // empty when written directly
  std::string kept_;        // the replaced file, kept until Settle
  bool replacing_ = false;  // Place put the file where one was
  bool placed_ = false;     // renamed into place, not yet settled
  int cleanupKey_ = -1;
  std::unique_ptr<DescriptorBuffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
  std::vector<std::string> notes_;
};

// Whether two paths given for output name one file (the same file through links, or the same
// place where nothing is yet).
bool SameTarget(const std::string& a, const std::string& b);

// A file that a command reads or writes: a path as given, or standard output (an empty path).
struct CommandFile {
  std::string option;  // how the command line names it: "--save", "--output", "--resume"
  std::string path;    // empty: standard output
};
// The line that refuses the first two of these that are one file, or nothing when they are
// all different: every output against every input and against each other. One file is the
// same file (device and inode) through links, a relative name, /dev/stdout or /dev/fd/N, or
// standard output redirected onto it, or one place in one folder where nothing is yet. The
// null device takes any number of outputs.
std::optional<std::string> SameFileProblem(const std::vector<CommandFile>& outputs,
                                           const std::vector<CommandFile>& inputs);

// Puts `save` and `trace` in place together, so that a failure leaves both new or both old:
// both are written out and synced, then renamed one after the other with the signals held
// back, and when the second rename fails the first is undone. Gives 0, kWriteFailed (nothing
// was replaced) or kWriteHalfDone, with its lines on standard error behind `command`.
int CommitTogether(OutputFile& save, OutputFile& trace, const std::string& command);

// The text of an errno value.
std::string Reason(int error);

}  // namespace sortie::cli
