#!/usr/bin/env bash
# The command as people use it: a typo in a command, option or value gets the nearest names;
# missions are named by module, id or label; the usual options work; `sortie help` is --help;
# the completion scripts of bash, zsh and fish name every command and option, and complete; the
# manual page covers every command.
#   tests/cli_usability.sh SORTIE WORK
S=$1
WORK=$2
rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK" || exit 1
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Bad input with a suggestion: exit 2, one line on standard error that says WANT, nothing on
# standard output.
suggests() {
  local want=$1 out err rc
  shift
  out=$("$S" "$@" 2>"$WORK/err")
  rc=$?
  err=$(cat "$WORK/err")
  if [ $rc -ne 2 ] || [ -n "$out" ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
    fail "sortie $*: exit $rc, standard output '$out', standard error '$err'"
  elif [[ "$err" != *"$want"* ]]; then
    fail "sortie $*: '$err' does not say \"$want\""
  fi
}
suggests "unknown command 'plya'; did you mean 'play'?" plya
suggests "unknown command 'chek'; did you mean 'check'?" chek
suggests "unknown option '--scenaro'; did you mean '--scenario'?" play Mission0003 --scenaro timeout
suggests "unknown option '--fromat'; did you mean '--format'?" check --fromat json
suggests "unknown option '--modul'; did you mean '--module'?" sweep --modul=Mission0002
suggests "--scenario takes one of clear, timeout, escort-lost, idle, not 'timout'; did you mean 'timeout'?" \
  play Mission0003 --scenario timout
suggests "--scenario takes one of clear, timeout, escort-lost, idle, not 'idel'; did you mean 'idle'?" \
  sweep --scenario clear,idel
suggests "--mode takes one of touch, beginner, expert, not 'expret'; did you mean 'expert'?" \
  play Mission0003 --mode expret
suggests "--format takes one of text, json, not 'jsno'; did you mean 'json'?" list --format jsno
suggests "--color takes one of auto, always, never, not 'allways'; did you mean 'always'?" \
  check --color allways
suggests "did you mean 'sweep'?" help swep
suggests "did you mean 'zsh'?" completion zhs
suggests "unknown module 'Mision0003'; did you mean 'Mission0003'?" play Mision0003
suggests "did you mean '1-1'" play 1-l
suggests "did you mean 'Mission0002'?" sweep --module Mision0002
suggests "unknown module 'FEILD0001'; did you mean 'FIELD0001'?" show FEILD0001

# Mission 1-1 by every name designers give it, wherever a command takes a mission.
for name in 1-1 "MISSION 1-1" "mission 1-1" Mission0003 mission0003 MISSION_0003 mission_0003 \
  Mission/Mission/Mission0003; do
  first=$("$S" play "$name" --end-at 0 | head -n 1)
  [[ "$first" == "# Mission/Mission/Mission0003 "* ]] || fail "sortie play '$name': '$first'"
done
"$S" sweep -q --module 1-1 --scenario clear >sweep.txt || fail "sweep --module 1-1: exit $?"
grep -q '^Mission/Mission/Mission0003 ' sweep.txt || fail "sweep --module 1-1 swept: $(head -n 3 sweep.txt)"
[ "$(grep '^Mission/' sweep.txt | grep -vc '^Mission/Mission/Mission0003 ')" -eq 0 ] ||
  fail "sweep --module 1-1 swept other missions"
"$S" list --cleared 1-1,MISSION_0004 --format json | tr -d ' \n' |
  grep -q '"cleared":\["MISSION_0003","MISSION_0004"\]' || fail "list --cleared 1-1,MISSION_0004"

# Every ending says why, in the same words in the timeline, the JSON summary and the page.
while IFS='|' read -r args line reason; do
  # shellcheck disable=SC2086
  last=$("$S" play $args 2>/dev/null | tail -n 1)
  [[ "$last" == "$line"* ]] || fail "play $args: '$last', not '$line ...'"
  # shellcheck disable=SC2086
  "$S" play $args --format jsonl 2>/dev/null | tail -n 1 | grep -q "\"reason\":\"$reason\"" ||
    fail "play $args --format jsonl: no reason '$reason'"
done <<'END'
1-1|completed (mission complete) at |mission complete
1-1 --scenario timeout|failed (time over) at |time over
3-1 --scenario escort-lost|failed (fortress lost) at |fortress lost
3-4 --scenario escort-lost|failed (escorts lost) at |escorts lost
1-1 --end-at 100|ended (host end) at |host end
1-1 --budget 100|unfinished (frame budget); ran 100 frames|frame budget
END
"$S" play 1-1 --scenario timeout --format html -o page.html
grep -q 'failed (time over) at ' page.html || fail "the page does not say why the play ended"
"$S" sweep -q --module 1-1 --scenario timeout --format json | grep -q '"reason": "time over"' ||
  fail "the sweep's runs do not say why they ended"

# Format names in any case; -o, -q and -j; status lines on standard error, data on standard output.
[ "$("$S" list --format JSON | head -c 1)" = "{" ] || fail "list --format JSON is not JSON"
[ "$("$S" play 1-1 --format JsonL --end-at 0 | head -c 1)" = "{" ] || fail "play --format JsonL"
out=$("$S" play 1-1 --end-at 0 -o trace.txt)
[ -z "$out" ] && [ -s trace.txt ] || fail "play -o trace.txt: standard output '$out'"
for command in "list" "list --definitions" "show SHIP0001" "check" "sweep -q --module Mission0002 --scenario clear"; do
  # shellcheck disable=SC2086
  want=$("$S" $command 2>/dev/null)
  # shellcheck disable=SC2086
  out=$("$S" $command -o written.txt 2>/dev/null)
  [ -z "$out" ] && [ "$(cat written.txt)" = "$want" ] || fail "$command -o: not what standard output gets"
  # shellcheck disable=SC2086
  "$S" $command -o missing/x.txt 2>/dev/null
  [ $? -eq 2 ] || fail "$command -o missing/x.txt: not bad input"
done
"$S" balance -q -o balance.json --format json 2>err.txt || fail "balance -q -o: exit $?"
[ -s balance.json ] && [ ! -s err.txt ] || fail "balance -q -o: $(cat err.txt)"
"$S" sweep -j 2 -q --module Mission0002 --scenario clear >/dev/null 2>err.txt || fail "sweep -j 2: exit $?"
[ ! -s err.txt ] || fail "sweep -q wrote to standard error: $(cat err.txt)"
out=$("$S" export -q shipped 2>err.txt)
[ -z "$out" ] && [ ! -s err.txt ] && [ -f shipped/index.json ] || fail "export -q: '$out', '$(cat err.txt)'"
out=$("$S" check 2>err.txt)
[ -z "$out" ] && [ "$(cat err.txt)" = "sortie check: 90 modules checked, no findings" ] ||
  fail "check: standard output '$out', standard error '$(cat err.txt)'"

# Colour for findings and failures: asked for, or on a terminal (not here) without NO_COLOR.
sed -i -e 's/"shipLV": 1,/"shipLV": 7,/' shipped/Ship/R_Ship/SHIP0002.json
esc=$(printf '\033[')
"$S" check shipped --color always 2>/dev/null | grep -qF "${esc}31m" || fail "check --color always: no colour"
"$S" check shipped 2>/dev/null | grep -qF "$esc" && fail "check on a file: colour"
"$S" check shipped --color never 2>/dev/null | grep -qF "$esc" && fail "check --color never: colour"
"$S" sweep -q --module Mission0002 --scenario clear --color always | grep -qF "${esc}32mpass" ||
  fail "sweep --color always: passing runs not green"
"$S" play 1-1 --scenario timeout --color always | tail -n 1 | grep -qF "${esc}31mfailed (time over)" ||
  fail "play --color always: the outcome line of a failed play is not red"
[ "$("$S" play 1-1 --color always | sed 's/\x1b\[[0-9;]*m//g')" = "$("$S" play 1-1)" ] ||
  fail "play --color always changes more than the colour"
# On a terminal (a pseudo-terminal of script(1), where it can open one): colour unless NO_COLOR.
if script -qec true /dev/null >/dev/null 2>&1; then
  script -qec "'$S' play 1-1 --scenario timeout" /dev/null | tail -n 1 | grep -qF "${esc}31mfailed" ||
    fail "play on a terminal: no colour"
  NO_COLOR=1 script -qec "'$S' play 1-1 --scenario timeout" /dev/null | grep -qF "$esc" &&
    fail "play on a terminal with NO_COLOR: colour"
  script -qec "'$S' check shipped" /dev/null | grep -qF "${esc}31m" || fail "check on a terminal: no colour"
else
  echo "skip  colour on a terminal: script cannot open a pseudo-terminal here"
fi
# Findings in JSON Lines: one a line, with severity, file and field, and the summary last.
"$S" check shipped --format jsonl >findings.jsonl 2>/dev/null
[ $? -eq 1 ] || fail "check --format jsonl with findings: exit not 1"
grep -q '^{"finding":{"severity":"error","module":"Ship/R_Ship/SHIP0002","file":"shipped/Ship/R_Ship/SHIP0002.json","field":"shipLV",' \
  findings.jsonl || fail "check --format jsonl: $(head -n 1 findings.jsonl)"
tail -n 1 findings.jsonl | grep -q '^{"summary":{.*"passed":false' || fail "check jsonl summary: $(tail -n 1 findings.jsonl)"

# `sortie help [COMMAND]` is --help; the usage shows required arguments bare.
commands=$("$S" --help | sed -n '/^Commands:/,/^$/p' | awk 'NF > 1 { print $1 }')
[ "$(printf '%s\n' "$commands" | wc -l)" -ge 9 ] || fail "sortie --help lists: $commands"
[ "$("$S" help)" = "$("$S" --help)" ] || fail "sortie help differs from sortie --help"
for command in $commands; do
  [ "$("$S" help "$command")" = "$("$S" "$command" --help)" ] || fail "sortie help $command differs"
done
"$S" play --help | grep -q '^Usage: sortie play \[OPTIONS\] MISSION$' || fail "play's usage: $("$S" play --help | grep Usage)"
"$S" show --help | grep -q '^Usage: sortie show \[OPTIONS\] MODULE$' || fail "show's usage"
"$S" check --help | grep -q '^Usage: sortie check \[OPTIONS\] \[DIR\]$' || fail "check's usage"
"$S" check --help | grep -q '^  DIR  ' || fail "check's argument is not named once"
"$S" list --help | grep -q '^  --format FORMAT  ' || fail "list's --format is not shown as --format FORMAT"

# Completion: every command and every option of each in each script, valid in its shell.
for shell in bash zsh fish; do
  "$S" completion "$shell" >"completion.$shell" || fail "completion $shell: exit $?"
  for command in $commands; do
    grep -qw -- "$command" "completion.$shell" || fail "completion $shell lacks the command $command"
    for option in $("$S" "$command" --help | grep -oE '^  (-[A-Za-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+'); do
      if [ "$shell" = fish ]; then
        grep -q -- "-n '__fish_seen_subcommand_from $command'.* -l ${option#--}\b" "completion.$shell" ||
          fail "completion fish lacks $command $option"
      else
        grep -q -- "$option" "completion.$shell" || fail "completion $shell lacks $command $option"
      fi
    done
  done
  if command -v "$shell" >/dev/null; then
    "$shell" -n "completion.$shell" || fail "completion $shell is not valid $shell"
  else
    echo "skip  $shell -n: no $shell on this machine"
  fi
done
complete_bash() {  # WORDS...: what bash offers for the last word
  bash -c 'source completion.bash; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _sortie; echo "${COMPREPLY[*]}"' sortie "$@"
}
[ "$(complete_bash sortie pl)" = play ] || fail "bash: sortie pl: $(complete_bash sortie pl)"
[ "$(complete_bash sortie play --scenario t)" = timeout ] || fail "bash: --scenario t"
[[ " $(complete_bash sortie play Mission000) " == *" Mission0003 "* ]] || fail "bash: play Mission000"
[[ " $(complete_bash sortie play 1-) " == *" 1-1 "* ]] || fail "bash: play 1-"
[[ " $(complete_bash sortie show SHIP100) " == *" SHIP1005 "* ]] || fail "bash: show SHIP100"
[ "$(complete_bash sortie check --co)" = --color ] || fail "bash: check --co"
if command -v fish >/dev/null; then
  offered=$(fish -c 'source completion.fish; complete -C "sortie play --format "' | cut -f1 | tr '\n' ' ')
  [ "$offered" = "chrome html jsonl text " ] || fail "fish: play --format: $offered"
fi

# The manual page: every command, and roff that renders without a warning.
"$S" help --manual >sortie.1 || fail "help --manual: exit $?"
for command in $commands; do
  grep -q "^\.SS \"$command\"$" sortie.1 || fail "the manual lacks $command"
done
if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z sortie.1 2>&1)
  [ -z "$warnings" ] || fail "the manual: $warnings"
fi

if [ $failures -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
