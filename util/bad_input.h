#pragma once

#include <iostream>
#include <stdexcept>
#include <string_view>

// A command's bad input: thrown where an option's value is found wrong, caught once at the
// command's top level, which names the command and gives the exit status for bad input.

namespace sortie::util {

struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs `body` (which returns the command's exit status); a BadInput it throws becomes the line
// "sortie COMMAND: what" on standard error and the exit status `badInputStatus`.
template <class Body>
int RunGuarded(std::string_view command, int badInputStatus, Body&& body) {
  try {
    return body();
  } catch (const BadInput& bad) {
    std::cerr << "sortie " << command << ": " << bad.what() << '\n';
    return badInputStatus;
  }
}

}  // namespace sortie::util
