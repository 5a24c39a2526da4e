// sortie check [DIR]: every definition module and mission header checked together, as the
// tree ships them or as an export in DIR holds them (edited or not); each finding with its
// module and field. Exit status 0 without findings, 1 with findings, 2 for bad input.
#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "cli/commands.h"
#include "data/check.h"
#include "data/export_check.h"

namespace sortie::cli {

void AddCheckCommand(CLI::App& app, int& status) {
  struct Options {
    std::string dir;
    std::string format = "text";
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = AddCommand(app, "check");
  command
      ->add_option("DIR", options->dir,
                   "An export made by sortie export, edited or not [the shipped modules]")
      ->type_name("DIR");
  command->add_option("--format", options->format, "Output: text (one finding a line) or json")
      ->check(CLI::IsMember({"text", "json"}))
      ->capture_default_str();
  command->callback([options, &status] {
    std::vector<Finding> findings;
    DefinitionData data;
    std::size_t modules = 0;
    if (options->dir.empty()) {
      data = ShippedDefinitionData();
      modules = data.ModuleCount();
    } else {
      ExportedDefinitions exported = ReadExportedDefinitions(options->dir);
      if (!exported.read) {
        std::cerr << "sortie check: " << exported.error << "\n";
        status = kBadInput;
        return;
      }
      data = std::move(exported.data);
      modules = exported.modules;
      findings = std::move(exported.findings);
    }
    // What did not read back comes first, by module; then what the checks find.
    for (Finding& finding : CheckDefinitions(data))
      findings.push_back(std::move(finding));
    std::set<std::string> named;
    for (const Finding& finding : findings) {
      named.insert(finding.module);
    }
    status = findings.empty() ? 0 : 1;
    if (options->format == "json") {
      auto list = nlohmann::ordered_json::array();
      for (const Finding& finding : findings) {
        list.push_back(
            {{"module", finding.module}, {"field", finding.field}, {"message", finding.message}});
      }
      nlohmann::ordered_json report = {{"modules", modules}};
      if (!options->dir.empty()) report["export"] = options->dir;
      report["findings"] = std::move(list);
      std::cout << report.dump(2) << "\n";
      return;
    }
    // Module and field in aligned columns, then what is wrong.
    std::size_t moduleWidth = 0;
    std::size_t fieldWidth = 0;
    for (const Finding& finding : findings) {
      moduleWidth = std::max(moduleWidth, finding.module.size());
      fieldWidth = std::max(fieldWidth, finding.field.size());
    }
    for (const Finding& finding : findings) {
      std::string line = finding.module +
                         std::string(moduleWidth - finding.module.size() + 2, ' ') + finding.field +
                         std::string(fieldWidth - finding.field.size() + 2, ' ') + finding.message;
      std::cout << line << "\n";
    }
    const std::string checked =
        std::to_string(modules) + " modules" +
        (options->dir.empty() ? std::string() : " of the export in " + options->dir) + " checked";
    if (findings.empty()) {
      std::cout << "sortie check: " << checked << ", no findings\n";
    } else {
      std::cout << "sortie check: " << checked << ", " << findings.size()
                << (findings.size() == 1 ? " finding" : " findings") << " in " << named.size()
                << (named.size() == 1 ? " module" : " modules") << "\n";
    }
  });
}

}  // namespace sortie::cli
