// Runs a command and interrupts it at a chosen moment, for the tests of what an interrupted
// command leaves behind:
//
//   interrupt_when created DIR PREFIX SIGNAL -- COMMAND...   once an entry named PREFIX... appears
//   in DIR interrupt_when after MILLISECONDS SIGNAL -- COMMAND...    after that long
//
// When the entry appears the command is stopped at once (SIGSTOP), so that the signal reaches
// it in the middle of its work, whichever step it is in; then it gets SIGNAL and is continued.
// Prints one line: "signal N" or "exit N" for how the command ended, and with `created`
// "caught" when the entry was still there while the command was stopped (the command was
// interrupted mid-write) or "missed" when the command had already finished with it.
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: interrupt_when created DIR PREFIX SIGNAL -- COMMAND...\n"
               "       interrupt_when after MILLISECONDS SIGNAL -- COMMAND...\n");
  return 100;
}

int SignalNumber(const char* name) {
  const std::string text = name;
  if (text == "INT") return SIGINT;
  if (text == "TERM") return SIGTERM;
  if (text == "HUP") return SIGHUP;
  if (text == "KILL") return SIGKILL;
  return 0;
}

pid_t Start(char** command) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The command gets the signals' default dispositions, whatever the test runner set.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
      std::signal(signal, SIG_DFL);
    ::execvp(command[0], command);
    std::perror(command[0]);
    std::_Exit(127);
  }
  return child;
}

void Report(pid_t child, const char* caught) {
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) {
    std::printf("signal %d%s%s\n", WTERMSIG(status), caught[0] ? " " : "", caught);
  } else {
    std::printf("exit %d%s%s\n", WEXITSTATUS(status), caught[0] ? " " : "", caught);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  const int fixed = mode == "created" ? 5 : mode == "after" ? 4 : 0;
  if (fixed == 0 || argc <= fixed + 1 || std::strcmp(argv[fixed], "--") != 0) return Usage();
  const int signal = SignalNumber(argv[fixed - 1]);
  if (signal == 0) return Usage();
  char** command = argv + fixed + 1;

  if (mode == "after") {
    const pid_t child = Start(command);
    ::usleep(static_cast<useconds_t>(std::atoi(argv[2])) * 1000);
    ::kill(child, signal);
    Report(child, "");
    return 0;
  }

  const std::string dir = argv[2];
  const std::string prefix = argv[3];
  const int watch = ::inotify_init1(IN_CLOEXEC);
  if (watch < 0 || ::inotify_add_watch(watch, dir.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
    std::perror("inotify");
    return 101;
  }
  const pid_t child = Start(command);
  alignas(inotify_event) char events[4096];
  std::string seen;
  while (seen.empty()) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 20000) <= 0) {
      ::kill(child, SIGKILL);
      Report(child, "timeout");
      return 0;
    }
    const ssize_t length = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (event->len > 0 && std::string(event->name).starts_with(prefix)) {
        ::kill(child, SIGSTOP);
        seen = event->name;
        break;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  int status = 0;
  ::waitpid(child, &status, WUNTRACED);
  struct stat entry {};
  const bool there = ::lstat((dir + "/" + seen).c_str(), &entry) == 0;
  if (WIFSTOPPED(status)) {
    ::kill(child, signal);
    ::kill(child, SIGCONT);
    Report(child, there ? "caught" : "missed");
  } else if (WIFSIGNALED(status)) {
    std::printf("signal %d missed\n", WTERMSIG(status));
  } else {
    std::printf("exit %d missed\n", WEXITSTATUS(status));
  }
  return 0;
}
