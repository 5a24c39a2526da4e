// sortie check [DIR]: every definition module and mission header checked together, as the
// tree ships them or as an export in DIR holds them (edited or not); each finding with its
// module and field. Exit status 0 without findings, 1 with findings, 2 for bad input.
#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "cli/command_options.h"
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
    bool quiet = false;
    std::string color;
    std::string output;
    bool ranges = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = AddCommand(app, "check");
  command
      ->add_option("DIR", options->dir,
                   "An export made by sortie export, edited or not [the shipped modules]")
      ->type_name("DIR");
  AddFormatOption(*command, options->format, {"text", "json", "jsonl"},
                  "text (one finding a line), json (one document) or jsonl (one finding a "
                  "line, then the summary) [text]");
  AddOutputOption(*command, options->output,
                  "Write the findings to this file, whole or not at all [standard output]");
  AddQuietFlag(*command, options->quiet, "No summary line on standard error");
  AddColorOption(*command, options->color);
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
    const int found = findings.empty() ? 0 : 1;
    // A name that is not UTF-8 (a directory's, a file's) is written with U+FFFD in its place:
    // the findings say which bytes they are.
    const auto dump = [](const nlohmann::ordered_json& json, int indent) {
      return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    const auto write = [&](std::ostream& out) {
      if (options->format != "text") {
        // Each finding with the file that holds its module, where the check read one: the
        // export's file; the shipped modules are no files of their own. Notes (what reads but
        // nothing can use) are findings of severity "note".
        const auto record = [&](const Finding& finding, const char* severity) {
          nlohmann::ordered_json file = nullptr;
          if (!options->dir.empty()) file = options->dir + "/" + finding.module + ".json";
          return nlohmann::ordered_json{{"severity", severity}, {"module", finding.module},
                                        {"file", file},         {"field", finding.field},
                                        {"line", nullptr},      {"message", finding.message}};
        };
        nlohmann::ordered_json summary = {{"checked_modules", modules}};
        summary["export"] = options->dir.empty() ? nlohmann::ordered_json(nullptr)
                                                 : nlohmann::ordered_json(options->dir);
        summary["finding_count"] = findings.size();
        summary["modules_with_findings"] = named.size();
        summary["passed"] = findings.empty();
        if (options->format == "jsonl") {
          for (const Finding& finding : findings)
            out << dump(nlohmann::ordered_json{{"finding", record(finding, "error")}}, -1) << "\n";
          for (const Finding& note : notes)
            out << dump(nlohmann::ordered_json{{"finding", record(note, "note")}}, -1) << "\n";
          out << dump(nlohmann::ordered_json{{"summary", summary}}, -1) << "\n";
          return found;
        }
        auto list = nlohmann::ordered_json::array();
        for (const Finding& finding : findings)
          list.push_back(record(finding, "error"));
        for (const Finding& note : notes)
          list.push_back(record(note, "note"));
        summary["findings"] = std::move(list);
        out << dump(summary, 2) << "\n";
        return found;
      }
      const Paint paint(options->color, options->output.empty() ? 1 : -1);
      // Module and field in aligned columns, then what is wrong; then the notes.
      WriteFindings(out, findings, {}, &paint);
      WriteFindings(out, notes, "note: ");
      return found;
    };
    status = WithOutput("check", options->output, write);
    if (status != found || options->format != "text") return;
    const std::string checked =
        std::to_string(modules) + " modules" +
        (options->dir.empty() ? std::string() : " of the export in " + options->dir) + " checked";
    // The summary is a status line: on standard error, after the findings.
    std::cout << std::flush;
    if (options->quiet) {
    } else if (findings.empty()) {
      std::cerr << "sortie check: " << checked << ", no findings\n";
    } else {
      std::cerr << "sortie check: " << checked << ", " << findings.size()
                << (findings.size() == 1 ? " finding" : " findings") << " in " << named.size()
                << (named.size() == 1 ? " module" : " modules") << "\n";
    }
  });
}

}  // namespace sortie::cli
