// sortie show MODULE: one definition module's record, as text for people or JSON.
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cli/commands.h"
#include "cli/data_option.h"
#include "data/definition_registry.h"
#include "data/field_json.h"
#include "host/module_tree.h"

namespace sortie::cli {

void AddShowCommand(CLI::App& app, int& status) {
  struct Options {
    std::string module;
    std::string format = "text";
    std::string data;  // --data: an export to show from; empty: the built-in data
  };
  auto options = std::make_shared<Options>();
  CLI::App* show = AddCommand(app, "show");
  show->add_option("MODULE", options->module,
                   "Module path (Ship/R_Ship/SHIP0001) or unique bare name (SHIP0001)")
      ->required();
  show->add_option("--format", options->format, "Output format")
      ->check(CLI::IsMember({"text", "json"}))
      ->capture_default_str();
  AddDataOption(*show, options->data);
  show->callback([options, &status] {
    std::optional<LoadedData> data;
    if (!options->data.empty()) {
      data = LoadData("sortie show", options->data, status);
      if (!data) return;
    }
    const std::vector<DefinitionEntry> modules =
        data ? DefinitionModules(data->definitions) : DefinitionModules();
    std::string error;
    const DefinitionEntry* entry =
        FindModule(std::span<const DefinitionEntry>(modules), options->module, error);
    if (entry == nullptr) {
      const std::string hint = MissionModuleHint(options->module);
      std::cerr << "sortie show: "
                << (hint.empty() ? error + " (sortie list --definitions lists every module)" : hint)
                << "\n";
      status = kBadInput;
      return;
    }
    if (options->format == "json") {
      std::cout << ToJson(entry->value()).dump(2) << "\n";
    } else {
      std::cout << entry->path << " (" << entry->kind << ")"
                << (data ? ", data " + data->game.Source() : std::string()) << "\n"
                << entry->text();
    }
    status = 0;
  });
}

}  // namespace sortie::cli
