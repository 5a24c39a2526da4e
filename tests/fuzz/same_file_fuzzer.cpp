// libFuzzer target: the command's check that no output is one of its inputs or another output
// (SameFileProblem, cli/output.h), over folders of files, hard links, symbolic links (relative,
// absolute, chained, dangling, looping), FIFOs and folders, named in many spellings, with
// standard output redirected onto one of them.
//
// The input: entries to make (two bytes each: what, and what it names), then the command's
// files (two bytes each: which name, how it is spelt, and whether it is an output or an input,
// or standard output). Whatever they are: no crash and one line or none. Where every file
// named exists, the check refuses exactly when two of them are one file by device and inode
// (the null device apart); where none exists and none is a link, exactly when two spell one
// place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/output.h"

namespace {

namespace fs = std::filesystem;
using sortie::cli::CommandFile;
using sortie::cli::SameFileProblem;

constexpr const char* kNames[] = {"a", "b", "c", "d", "s/a", "s/e", "s"};
constexpr std::size_t kNameCount = std::size(kNames);

// The folder the entries are made in, made once and removed when the fuzzer ends (kept in a
// buffer that outlives every destructor, for the exit handler).
char scratch[64];

void RemoveScratch() {
  std::error_code ec;
  fs::remove_all(scratch, ec);
}

const std::string& Scratch() {
  static const std::string folder = [] {
    std::snprintf(scratch, sizeof scratch, "/tmp/sortie-same-file.XXXXXX");
    if (::mkdtemp(scratch) == nullptr) std::abort();
    std::atexit(RemoveScratch);
    return std::string(scratch);
  }();
  return folder;
}

void Abort(const char* what, const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", what, line.c_str());
  std::abort();
}

// A name of the scratch folder as a command line might give it.
std::string Spelt(const std::string& name, std::uint8_t how) {
  const std::string& root = Scratch();
  switch (how % 6) {
    case 0:
      return root + "/" + name;
    case 1:
      return root + "/./" + name;
    case 2:
      return root + "//" + name;
    case 3:
      return root + "/s/../" + name;
    case 4:
      return root + "/" + name + (name == "s" ? "/" : "");
    default:
      return "/dev/null";
  }
}

struct Stat {
  bool exists = false;
  bool link = false;
  dev_t dev = 0;
  ino_t ino = 0;
  bool null = false;
};

Stat Look(const std::string& path) {
  Stat s;
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) s.link = true;
  if (::stat(path.c_str(), &status) == 0) {
    s.exists = true;
    s.dev = status.st_dev;
    s.ino = status.st_ino;
    struct stat null {};
    s.null = S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 &&
             null.st_rdev == status.st_rdev;
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& root = Scratch();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec))
    fs::remove_all(entry.path(), ec);
  fs::create_directory(root + "/s", ec);

  // The entries: up to eight, while the first byte's high bit is clear.
  std::size_t at = 0;
  for (int made = 0; made < 8 && at + 2 <= size && (data[at] & 0x80) == 0; ++made, at += 2) {
    const std::string name = root + "/" + kNames[data[at] % kNameCount];
    const std::string other = kNames[data[at + 1] % kNameCount];
    // What fails (a name taken, a hard link to a folder) leaves the folder as it was.
    int status = 0;
    switch ((data[at] >> 3) % 6) {
      case 0: {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
        break;
      }
      case 1:  // relative to the link's own folder
        status = ::symlink(other.c_str(), name.c_str());
        break;
      case 2:
        status = ::symlink((root + "/" + other).c_str(), name.c_str());
        break;
      case 3:
        status = ::link((root + "/" + other).c_str(), name.c_str());
        break;
      case 4:
        status = ::mkfifo(name.c_str(), 0644);
        break;
      default:
        status = ::symlink("nowhere/x", name.c_str());
        break;
    }
    static_cast<void>(status);
  }
  if (at < size && (data[at] & 0x80) != 0) ++at;

  // The command's files: up to five.
  std::vector<CommandFile> outputs;
  std::vector<CommandFile> inputs;
  std::vector<std::string> named;
  std::optional<std::string> standardOutput;
  for (; at + 2 <= size && outputs.size() + inputs.size() < 5; at += 2) {
    const std::string path = Spelt(kNames[data[at] % kNameCount], data[at + 1]);
    switch ((data[at] >> 4) % 4) {
      case 0:
        inputs.push_back({"--resume", path});
        break;
      case 1:
        // Standard output, redirected onto the name (once).
        if (!standardOutput) {
          standardOutput = path;
          outputs.push_back({"--output", ""});
          break;
        }
        [[fallthrough]];
      default:
        outputs.push_back({outputs.empty() ? "--save" : "--output", path});
        break;
    }
    named.push_back(path);
  }
  if (outputs.empty()) return 0;

  int saved = -1;
  if (standardOutput == "/dev/null") return 0;  // no device is made standard output here
  if (standardOutput) {
    const int fd = ::open(standardOutput->c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;  // a folder, a FIFO without a reader, nothing there
    saved = ::dup(1);
    ::dup2(fd, 1);
    ::close(fd);
  }
  const std::optional<std::string> problem = SameFileProblem(outputs, inputs);
  if (saved >= 0) {
    ::dup2(saved, 1);
    ::close(saved);
  }
  if (problem && (problem->empty() || problem->find('\n') != std::string::npos)) {
    Abort("a refusal is not one line", *problem);
  }

  // The oracle, where it is plain.
  std::vector<Stat> looks;
  bool allThere = true;
  bool noneThere = true;
  for (const auto& list : {outputs, inputs}) {
    for (const CommandFile& file : list) {
      const std::string path = file.path.empty() ? *standardOutput : file.path;
      looks.push_back(Look(path));
      allThere = allThere && looks.back().exists;
      noneThere = noneThere && !looks.back().exists && !looks.back().link;
    }
  }
  std::vector<std::string> paths;
  for (const auto& list : {outputs, inputs}) {
    for (const CommandFile& file : list)
      paths.push_back(file.path.empty() ? *standardOutput : file.path);
  }
  // Two inputs are no conflict: only pairs with an output count.
  bool same = false;
  for (std::size_t i = 0; i < looks.size(); ++i) {
    for (std::size_t j = 0; j < i && j < outputs.size(); ++j) {
      if (allThere) {
        same = same || (looks[i].dev == looks[j].dev && looks[i].ino == looks[j].ino &&
                        !(looks[i].null && looks[j].null));
      } else if (noneThere) {
        same = same || fs::weakly_canonical(paths[i], ec) == fs::weakly_canonical(paths[j], ec);
      }
    }
  }
  if ((allThere || noneThere) && same != problem.has_value()) {
    std::string files;
    for (const std::string& path : paths)
      files += " '" + path + "'";
    Abort(same ? "one file named twice was not refused" : "different files were refused",
          files + (problem ? ": " + *problem : std::string()));
  }
  return 0;
}
