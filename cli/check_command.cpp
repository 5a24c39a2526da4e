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
#include "cli/data_option.h"
#include "data/check.h"
#include "data/export_review.h"
#include "host/record_ranges.h"

namespace sortie::cli {

void AddCheckCommand(CLI::App& app, int& status) {
  struct Options {
    std::string dir;
    std::string format = "text";
    bool ranges = false;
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
  command->add_flag("--ranges", options->ranges,
                    "Print the range of every numeric field that has one instead, as the check "
                    "applies it");
  command->callback([options, &status] {
    if (options->ranges) {
      if (!options->dir.empty()) {
        std::cerr << "sortie check: --ranges prints the table of ranges and checks no DIR\n";
        status = kBadInput;
        return;
      }
      status = 0;
      if (options->format == "json") {
        auto list = nlohmann::ordered_json::array();
        for (const FieldRange& range : FieldRanges()) {
          list.push_back({{"kind", range.kind},
                          {"field", range.field},
                          {"low", range.low ? nlohmann::ordered_json(*range.low) : nullptr},
                          {"high", range.high ? nlohmann::ordered_json(*range.high) : nullptr},
                          {"what", range.why}});
        }
        std::cout << nlohmann::ordered_json{{"ranges", std::move(list)}}.dump(2) << "\n";
        return;
      }
      std::vector<Finding> rows;  // kind, field, "range (what)", as the findings align them
      for (const FieldRange& range : FieldRanges()) {
        rows.push_back({std::string(range.kind), std::string(range.field),
                        RangeText(range) + "  (" + std::string(range.why) + ")"});
      }
      WriteFindings(std::cout, rows);
      return;
    }
    std::vector<Finding> findings;
    std::vector<Finding> notes;
    std::size_t modules = 0;
    if (options->dir.empty()) {
      const DefinitionData data = ShippedDefinitionData();
      modules = data.ModuleCount();
      findings = CheckDefinitions(data);
    } else {
      ExportCheck check = CheckExport(options->dir);
      if (!check.exported.read) {
        std::cerr << "sortie check: " << check.exported.error << "\n";
        status = kBadInput;
        return;
      }
      modules = check.exported.modules;
      findings = std::move(check.findings);
      notes = std::move(check.notes);
    }
    std::set<std::string> named;
    for (const Finding& finding : findings) {
      named.insert(finding.module);
    }
    status = findings.empty() ? 0 : 1;
    if (options->format == "json") {
      const auto list = [](const std::vector<Finding>& items) {
        auto json = nlohmann::ordered_json::array();
        for (const Finding& item : items) {
          json.push_back(
              {{"module", item.module}, {"field", item.field}, {"message", item.message}});
        }
        return json;
      };
      nlohmann::ordered_json report = {{"modules", modules}};
      if (!options->dir.empty()) report["export"] = options->dir;
      report["findings"] = list(findings);
      if (!notes.empty()) report["notes"] = list(notes);
      // A name that is not UTF-8 (a directory's, a file's) is written with U+FFFD in its place:
      // the findings say which bytes they are.
      std::cout << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                << "\n";
      return;
    }
    WriteFindings(std::cout, findings);
    WriteFindings(std::cout, notes, "note: ");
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
