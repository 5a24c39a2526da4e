// --data DIR, as every command that plays, shows or lists takes it: the game's data read from
// an export (made by sortie export, then edited) in place of the tree's, through every check
// of `sortie check DIR`. Data with findings is refused: nothing runs on data the game would
// reject.
#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/check.h"
#include "sim/game_data.h"

namespace sortie::cli {

class Paint;

// The option on `command`, with its one help line.
CLI::Option* AddDataOption(CLI::App& command, std::string& dir);

// An export read and checked, for one command's run.
struct LoadedData {
  std::string dir;
  DefinitionData definitions;  // the export's records, as `show` and `list` read them
  GameData game;               // what runs play on
  std::size_t modules = 0;
};

// Reads and checks the export in `dir` for `command` ("sortie play"). On a problem it prints
// it to standard error and gives the exit status in `status`: kBadInput for an export that
// cannot be read, 1 for findings (each on a line of its own, as sortie check writes them). The
// notes of records that nothing in the data can name go to standard error as well, one line
// each, and do not stop the run.
std::optional<LoadedData> LoadData(std::string_view command, const std::string& dir, int& status);

// The findings as `sortie check` writes them: module and field in aligned columns, then what
// is wrong (in the colour of failures where `paint` is given and on). `tag` goes in front of
// every line ("note: ").
void WriteFindings(std::ostream& out, std::span<const Finding> findings, std::string_view tag = {},
                   const Paint* paint = nullptr);

// The game's records of checked export data, with `source` naming the data.
GameData GameDataOf(const DefinitionData& data, std::string source);

}  // namespace sortie::cli
