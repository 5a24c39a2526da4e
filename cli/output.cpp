#include "cli/output.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
// The process's own descriptor `fd` as Node.js sees it: its device, inode, device number and
// kind (1 a file, 2 a character device, 3 a FIFO, 0 another) into out[0..3]; 0 when it has none.
EM_JS(int, sortie_node_fstat, (int fd, double* out), {
  try {
    const s = require('fs').fstatSync(fd);
    const at = out >> 3;
    HEAPF64[at] = s.dev;
    HEAPF64[at + 1] = s.ino;
    HEAPF64[at + 2] = s.rdev;
    HEAPF64[at + 3] = s.isFile() ? 1 : s.isCharacterDevice() ? 2 : s.isFIFO() ? 3 : 0;
    return 1;
  } catch (e) {
    return 0;
  }
});
#endif
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "host/save_encoding.h"
#include "util/process.h"
#include "util/quoting.h"
#include "util/write_all.h"

namespace sortie::cli {

std::string Reason(int error) {
  return std::strerror(error);
}

// ---------------------------------------------------------------------------------------------
// Checked writes.

bool DescriptorBuffer::WriteAll(const char* data, std::size_t size) {
  if (error_ == 0) error_ = util::WriteAll(fd_, data, size);
  return error_ == 0;
}

bool DescriptorBuffer::Flush() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  if (size > 0) WriteAll(pbase(), size);
  setp(buffer_, buffer_ + sizeof buffer_);
  return error_ == 0;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type ch) {
  if (!Flush()) return traits_type::eof();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

// ---------------------------------------------------------------------------------------------
// Held output.

void HeldOutput::Drain() {
  const auto size = static_cast<std::size_t>(pptr() - pbase());
  if (released_) {
    out_.write(pbase(), static_cast<std::streamsize>(size));
  } else {
    held_.append(pbase(), size);
  }
  setp(buffer_, buffer_ + sizeof buffer_);
}

void HeldOutput::Release() {
  if (released_) return;
  Drain();
  released_ = true;
  out_.write(held_.data(), static_cast<std::streamsize>(held_.size()));
  std::string().swap(held_);
}

HeldOutput::int_type HeldOutput::overflow(int_type ch) {
  Drain();
  if (released_ && !out_) return traits_type::eof();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

int HeldOutput::sync() {
  Drain();
  if (released_) out_.flush();
  return released_ && !out_ ? -1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Standard output.

StandardOutput::StandardOutput() {
  // A closed descriptor would be the next one that open() hands out: the output file would
  // take the place of standard output, or error lines would go into it. A descriptor open for
  // reading only fails every write with "Bad file descriptor", as the closed one would.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
  std::cout.flush();
  previous_ = std::cout.rdbuf(&buffer_);
}

StandardOutput::~StandardOutput() {
  std::cout.rdbuf(previous_);
}

int StandardOutput::Finish(const std::string& command, int status) {
  std::cout.flush();
  buffer_.Flush();
  int error = buffer_.Error();
  if (error == 0 && ::close(1) != 0 && errno != EBADF && errno != EINTR) error = errno;
  if (error == 0) return status;
  // A reader that has gone (`| head`) wants no more; that needs no message.
  if (error != EPIPE) {
    std::cerr << "sortie" << (command.empty() ? "" : " " + command)
              << ": cannot write to standard output: " << Reason(error) << '\n';
  }
  return kWriteFailed;
}

// ---------------------------------------------------------------------------------------------
// Interruptions.
//
// The one piece of mutable global state of the command: the signal handler can only find what
// to remove through a global. It points to the list of the one InterruptCleanup that exists,
// is changed only while the signals are held back, and is read only by the handler.

struct InterruptCleanup::Paths {
  std::vector<std::string> files;
  std::vector<std::string> directories;
  std::vector<const char*> fileNames;       // null-terminated, for the handler
  std::vector<const char*> directoryNames;  // null-terminated, for the handler
};

namespace {

namespace enc = save_encoding;

constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};

const InterruptCleanup::Paths* volatile activePaths = nullptr;

sigset_t InterruptSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals)
    sigaddset(&set, signal);
  return set;
}

// Only async-signal-safe calls: unlink, rmdir, sigaction, raise. The signal is blocked while
// the handler runs, so the raise takes effect, with the default action, once it returns.
extern "C" void RemoveAndEnd(int signal) {
  const int saved = errno;
  if (const InterruptCleanup::Paths* paths = activePaths) {
    for (const char* const* name = paths->fileNames.data(); *name != nullptr; ++name)
      ::unlink(*name);
    for (const char* const* name = paths->directoryNames.data(); *name != nullptr; ++name)
      ::rmdir(*name);
  }
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  ::raise(signal);
  errno = saved;
}

}  // namespace

InterruptCleanup::InterruptCleanup() : paths_(std::make_unique<Paths>()) {
  paths_->fileNames.push_back(nullptr);
  paths_->directoryNames.push_back(nullptr);
  activePaths = paths_.get();
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  action.sa_mask = InterruptSignals();
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) {
    ::sigaction(kSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) continue;  // left ignored, as the caller wants
    installed_[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

InterruptCleanup::~InterruptCleanup() {
  const Hold hold;
  for (int i = 0; i < 3; ++i) {
    if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
  }
  activePaths = nullptr;
}

int InterruptCleanup::Add(std::vector<std::string> files, std::vector<std::string> directories) {
  const int key = nextKey_++;
  entries_[key] = {std::move(files), std::move(directories)};
  Publish();
  return key;
}

void InterruptCleanup::Drop(int key) {
  if (entries_.erase(key) > 0) Publish();
}

void InterruptCleanup::Set(std::vector<std::string> files, std::vector<std::string> directories) {
  entries_.clear();
  if (!files.empty() || !directories.empty()) {
    entries_[nextKey_++] = {std::move(files), std::move(directories)};
  }
  Publish();
}

void InterruptCleanup::Publish() {
  auto paths = std::make_unique<Paths>();
  for (const auto& [key, entry] : entries_) {
    paths->files.insert(paths->files.end(), entry.files.begin(), entry.files.end());
    paths->directories.insert(paths->directories.end(), entry.directories.begin(),
                              entry.directories.end());
  }
  for (const std::string& file : paths->files)
    paths->fileNames.push_back(file.c_str());
  paths->fileNames.push_back(nullptr);
  for (const std::string& directory : paths->directories)
    paths->directoryNames.push_back(directory.c_str());
  paths->directoryNames.push_back(nullptr);
  const Hold hold;
  activePaths = paths.get();
  std::swap(paths_, paths);
}

InterruptCleanup::Hold::Hold() {
  const sigset_t set = InterruptSignals();
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

InterruptCleanup::Hold::~Hold() {
  ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

// ---------------------------------------------------------------------------------------------
// --output.

namespace {

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string Name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a path given to --output is, once its symbolic links are followed.
struct Resolved {
  enum class Kind {
    kNew,         // nothing there yet: `path` is where the file goes
    kRegular,     // a regular file at `path`
    kFolder,      // a directory
    kDirect,      // a FIFO, a device, a socket, another process's descriptor: opened as given
    kDescriptor,  // one of this process's descriptors (/dev/stdout, /dev/fd/N): `fd`
    kError,       // `error` says why
  };
  Kind kind = Kind::kError;
  std::string path;
  int fd = -1;
  int error = 0;
};

// The longest name a folder of ours takes; the usual limit where the system does not say.
std::size_t NameMax(const std::string& folder) {
  const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return most > 0 ? static_cast<std::size_t>(most) : std::size_t{255};
}

// The part of a temporary file's name that stands for `name`: the name itself, or where the
// name is so long that ".NAME.tmp-PID-N" would pass the folder's limit, its first bytes and a
// hash of the whole name.
std::string TemporaryStem(const std::string& name, std::size_t nameMax) {
  // "." + stem + ".tmp-" + up to 10 digits of a process number + "-NN".
  constexpr std::size_t kAround = 1 + 5 + 10 + 3;
  if (name.size() + kAround <= nameMax) return name;
  std::uint64_t hash = enc::kFnv1aStart;
  for (const char c : name)
    hash = enc::Fnv1aStep(hash, static_cast<std::uint8_t>(c));
  char tag[18];
  std::snprintf(tag, sizeof tag, "~%016llx", static_cast<unsigned long long>(hash));
  const std::size_t keep = nameMax > kAround + 17 + 1 ? nameMax - kAround - 17 : 1;
  return name.substr(0, std::min(keep, name.size())) + tag;
}

// The process that made temporary file `entry` for stem `stem`, or -1 when it is none.
long TemporaryProcess(const std::string& entry, const std::string& stem) {
  const std::string prefix = "." + stem + ".tmp-";
  if (!entry.starts_with(prefix)) return -1;
  std::string digits = entry.substr(prefix.size());
  // The file that a run keeps while it puts a save and its trace in place together.
  if (digits.ends_with("-old")) digits.resize(digits.size() - 4);
  if (const std::size_t dash = digits.find('-'); dash != std::string::npos) {
    const std::string n = digits.substr(dash + 1);
    if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos) {
      return -1;
    }
    digits.resize(dash);
  }
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  return std::stol(digits);
}

// When process `pid` started, in seconds since the epoch; -1 where the system does not say.
double ProcessStart(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::ifstream system("/proc/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');  // the command's name may hold anything
  if (!stat || close == std::string::npos) return -1;
  // The fields after the name begin with the third, the state; the 22nd is the start time in
  // clock ticks since the boot.
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int n = 3; n <= 22 && fields >> field; ++n) {
  }
  double boot = -1;
  while (std::getline(system, line)) {
    if (line.starts_with("btime ")) boot = std::strtod(line.c_str() + 6, nullptr);
  }
  const long ticks = ::sysconf(_SC_CLK_TCK);
  if (!fields || boot < 0 || ticks <= 0) return -1;
  return boot + std::strtod(field.c_str(), nullptr) / static_cast<double>(ticks);
}

// Whether the temporary file `path`, named after process `pid`, is one that a run still
// writes. A run holds a lock on its temporary file while it writes it; one that holds none is
// still taken for a writer's while its process runs and began before the file was last
// written (a run of a build that took no lock). A process of that number begun since is
// another that took the number over.
bool StillWritten(int fd, long pid, const struct stat& status) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK || errno == EINTR;
  if (!util::Running(pid)) return false;
  const double start = ProcessStart(pid);
  return start < 0 || start <= static_cast<double>(status.st_mtime) + 1;
}

// Removes the temporary files for `stem` in `folder` of runs that were stopped (killed before
// they could remove their own); notes each.
void RemoveStale(const std::string& folder, const std::string& stem,
                 std::vector<std::string>& notes) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::pair<std::string, long>> candidates;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const long pid = TemporaryProcess(name, stem);
    if (pid > 0 && pid != ::getpid()) candidates.emplace_back(name, pid);
  }
  ::closedir(dir);
  for (const auto& [name, pid] : candidates) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || StillWritten(fd, pid, status)) {
      ::close(fd);
      continue;
    }
    // Removed while its lock is held: a run that takes up the name meanwhile cannot lock it.
    if (::unlink(path.c_str()) == 0) {
      notes.push_back("removed '" + path + "', left by a run that was stopped (process " +
                      std::to_string(pid) + ")");
    } else {
      notes.push_back("could not remove '" + path + "', left by a run that was stopped (process " +
                      std::to_string(pid) + "): " + Reason(errno));
    }
    ::close(fd);
  }
}

// Syncs a folder, so that a file renamed into it is there after a power cut too.
int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  ::close(fd);
  return error;
}

Resolved Failure(int error) {
  Resolved resolved;
  resolved.error = error;
  return resolved;
}

Resolved Resolve(const std::string& given) {
  using Kind = Resolved::Kind;
  std::string path = given;
  const std::string ownDescriptors = "/proc/" + std::to_string(::getpid()) + "/fd";
  for (int hop = 0; hop < 40; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return {Kind::kNew, path};
      return Failure(errno);
    }
    if (!S_ISLNK(status.st_mode)) {
      if (S_ISREG(status.st_mode)) return {Kind::kRegular, path};
      if (S_ISDIR(status.st_mode)) return {Kind::kFolder, path};
      return {Kind::kDirect, path};
    }
    // The links of /proc name open files rather than paths: they are opened, not followed.
    const std::string folder = Folder(path);
    if (char* real = ::realpath(folder.c_str(), nullptr)) {
      const std::string where = real;
      std::free(real);
      const std::string name = Name(path);
      if (where == ownDescriptors && !name.empty() &&
          name.find_first_not_of("0123456789") == std::string::npos && name.size() < 9) {
        return {Kind::kDescriptor, path, std::stoi(name)};
      }
      if (where.starts_with("/proc/")) return {Kind::kDirect, path};
    }
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length < 0) return Failure(errno);
    if (static_cast<std::size_t>(length) >= sizeof target) return Failure(ENAMETOOLONG);
    const std::string link(target, static_cast<std::size_t>(length));
    path = link.starts_with('/') ? link : folder + "/" + link;
  }
  return Failure(ELOOP);
}

}  // namespace

bool SameTarget(const std::string& a, const std::string& b) {
  using Kind = Resolved::Kind;
  const Resolved first = Resolve(a);
  const Resolved second = Resolve(b);
  if (first.kind == Kind::kError || second.kind == Kind::kError) return false;
  struct stat one {};
  struct stat two {};
  const bool firstThere = first.kind != Kind::kNew && ::stat(first.path.c_str(), &one) == 0;
  const bool secondThere = second.kind != Kind::kNew && ::stat(second.path.c_str(), &two) == 0;
  if (firstThere || secondThere) {
    return firstThere && secondThere && one.st_dev == two.st_dev && one.st_ino == two.st_ino;
  }
  // Two names of a file not made yet: the same name in the same folder.
  if (Name(first.path) != Name(second.path)) return false;
  struct stat folderOne {};
  struct stat folderTwo {};
  return ::stat(Folder(first.path).c_str(), &folderOne) == 0 &&
         ::stat(Folder(second.path).c_str(), &folderTwo) == 0 &&
         folderOne.st_dev == folderTwo.st_dev && folderOne.st_ino == folderTwo.st_ino;
}

namespace {

// What a file that a command names is, to tell whether two names are one file.
struct Identity {
  bool known = false;   // false: it cannot be looked at, and is taken for a file of its own
  bool exists = false;  // false: nothing is there yet; `folder` and `name` say where it goes
  bool null = false;    // the null device
  dev_t dev = 0;
  ino_t ino = 0;
  std::string name;
};

Identity IdentityOf(const struct stat& status) {
  Identity identity;
  identity.known = true;
  identity.exists = true;
  identity.dev = status.st_dev;
  identity.ino = status.st_ino;
  struct stat null {};
  identity.null = S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 &&
                  S_ISCHR(null.st_mode) && null.st_rdev == status.st_rdev;
  return identity;
}

// The status of one of this process's descriptors. Under Node.js (a WebAssembly build) the
// standard streams are the runtime's own devices, whatever the shell connected them to, so the
// process's real descriptor says which file they are.
int StatDescriptor(int fd, struct stat* status) {
#if defined(__EMSCRIPTEN__)
  if (fd >= 0 && fd <= 2) {
    double found[4] = {};  // device, inode, device number, kind
    if (!sortie_node_fstat(fd, found)) return -1;
    const int kind = static_cast<int>(found[3]);
    *status = {};
    status->st_dev = static_cast<dev_t>(found[0]);
    status->st_ino = static_cast<ino_t>(found[1]);
    status->st_rdev = static_cast<dev_t>(found[2]);
    status->st_mode = kind == 1 ? S_IFREG : kind == 2 ? S_IFCHR : kind == 3 ? S_IFIFO : S_IFSOCK;
    return 0;
  }
#endif
  return ::fstat(fd, status);
}

// An empty path: standard output.
Identity IdentityOf(const std::string& path) {
  using Kind = Resolved::Kind;
  struct stat status {};
  if (path.empty()) return StatDescriptor(1, &status) == 0 ? IdentityOf(status) : Identity{};
  const Resolved resolved = Resolve(path);
  switch (resolved.kind) {
    case Kind::kError:
      return {};
    case Kind::kDescriptor:
      return StatDescriptor(resolved.fd, &status) == 0 ? IdentityOf(status) : Identity{};
    case Kind::kNew: {
      // Where the file goes: the folder's identity, and the name in it.
      if (::stat(Folder(resolved.path).c_str(), &status) != 0) return {};
      Identity identity = IdentityOf(status);
      identity.exists = false;
      identity.null = false;
      identity.name = Name(resolved.path);
      return identity;
    }
    default:
      return ::stat(resolved.path.c_str(), &status) == 0 ? IdentityOf(status) : Identity{};
  }
}

bool SameFile(const Identity& a, const Identity& b) {
  return a.known && b.known && a.exists == b.exists && a.dev == b.dev && a.ino == b.ino &&
         a.name == b.name && !(a.null && b.null);
}

std::string Named(const CommandFile& file) {
  return file.path.empty() ? std::string("standard output")
                           : file.option + " " + util::QuotedPath(file.path);
}

}  // namespace

std::optional<std::string> SameFileProblem(const std::vector<CommandFile>& outputs,
                                           const std::vector<CommandFile>& inputs) {
  std::vector<Identity> out;
  for (const CommandFile& file : outputs)
    out.push_back(IdentityOf(file.path));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (const CommandFile& input : inputs) {
      if (SameFile(out[i], IdentityOf(input.path))) {
        return Named(outputs[i]) + " and " + Named(input) +
               " name one file: writing it would destroy what " + input.option + " reads";
      }
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (SameFile(out[i], out[j])) {
        return Named(outputs[j]) + " and " + Named(outputs[i]) +
               " name one file: one would take the other's place";
      }
    }
  }
  return std::nullopt;
}

OutputFile::~OutputFile() {
  Discard();
}

void OutputFile::Discard() {
  if (buffer_ != nullptr) {
    ::close(buffer_->Descriptor());
    buffer_.reset();
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    cleanup_.Drop(cleanupKey_);
  }
}

std::optional<std::string> OutputFile::Open(const std::string& path) {
  using Kind = Resolved::Kind;
  path_ = path;
  const std::string named = "--output " + util::QuotedPath(path);
  const auto cannot = [&](int error) { return named + " cannot be written: " + Reason(error); };
  const Resolved resolved = Resolve(path);
  int fd = -1;
  switch (resolved.kind) {
    case Kind::kError:
      if (resolved.error == ENOTDIR) {
        return named + ": the folder " + util::QuotedPath(Folder(path)) + " does not exist";
      }
      return cannot(resolved.error);
    case Kind::kFolder:
      return named + " is a folder";
    case Kind::kDescriptor: {
      const int flags = ::fcntl(resolved.fd, F_GETFL);
      if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) return cannot(EBADF);
      fd = ::fcntl(resolved.fd, F_DUPFD_CLOEXEC, 3);
      if (fd < 0) return cannot(errno);
      break;
    }
    case Kind::kDirect: {
      struct stat status {};
      const bool regular = ::stat(resolved.path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
      fd = ::open(resolved.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (regular ? O_TRUNC : 0));
      if (fd < 0) return cannot(errno);
      break;
    }
    case Kind::kNew:
    case Kind::kRegular: {
      const std::string folder = Folder(resolved.path);
      struct stat status {};
      if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return named + ": the folder " + util::QuotedPath(folder) + " does not exist";
      }
      struct stat existing {};
      if (resolved.kind == Kind::kRegular) {
        if (::access(resolved.path.c_str(), W_OK) != 0) return cannot(errno);
        if (::stat(resolved.path.c_str(), &existing) != 0) return cannot(errno);
      }
      // Beside the file, so that the rename stays on one file system; registered for removal
      // before an interruption can come in between.
      const std::string shortName = TemporaryStem(Name(resolved.path), NameMax(folder));
      RemoveStale(folder, shortName, notes_);
      const InterruptCleanup::Hold hold;
      const std::string stem = folder + "/." + shortName + ".tmp-" + std::to_string(::getpid());
      for (int n = 0; n < 100 && fd < 0; ++n) {
        const std::string candidate = n == 0 ? stem : stem + "-" + std::to_string(n);
        fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
          // Locked while written: the next run knows it for a live run's and leaves it.
          // Another run that looked at it between the open and the lock may have removed it;
          // then the next name is taken.
          struct stat opened {};
          struct stat there {};
          const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
          const bool ours = ::fstat(fd, &opened) == 0 && ::lstat(candidate.c_str(), &there) == 0 &&
                            opened.st_ino == there.st_ino && opened.st_dev == there.st_dev;
          if (!locked || !ours) {
            if (ours) ::unlink(candidate.c_str());
            ::close(fd);
            fd = -1;
            continue;
          }
          temporary_ = candidate;
        } else if (errno != EEXIST) {
          return cannot(errno);
        }
      }
      if (fd < 0) return cannot(EEXIST);
      cleanupKey_ = cleanup_.Add({temporary_});
      // The file that takes the place of an existing one keeps its permissions and owner.
      if (resolved.kind == Kind::kRegular) {
        ::fchmod(fd, existing.st_mode & 07777);
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
          [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
        }
      }
      target_ = resolved.path;
      break;
    }
  }
  buffer_ = std::make_unique<DescriptorBuffer>(fd);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
  return std::nullopt;
}

std::optional<std::string> OutputFile::Finish() {
  const auto failed = [&](int error) {
    Discard();
    return "cannot write to " + util::QuotedPath(path_) + ": " + Reason(error);
  };
  if (buffer_ == nullptr) return std::nullopt;
  stream_->flush();
  if (!buffer_->Flush()) return failed(buffer_->Error());
  const int fd = buffer_->Descriptor();
  if (!temporary_.empty() && ::fsync(fd) != 0 && errno != EINVAL) return failed(errno);
  buffer_.reset();
  if (::close(fd) != 0 && errno != EINTR) return failed(errno);
  return std::nullopt;
}

std::optional<std::string> OutputFile::Place() {
  if (temporary_.empty()) return std::nullopt;
  const InterruptCleanup::Hold hold;
  // The file replaced stays, under a second name beside it, until Settle: PutBack needs it.
  // (Where the file system makes no second names, it cannot be put back.)
  struct stat existing {};
  replacing_ = ::lstat(target_.c_str(), &existing) == 0;
  kept_ = temporary_ + "-old";
  if (replacing_ && ::link(target_.c_str(), kept_.c_str()) == 0) {
    cleanup_.Drop(cleanupKey_);
    cleanupKey_ = cleanup_.Add({temporary_, kept_});
  } else {
    kept_.clear();
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    if (!kept_.empty()) ::unlink(kept_.c_str());
    kept_.clear();
    Discard();
    return "cannot write to " + util::QuotedPath(path_) + ": " + Reason(error);
  }
  temporary_.clear();
  placed_ = true;
  return std::nullopt;
}

bool OutputFile::PutBack() {
  if (!placed_) return true;
  const InterruptCleanup::Hold hold;
  // The file that was there back in its place, or where there was none, the new one gone.
  const bool back = !kept_.empty() ? ::rename(kept_.c_str(), target_.c_str()) == 0
                    : !replacing_  ? ::unlink(target_.c_str()) == 0
                                   : false;
  if (back) {
    kept_.clear();
    placed_ = false;
    cleanup_.Drop(cleanupKey_);
  }
  return back;
}

std::optional<std::string> OutputFile::Settle() {
  if (!placed_) return std::nullopt;
  if (!kept_.empty()) ::unlink(kept_.c_str());
  kept_.clear();
  placed_ = false;
  cleanup_.Drop(cleanupKey_);
  // The rename is in the folder's own data: written out as well, the file survives a power cut.
  if (const int error = SyncFolder(Folder(target_)); error != 0) {
    return "cannot write to " + util::QuotedPath(path_) + ": " + Reason(error);
  }
  return std::nullopt;
}

std::optional<std::string> OutputFile::Commit() {
  if (auto problem = Finish()) return problem;
  if (temporary_.empty()) return std::nullopt;
  {
    const InterruptCleanup::Hold hold;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      const int error = errno;
      Discard();
      return "cannot write to " + util::QuotedPath(path_) + ": " + Reason(error);
    }
    temporary_.clear();
    cleanup_.Drop(cleanupKey_);
  }
  if (const int error = SyncFolder(Folder(target_)); error != 0) {
    return "cannot write to " + util::QuotedPath(path_) + ": " + Reason(error);
  }
  return std::nullopt;
}

int CommitTogether(OutputFile& save, OutputFile& trace, const std::string& command) {
  const auto say = [&](const std::string& line) {
    std::cerr << "sortie" << (command.empty() ? "" : " " + command) << ": " << line << '\n';
  };
  // Both written out and synced before either takes its place.
  for (OutputFile* file : {&trace, &save}) {
    if (auto problem = file->Finish()) {
      say(*problem + "; neither file was replaced");
      return kWriteFailed;
    }
  }
  // The trace first: should the second step fail, the save that stands is the old one, which
  // still resumes, and the old trace is put back beside it.
  const InterruptCleanup::Hold hold;  // the two renames are not cut apart by a signal
  if (auto problem = trace.Place()) {
    say(*problem + "; neither file was replaced");
    return kWriteFailed;
  }
  if (auto problem = save.Place()) {
    if (trace.PutBack()) {
      say(*problem + "; neither file was replaced");
      return kWriteFailed;
    }
    say(*problem + "; the trace was replaced and could not be put back, the save was not");
    return kWriteHalfDone;
  }
  int status = 0;
  for (OutputFile* file : {&trace, &save}) {
    if (auto problem = file->Settle()) {
      say(*problem + "; both files were replaced, but may not outlast a power cut");
      status = kWriteHalfDone;
    }
  }
  return status;
}

}  // namespace sortie::cli
