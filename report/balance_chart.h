// The balance figures as people and programs read them: an aligned table, JSON, and one
// self-contained HTML page with a chart (one row per mission, its clear time as a bar against
// its tightest phase clock).
#pragma once

#include <ostream>
#include <span>

#include "sim/balance.h"

namespace sortie {

void WriteBalanceText(std::ostream& out, std::span<const BalanceRow> rows);
void WriteBalanceJson(std::ostream& out, std::span<const BalanceRow> rows);
void WriteBalanceHtml(std::ostream& out, std::span<const BalanceRow> rows);

}  // namespace sortie
