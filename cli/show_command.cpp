// sortie show MODULE: one definition module's record, as text for people or JSON.
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/suggest.h"
#include "cli/data_option.h"
#include "data/definition_registry.h"
#include "data/field_json.h"
#include "host/module_tree.h"

namespace sortie::cli {

// Registers the subcommand and its options; the work happens in the callback, once parsing has
// filled Options. The callback writes its result through `status`, which must therefore outlive
// the parse.
void AddShowCommand(CLI::App& app, int& status) {
  struct Options {
    std::string module;
    std::string format = "text";
    std::string output;
    std::string data;  // --data: an export to show from; empty: the built-in data
  };
  // The options are bound to these fields and read after this function returns; the copy of the
  // pointer in the callback keeps them alive.
  auto options = std::make_shared<Options>();
  CLI::App* show = AddCommand(app, "show");
  show->add_option("MODULE", options->module,
                   "The definition module: its path (Ship/R_Ship/SHIP0001) or its bare name "
                   "(SHIP0001)")
      ->type_name("MODULE")
      ->required();
  AddFormatOption(*show, options->format, {"text", "json"},
                  "text (the record as the module writes it) or json [text]");
  AddOutputOption(*show, options->output, "Write the record to this file [standard output]");
  AddDataOption(*show, options->data);
  show->callback([options, &status] {
    std::optional<LoadedData> data;
    if (!options->data.empty()) {
      // An empty result ends the command here; `status` was handed to LoadData for the exit code.
      data = LoadData("sortie show", options->data, status);
      if (!data) return;
    }
    // Kept in a named local because `entry` is used until the end of the callback.
    const std::vector<DefinitionEntry> modules =
        data ? DefinitionModules(data->definitions) : DefinitionModules();
    std::string error;
    const DefinitionEntry* entry =
        FindModule(std::span<const DefinitionEntry>(modules), options->module, error);
    if (entry == nullptr) {
      // Matches on the wording of FindModule's message: if that prefix changes, the suggestions
      // vanish. Other errors are printed as they came.
      if (error.starts_with("unknown module")) {
        std::vector<std::string> names;
        for (const DefinitionEntry& module : modules)
          names.emplace_back(BareName(module.path));
        error = "unknown module '" + options->module + "'" + DidYouMean(options->module, names);
      }
      // A non-empty hint replaces the whole error, suggestions included.
      const std::string hint = MissionModuleHint(options->module);
      std::cerr << "sortie show: "
                << (hint.empty() ? error + " (sortie list --definitions lists every module)" : hint)
                << "\n";
      status = kBadInput;
      return;
    }
    // Reached only with a module found, so a bad name fails before WithOutput is called.
    status = WithOutput("show", options->output, [&](std::ostream& out) {
      if (options->format == "json") {
        out << ToJson(entry->value()).dump(2) << "\n";
      } else {
        // The heading names the data source only when --data was given.
        out << entry->path << " (" << entry->kind << ")"
            << (data ? ", data " + data->game.Source() : std::string()) << "\n"
            << entry->text();
      }
      return 0;
    });
  });
}

}  // namespace sortie::cli
