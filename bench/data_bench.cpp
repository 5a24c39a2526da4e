// The cost of playing on edited data: reading and checking an export (what --data does before
// a run), next to a whole balance of the campaign on the built-in data and on the export.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/export.h"
#include "data/export_review.h"
#include "sim/balance.h"
#include "sim/game_data.h"

namespace sortie::bench {
namespace {

namespace fs = std::filesystem;

// An export of the built-in data in a temporary folder, removed at the end.
class ExportFolder {
 public:
  ExportFolder()
      : dir_(fs::temp_directory_path() / ("sortie_data_bench_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    WriteExport(ModulesToExport(), dir_, false);
  }
  ~ExportFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

GameData Load(const fs::path& dir) {
  const ExportCheck check = CheckExport(dir);
  GameData data("export");
  for (const ShipRecord& ship : check.exported.data.ships)
    data.SetShip(ship.shipId, ship.record);
  for (const MissionRecord& mission : check.exported.data.missions)
    data.SetHeader(mission.module, mission.header);
  return data;
}

void ReadAndCheckAnExport(benchmark::State& state) {
  const ExportFolder folder;
  for (auto _ : state)
    benchmark::DoNotOptimize(Load(folder.Dir()));
}
BENCHMARK(ReadAndCheckAnExport)->Unit(benchmark::kMillisecond);

// Arg 0: the built-in data; 1: the export.
void BalanceTheCampaign(benchmark::State& state) {
  const ExportFolder folder;
  const GameData data = Load(folder.Dir());
  BalanceOptions options;
  options.data = state.range(0) == 1 ? &data : nullptr;
  for (auto _ : state)
    benchmark::DoNotOptimize(MeasureBalance(options));
}
BENCHMARK(BalanceTheCampaign)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sortie::bench
