// The balance figures as people and programs read them: an aligned table, JSON, and one
// self-contained HTML page with a chart (one row per mission, its clear time as a bar against
// its tightest phase clock).
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "sim/balance.h"

namespace sortie {

// `data` names the game's data the rows were played on when it is not the built-in data
// (GameData::Source); empty: the built-in data, which the output does not name.
// One row as the JSON form writes it.
// A figure with `digits` decimals ("12.3"), as every balance output prints one.
std::string BalanceFixed(double value, int digits = 1);
// "completed", or "failed: " and why; other ends by their outcome's name.
std::string BalanceResult(const BalanceRow& row);
nlohmann::ordered_json BalanceRowJson(const BalanceRow& row);

void WriteBalanceText(std::ostream& out, std::span<const BalanceRow> rows,
                      std::string_view data = {});
void WriteBalanceJson(std::ostream& out, std::span<const BalanceRow> rows,
                      std::string_view data = {});
void WriteBalanceHtml(std::ostream& out, std::span<const BalanceRow> rows,
                      std::string_view data = {});

}  // namespace sortie
