// The commands of `sortie`, once: the message for a missing command, `sortie --help`, each
// command's own help (its line and its exit statuses) and the README's command table are all
// made from this list.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sortie::cli {

struct CommandEntry {
  std::string_view name;
  std::string_view summary;  // one line: what the command does
  std::string_view details;  // more of it, for the command's own help; may be empty
  std::string_view exitStatus;
  // The usage lines, where the parser's own would not say it right; empty: made from the
  // command's arguments.
  std::string_view usage = {};
};

inline constexpr CommandEntry kCommands[] = {
    {"list", "List the missions in order with their modules, or the definition modules by family",
     "For a player of the given level, cleared missions, completion degrees and weekday: shown, "
     "playable (and what is missing), cost, field and rewards. With --definitions: every ship, "
     "field, game object, formation, menu and advert module, with the id it defines and its "
     "name.",
     "0; 1 when the mission headers do not make a catalogue or the --data export has findings; "
     "2 for bad input"},
    {"show", "Show one definition module's record, as text or JSON", "",
     "0; 1 when the --data export has findings; 2 for bad input (no such module)"},
    {"play",
     "Play a mission on the reference host and write its trace: a timeline, JSON Lines, a "
     "Perfetto trace or a page",
     "",
     "0 when the mission completed, failed or was ended; 1 when the frame budget ran out, a "
     "host invariant broke or the --data export has findings; 2 for bad input; 3 when the trace "
     "or the save could not be written (neither was replaced); 4 when a save and its trace were "
     "not both put in place safely (the line says which stands)",
     "sortie play [OPTIONS] MISSION\nsortie play --resume FILE [OPTIONS]"},
    {"export", "Write every definition module and mission header as JSON files, with an index", "",
     "0; 2 for bad input (DIR cannot take the export); 3 when writing failed"},
    {"check", "Check all definition data and mission headers together, shipped or an edited export",
     "Without DIR the modules as they ship; with DIR an export made by sortie export, edited or "
     "not, read back file by file.",
     "0 without findings; 1 with findings; 2 for bad input (DIR holds no export)"},
    {"sweep",
     "Play every mission under every scenario preset, twice, and check rules, outcomes and "
     "repeatability",
     "Every playable mission module under every scenario preset, with the debug switch off and "
     "on and in every operation mode that the module reads, each run twice: the host's rules, "
     "the expected outcome and the trace's repeatability. On a terminal, long sweeps show their "
     "progress on standard error.",
     "0 when every run passed; 1 when any failed or the --data export has findings; 2 for bad "
     "input"},
    {"balance",
     "Play the campaign with the competent player and say how each play ended, when, and the "
     "share of its clock used",
     "Every campaign mission with the competent player on the reference host, and how each play "
     "ended: cleared, or failed and why (time over, escorts lost, fortress lost, player "
     "destroyed), when, the share of its tightest phase clock used and what was left on it, the "
     "escorted ships and the player's durability left, and the share of plays cleared over "
     "several seeds. The figures are the reference host's battle model, not the engine's. On a "
     "terminal, many seeds show their progress on standard error. With --against, two data sets "
     "side by side and what changed, mission by mission.",
     "0; 1 when an export of --data or --against has findings; 2 for bad input; 3 when the "
     "output could not be written"},
    {"help", "Print the help of sortie or of one command, as --help does",
     "With --manual: the manual page, sortie(1), in roff.", "0; 2 for bad input (no such command)"},
    {"completion", "Print a completion script for bash, zsh or fish",
     "Of every command, option and option value. For bash: source <(sortie completion bash); "
     "for zsh: sortie completion zsh > \"${fpath[1]}/_sortie\"; for fish: sortie completion fish "
     "> ~/.config/fish/completions/sortie.fish. Installed with the command.",
     "0; 2 for bad input (no such shell)"},
};

// The entry of a command; every command that registers itself has one.
const CommandEntry& Command(std::string_view name);
// "list, show, play, export, check, sweep, balance, help and completion".
std::string CommandNames();

}  // namespace sortie::cli
