/*
 * Offers --data DIR, loads the export it names and writes out findings. LoadData runs CheckExport
 * first and builds a LoadedData only when the export could be read and has no findings; GameDataOf
 * then fills the game's records from the checked data. WriteFindings serves both the refusal and
 * the notes.
 */
#include "cli/data_option.h"

#include <algorithm>
#include <iostream>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "data/export_review.h"

namespace sortie::cli {

CLI::Option* AddDataOption(CLI::App& command, std::string& dir) {
  // The parse writes into `dir`, so the caller's string has to outlive it.
  return command
      .add_option("--data", dir,
                  "The game's data from an export made by sortie export and edited, checked as "
                  "sortie check DIR checks it; refused with findings [the built-in data]")
      ->type_name("DIR");
}

void WriteFindings(std::ostream& out, std::span<const Finding> findings, std::string_view tag,
                   const Paint* paint) {
  // The widths need a pass of their own before the first line goes out. The message comes last and
  // is not padded, so colour codes in it cannot shift a column.
  std::size_t moduleWidth = 0;
  std::size_t fieldWidth = 0;
  for (const Finding& finding : findings) {
    moduleWidth = std::max(moduleWidth, finding.module.size());
    fieldWidth = std::max(fieldWidth, finding.field.size());
  }
  for (const Finding& finding : findings) {
    std::string line = std::string(tag) + finding.module +
                       std::string(moduleWidth - finding.module.size() + 2, ' ') + finding.field +
                       std::string(fieldWidth - finding.field.size() + 2, ' ') +
                       (paint != nullptr ? paint->Failure(finding.message) : finding.message);
    out << line << "\n";
  }
}

GameData GameDataOf(const DefinitionData& data, std::string source) {
  GameData game(std::move(source));
  for (const ShipRecord& ship : data.ships)
    game.SetShip(ship.shipId, ship.record);
  for (const MissionRecord& mission : data.missions)
    game.SetHeader(mission.module, mission.header);
  return game;
}

std::optional<LoadedData> LoadData(std::string_view command, const std::string& dir, int& status) {
  ExportCheck check = CheckExport(dir);
  if (!check.exported.read) {
    std::cerr << command << ": --data: " << check.exported.error << "\n";
    status = kBadInput;
    return std::nullopt;
  }
  if (!check.findings.empty()) {
    const std::size_t count = check.findings.size();
    std::cerr << command << ": --data: the export in " << dir << " has " << count
              << (count == 1 ? " finding" : " findings") << ", so nothing runs on it (sortie check "
              << dir << " says the same):\n";
    WriteFindings(std::cerr, check.findings);
    status = 1;
    return std::nullopt;
  }
  // Notes are written only for an export that passes, and `status` stays as the caller set it.
  WriteFindings(std::cerr, check.notes, "note: ");
  LoadedData loaded;
  loaded.dir = dir;
  loaded.modules = check.exported.modules;
  // This has to read exported.data before the next line moves it away.
  loaded.game = GameDataOf(check.exported.data, ExportSource(dir));
  loaded.definitions = std::move(check.exported.data);
  return loaded;
}

}  // namespace sortie::cli
