// A module's standard output.
//
// A script state has a standard output like any program, and a module may write lines to it
// (the debug mission does). An engine that keeps the process's standard output for something
// else (a trace that programs read, say) hands the module a sink of its own; a module that was
// given none writes to the process's standard output, as a script's print does.
#pragma once

#include <iostream>
#include <string_view>

namespace sortie {

// Where a module's standard-output lines go. Implemented by the engine.
class StandardOutput {
 public:
  virtual void WriteLine(std::string_view line) = 0;

 protected:
  ~StandardOutput() = default;
};

// Mixed into a module that writes to its standard output. The engine finds it on the module
// (a cross-cast from MissionModule) and gives it a sink before StartMission.
class StandardOutputWriter {
 public:
  virtual ~StandardOutputWriter() = default;
  void SetStandardOutput(StandardOutput* sink) noexcept { sink_ = sink; }

 protected:
  void WriteStandardOutput(std::string_view line) const {
    if (sink_ != nullptr) {
      sink_->WriteLine(line);
    } else {
      std::cout << line << '\n';
    }
  }

 private:
  StandardOutput* sink_ = nullptr;
};

}  // namespace sortie
