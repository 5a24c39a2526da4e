// sortie check: every definition module and mission header checked together; each finding
// with its module and field. Exit status 0 without findings, 1 with findings.
#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "cli/commands.h"
#include "data/check.h"

namespace sortie::cli {

void AddCheckCommand(CLI::App& app, int& status) {
  struct Options {
    std::string format = "text";
  };
  auto options = std::make_shared<Options>();
  CLI::App* command =
      app.add_subcommand("check", "Check all definition data and mission headers together");
  command->add_option("--format", options->format, "Output: text (one finding a line) or json")
      ->check(CLI::IsMember({"text", "json"}))
      ->capture_default_str();
  command->callback([options, &status] {
    const DefinitionData data = ShippedDefinitionData();
    const std::vector<Finding> findings = CheckDefinitions(data);
    status = findings.empty() ? 0 : 1;
    if (options->format == "json") {
      auto list = nlohmann::ordered_json::array();
      for (const Finding& finding : findings) {
        list.push_back(
            {{"module", finding.module}, {"field", finding.field}, {"message", finding.message}});
      }
      const nlohmann::ordered_json report = {{"modules", data.ModuleCount()},
                                             {"findings", std::move(list)}};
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
    std::set<std::string> modules;
    for (const Finding& finding : findings)
      modules.insert(finding.module);
    if (findings.empty()) {
      std::cout << "sortie check: " << data.ModuleCount() << " modules checked, no findings\n";
    } else {
      std::cout << "sortie check: " << data.ModuleCount() << " modules checked, " << findings.size()
                << (findings.size() == 1 ? " finding" : " findings") << " in " << modules.size()
                << (modules.size() == 1 ? " module" : " modules") << "\n";
    }
  });
}

}  // namespace sortie::cli
