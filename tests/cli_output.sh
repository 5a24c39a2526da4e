#!/bin/bash
# What every command does with its output when writing fails, when the target is a special
# file, and when it is interrupted: one table of cases, each run in a folder of its own. A case
# gives the exit status, the one line on standard error (a pattern; empty: none), the entries
# of its folder afterwards and a check. Entries: "f NAME" a file as it was made (its content is
# its name), "f NAME*" a file written by the command, "d NAME" a directory, "p NAME" a FIFO,
# "l NAME->TARGET" a symbolic link. Anything else in the folder (a temporary file, a staging
# directory, a copy) fails the case.
#
# No device node is ever given as --output: FIFOs, links and files in the case's folder, and
# standard output redirected to /dev/full or closed.
#
#   tests/cli_output.sh SORTIE INTERRUPT_WHEN WORK

S=$1
INTERRUPT=$2
# The cases run in a temporary folder that any user may enter (the build tree may be in a
# home folder that others cannot), with a copy of sortie there; it stays, named in $3/where,
# when a case fails.
LOGS=$3
rm -rf "$LOGS" && mkdir -p "$LOGS" || exit 1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/sortie-output.XXXXXX") || exit 1
chmod 755 "$WORK" && cp "$S" "$WORK/sortie" || exit 1
S=$WORK/sortie
echo "$WORK" >"$LOGS/where"
export S INTERRUPT
cd "$WORK" || exit 1
failures=0
cases=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Setup words, for the cases' second column.
file() { printf '%s' "$1" >"$1"; }
link() { ln -s "$2" "$1"; }
fifo() { mkfifo "$1"; }
folder() { mkdir -p "$1"; }
# An export of the shipped data at $1 (made by the sortie under test, as the user of the
# $AS_USER cases where it runs as another).
exported() {
  if [ "$AS_USER" = skip ]; then "$S" export "$1"; else $AS_USER "$S" export "$1"; fi >/dev/null 2>&1
}

# The $AS_USER cases run as an unprivileged user where the tests run as root (so that
# permissions apply), else as the user who runs them.
if [ "$(id -u)" = 0 ]; then
  AS_USER="setpriv --reuid=65534 --regid=65534 --clear-groups"
  $AS_USER "$S" --help >/dev/null 2>&1 || AS_USER=skip
else
  AS_USER=
fi
export AS_USER

listing() {
  find . -mindepth 1 -maxdepth 1 | sort | while read -r entry; do
    name=${entry#./}
    if [ -L "$entry" ]; then
      echo "l $name->$(readlink "$entry")"
    elif [ -p "$entry" ]; then
      echo "p $name"
    elif [ -d "$entry" ]; then
      echo "d $name"
    elif [ "$(cat "$entry")" = "$name" ]; then
      echo "f $name"
    else
      echo "f $name*"
    fi
  done | tr '\n' ' ' | sed 's/ $//'
}

# case_ STATUS ERROR AFTER SETUP COMMAND [CHECK]
case_() {
  local want=$1 error=$2 after=$3 setup=$4 command=$5 check=${6:-true}
  cases=$((cases + 1))
  local dir="$WORK/case$cases"
  mkdir "$dir" && chmod 777 "$dir" && cd "$dir" || exit 1
  case $command in *'$AS_USER'*) if [ "$AS_USER" = skip ]; then
    echo "skip  $command (root, and setpriv cannot run sortie as nobody)"
    cd "$WORK" && return
  fi ;; esac
  eval "$setup"
  bash -c "$command" >"$WORK/case$cases.out" 2>"$WORK/case$cases.err"
  local status=$?
  local err
  err=$(cat "$WORK/case$cases.err")
  local lines
  lines=$(grep -c '' "$WORK/case$cases.err")
  local now
  now=$(listing)
  local problems=""
  [ "$status" = "$want" ] || problems="$problems; exit $status, not $want"
  if [ -z "$error" ]; then
    [ -z "$err" ] || problems="$problems; standard error: $err"
  else
    # shellcheck disable=SC2053
    [ "$lines" = 1 ] && [[ $err == $error ]] || problems="$problems; standard error: '$err', not '$error'"
  fi
  [ "$now" = "$after" ] || problems="$problems; left '$now', not '$after'"
  if ! (eval "$check") >/dev/null 2>&1; then problems="$problems; check failed: $check"; fi
  if [ -n "$problems" ]; then
    fail "$command:${problems#;}"
  else
    echo "ok    $command"
  fi
  cd "$WORK" || exit 1
}

"$S" play Mission0002 >"$WORK/trace.txt" || exit 1
TRACE=$WORK/trace.txt
export TRACE
FULL="No space left on device"
CLOSED="Bad file descriptor"

# Standard output that cannot be written: every command says so and exits 3.
for command in "list" "show SHIP0001" "check --format json" "sweep --module Mission0002 --scenario clear" \
  "play Mission0002" "play Mission0002 --format jsonl" "play Mission0002 --format chrome" \
  "play Mission0002 --format html"; do
  name=${command%% *}
  case_ 3 "sortie $name: cannot write to standard output: $FULL" "" "" "\$S $command >/dev/full"
  case_ 3 "sortie $name: cannot write to standard output: $CLOSED" "" "" "\$S $command >&-"
done
case_ 3 "sortie: cannot write to standard output: $FULL" "" "" '$S --help >/dev/full'
# The export writes nothing to standard output: its status line goes to standard error.
case_ 0 "sortie export: 90 modules written to out (index: index.json)" "d out" "" \
  '$S export out >&-' '[ -f out/index.json ]'
# A reader that has gone ends the command quietly, whether SIGPIPE ends it or is ignored.
case_ 0 "" "" "" '$S play MissionTemplate --end-at 60000 --format jsonl | head -c 10 >/dev/null'
case_ 3 "" "" "" 'trap "" PIPE; $S play MissionTemplate --end-at 60000 --format jsonl | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}'

# --output: a regular file is replaced whole, through a link the file it points to.
case_ 0 "" "f trace.txt*" "file trace.txt" '$S play Mission0002 --output trace.txt' 'cmp trace.txt "$TRACE"'
case_ 0 "" "f new.txt*" "" '$S play Mission0002 --output new.txt' 'cmp new.txt "$TRACE"'
case_ 0 "" "l link->real.txt f real.txt*" "file real.txt; link link real.txt" \
  '$S play Mission0002 --output link' 'cmp real.txt "$TRACE"'
case_ 0 "" "l link->sub/real.txt d sub" "folder sub; link link sub/real.txt" \
  '$S play Mission0002 --output link' 'cmp sub/real.txt "$TRACE" && [ "$(ls -A sub)" = real.txt ]'
case_ 0 "" "l dangling->made.txt f made.txt*" "link dangling made.txt" \
  '$S play Mission0002 --output dangling' 'cmp made.txt "$TRACE"'
case_ 0 "" "f mode.txt*" "file mode.txt; chmod 640 mode.txt" \
  '$S play Mission0002 --output mode.txt' '[ "$(stat -c %a mode.txt)" = 640 ]'
# Anything else is written in place: a FIFO keeps being a FIFO and its reader gets the trace;
# /dev/stdout and a process substitution are the descriptors they name.
case_ 0 "" "p f f got*" "fifo f" 'cat f >got & $S play Mission0002 --output f; wait' 'cmp got "$TRACE"'
case_ 0 "" "f got*" "" '$S play Mission0002 --output /dev/stdout >got' 'cmp got "$TRACE"'
case_ 0 "" "f got*" "file got" '$S play Mission0002 --output /dev/stdout >>got' \
  '[ "$(head -c 3 got)" = got ] && [ "$(tail -c +4 got | cmp - "$TRACE" && echo same)" = same ]'
case_ 0 "" "f got*" "" '$S play Mission0002 --output >(cat >got); sleep 0.5' 'cmp got "$TRACE"'
case_ 2 "sortie play: --output '/dev/stdout' cannot be written: $CLOSED" "" "" \
  '$S play Mission0002 --output /dev/stdout >&-'
# What cannot be written is refused before the run and nothing is touched.
case_ 2 "sortie play: --output 'keep.txt/x': the folder 'keep.txt' does not exist" "f keep.txt" \
  "file keep.txt" '$S play Mission0002 --output keep.txt/x'
case_ 2 "sortie play: --output 'sub' is a folder" "d sub" "folder sub" '$S play Mission0002 --output sub'
case_ 2 "sortie play: --output 'ro.txt' cannot be written: Permission denied" "f ro.txt" \
  "file ro.txt; chmod 444 ro.txt" '$AS_USER $S play Mission0002 --output ro.txt'
case_ 2 "sortie play: --output 'ro/t.txt' cannot be written: Permission denied" "d ro" \
  "folder ro; chmod 555 ro" '$AS_USER $S play Mission0002 --output ro/t.txt' '[ -z "$(ls -A ro)" ]'
case_ 2 "sortie play: --output 'loop' cannot be written: Too many levels of symbolic links" \
  "l loop->loop" "link loop loop" '$S play Mission0002 --output loop'
# A write that fails halfway removes the temporary file and keeps the file it was to replace.
case_ 3 "sortie play: cannot write to 'trace.txt': File too large" "f trace.txt" "file trace.txt" \
  'trap "" XFSZ; ulimit -f 8; $S play MissionTemplate --output trace.txt'
case_ 3 "sortie export: cannot write '.out.export-*': File too large; nothing was written" "" "" \
  'trap "" XFSZ; ulimit -f 1; $S export out'
case_ 2 "sortie play: --budget takes a number of frames from 1 to 5184000 (24 hours of play), not '5184001'" \
  "" "" '$S play Mission0002 --budget 5184001'
case_ 2 "sortie play: --format html shows runs of up to 216000 frames (one hour of play), not a --budget of 216001;*" \
  "" "" '$S play Mission0002 --format html --budget 216001 --output page.html'

# export: staging directories of stopped runs are removed (saying so), those of running ones
# are not; --force swaps an earlier export out, and one with files of its own or edited is kept
# beside it as a copy, saying so; permissions are respected.
case_ 0 "sortie export: removed '.out.export-999999', left by an export that was stopped (process 999999)" \
  "d out" "folder .out.export-999999/Ship; file .out.export-999999/Ship/x.json" '$S export -q out >/dev/null' \
  '[ -f out/index.json ]'
case_ 0 "" "d .out.export-1 d out" "folder .out.export-1" '$S export -q out >/dev/null'
case_ 0 "" "d out" "exported out" '$S export -q out --force >/dev/null' '[ -f out/index.json ]'
case_ 0 "sortie export: out holds 1 file of its own (stale.json); the earlier export is kept in 'out.before-export'" \
  "d out d out.before-export" "exported out; file out/stale.json" '$S export -q out --force >/dev/null' \
  '[ -f out/index.json ] && [ ! -e out/stale.json ] && [ -f out.before-export/stale.json ]'
case_ 2 "sortie export: cannot replace the earlier export: 'out/Ship' is not writable: Permission denied" \
  "d out" "exported out; chmod 555 out/Ship" '$AS_USER $S export out --force' \
  '[ -f out/index.json ] && [ -n "$(ls out/Ship)" ]'
case_ 2 "sortie export: 'ro' is not writable: Permission denied" "d ro" "folder ro; chmod 555 ro" \
  '$AS_USER $S export ro' '[ -z "$(ls -A ro)" ]'
case_ 0 "" "d ro" "folder ro; chmod 750 ro" '$S export -q ro >/dev/null' \
  '[ "$(stat -c %a ro)" = 750 ] && [ -f ro/index.json ]'
case_ 2 "sortie export: 'out' is not empty; give --force to replace it" "d out" "folder out; file out/x" \
  '$S export out' '[ "$(ls -A out)" = x ]'
# An earlier export that a stopped --force run set aside comes back, and --force replaces it.
case_ 0 "sortie export: put back the earlier export 'out' from '.out.replaced-999999', left by an export that was stopped (process 999999)" \
  "d out" "exported .out.replaced-999999; file .out.replaced-999999/earlier.json" \
  '$S export -q out --force >/dev/null' '[ -f out/index.json ] && [ ! -e out/earlier.json ]'
# What only looks like a stopped run's leftovers stays: a link, a file, a name that is not
# quite theirs, the staging directory of another user's running process.
case_ 0 "" "d .out.export- d .out.export-999995x l .out.export-999999->keep d keep d out" \
  "folder .out.export-; folder .out.export-999995x; folder keep; link .out.export-999999 keep" \
  '$S export -q out >/dev/null' '[ -f out/index.json ]'
case_ 0 "" "d .out.export-1 d out" "folder .out.export-1" '$AS_USER $S export -q out >/dev/null'
# The same for the temporary files of --output: a link, a folder and another user's live one stay.
case_ 0 "" "f .t.txt.tmp-1 d .t.txt.tmp-999998 l .t.txt.tmp-999999->keep f keep f t.txt*" \
  "file keep; file .t.txt.tmp-1; folder .t.txt.tmp-999998; link .t.txt.tmp-999999 keep" \
  '$AS_USER $S play Mission0002 --output t.txt' 'cmp -s t.txt "$TRACE"'

# Interrupted mid-write (the command stopped the moment its temporary file or staging
# directory appears, then signalled): nothing is left and what was there stays as it was. A
# run that finishes before it can be stopped is tried again.
interrupted() {
  local want=$1 after=$2 setup=$3 prefix=$4 signal=$5 check=$6
  shift 6
  cases=$((cases + 1))
  local dir="$WORK/case$cases" result="" try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$dir" && mkdir "$dir" && chmod 777 "$dir" && cd "$dir" || exit 1
    eval "$setup"
    result=$("$INTERRUPT" created . "$prefix" "$signal" -- "$@" 2>"$WORK/case$cases.err")
    case $result in *missed) continue ;; esac
    break
  done
  local now
  now=$(listing)
  local problems=""
  [ "$result" = "$want" ] || problems="$problems; ended '$result', not '$want'"
  [ "$now" = "$after" ] || problems="$problems; left '$now', not '$after'"
  if ! (eval "$check") >/dev/null 2>&1; then problems="$problems; check failed: $check"; fi
  if [ -n "$problems" ]; then
    fail "$signal $*:${problems#;}"
  else
    echo "ok    $signal $* ($result, try $try)"
  fi
  cd "$WORK" || exit 1
}

for signal in INT TERM HUP; do
  number=$(kill -l "$signal")
  interrupted "signal $number caught" "f trace.txt" "file trace.txt" .trace.txt.tmp- "$signal" true \
    "$S" play MissionTemplate --budget 5184000 --format jsonl --output trace.txt
  interrupted "signal $number caught" "" "" .out.export- "$signal" true "$S" export out
done
# Two files of one run (the trace and the save): neither temporary file is left.
interrupted "signal 2 caught" "f save.bin f trace.txt" "file trace.txt; file save.bin" .save.bin.tmp- INT \
  true "$S" play MissionTemplate --budget 5184000 --save-at 5000000 --save save.bin --output trace.txt
interrupted "signal 2 caught" "d out" "exported out; file out/stale.json" .out.export- INT \
  '[ -f out/stale.json ] && [ -f out/index.json ]' "$S" export out --force
# Waiting for a reader of its FIFO, play is interrupted and the FIFO stays.
cases=$((cases + 1))
mkdir "$WORK/case$cases" && cd "$WORK/case$cases" && mkfifo f || exit 1
result=$("$INTERRUPT" after 300 INT -- "$S" play Mission0002 --output f)
[ "$result" = "signal 2" ] && [ "$(listing)" = "p f" ] && echo "ok    INT play --output FIFO" ||
  fail "INT play --output FIFO: ended '$result', left '$(listing)'"
cd "$WORK" || exit 1
# Killed outright, an export leaves its staging directory; the next export of the same target
# removes it and says so.
cases=$((cases + 1))
mkdir "$WORK/case$cases" && cd "$WORK/case$cases" || exit 1
result=$("$INTERRUPT" created . .out.export- KILL -- "$S" export out)
stale=$(ls -A)
message=$("$S" export -q out 2>&1 >/dev/null)
case $result in
  "signal 9 caught")
    [ "$message" = "sortie export: removed '$stale', left by an export that was stopped (process ${stale##*-})" ] &&
      [ "$(listing)" = "d out" ] && echo "ok    KILL export, then export" ||
      fail "KILL export, then export: '$message', left '$(listing)'"
    ;;
  *) echo "skip  KILL export, then export: not caught mid-write ($result)" ;;
esac
cd "$WORK" || exit 1

# Killed outright (no handler runs), a play leaves its temporary file; the next run that writes
# there removes it and says so. A temporary file of a process that still runs stays.
cases=$((cases + 1))
mkdir "$WORK/case$cases" && cd "$WORK/case$cases" || exit 1
result=$("$INTERRUPT" created . .out.txt.tmp- KILL -- "$S" play Mission0002 --budget 5184000 --scenario idle --output out.txt)
stale=$(ls -A)
printf x >".out.txt.tmp-$$"
message=$("$S" play Mission0002 --output out.txt 2>&1 >/dev/null)
case $result in
  "signal 9 caught")
    [ "$message" = "sortie play: removed './$stale', left by a run that was stopped (process ${stale##*-})" ] &&
      [ "$(ls -A | sort | tr '\n' ' ')" = ".out.txt.tmp-$$ out.txt " ] && cmp -s out.txt "$TRACE" &&
      echo "ok    KILL play --output, then play --output" ||
      fail "KILL play --output, then play --output: '$message', left '$(ls -A | tr '\n' ' ')'"
    ;;
  *) echo "skip  KILL play --output, then play --output: not caught mid-write ($result)" ;;
esac
cd "$WORK" || exit 1

# Names up to the file system's limit take a temporary name that fits beside them.
LONG250=$(printf 'n%.0s' $(seq 1 250))
LONG255=$(printf 'n%.0s' $(seq 1 255))
case_ 0 "" "f $LONG250*" "" '"$S" play Mission0002 --output '"$LONG250"' && cmp -s '"$LONG250"' "$TRACE"'
case_ 0 "" "f $LONG255*" "" '"$S" play Mission0002 --output '"$LONG255"' && cmp -s '"$LONG255"' "$TRACE"'
case_ 0 "" "f s.save*" "" '"$S" play Mission0002 --save-at 60 --save '"$LONG255"' && mv '"$LONG255"' s.save'

# --save and --output naming one file, directly or through a link: refused, nothing written.
case_ 2 "sortie play: --save 'same' and --output 'same' name one file*" "" "" \
  '"$S" play Mission0002 --save-at 60 --save same --output same'
case_ 2 "sortie play: --save 'f' and --output 'l' name one file*" "f f l l->f" "file f; link l f" \
  '"$S" play Mission0002 --save-at 60 --save f --output l'

# A save and its trace land together: a trace that cannot be written (a file-size limit, a
# full standard output) takes no new save with it, and neither file is replaced.
case_ 3 "sortie play: cannot write to 't': File too large; neither file was replaced" \
  "f s f t" "file s; file t" \
  'trap "" XFSZ; ulimit -f 4; "$S" play Mission0003 --save-at 1200 --save s --output t --format jsonl'
case_ 3 "sortie play: cannot write to standard output: No space left on device" "f s" "file s" \
  '"$S" play Mission0003 --save-at 1200 --save s >/dev/full'
# Both written, both in place, and nothing else left beside them.
case_ 0 "" "f s* f t*" "file s; file t" \
  '"$S" play Mission0003 --save-at 1200 --save s --output t && "$S" play --resume s >/dev/null'

# The save cannot take its place once the trace has taken its own (its folder made read-only
# meanwhile): the old trace is put back, and neither file is replaced. Run as a user to whom
# permissions apply.
if [ "$AS_USER" = skip ]; then
  echo "skip  the save's rename failing after the trace's (root, and setpriv cannot run sortie as nobody)"
else
  cases=$((cases + 1))
  mkdir -p "$WORK/case$cases/a" "$WORK/case$cases/b" && cd "$WORK/case$cases" || exit 1
  chmod 777 . a b && printf old >a/s && printf old >b/t && chmod 666 a/s b/t
  $AS_USER "$S" play MissionTemplate --budget 5184000 --scenario idle --save-at 5000000 \
    --save a/s --output b/t 2>err &
  runner=$!
  until ls -A a | grep -q tmp || ! kill -0 "$runner" 2>/dev/null; do sleep 0.01; done
  chmod 555 a
  wait "$runner"
  status=$?
  chmod 777 a
  if [ "$status" = 3 ] && [ "$(cat a/s)" = old ] && [ "$(cat b/t)" = old ] &&
    [ "$(ls -A b)" = t ] && grep -q "cannot write to 'a/s'.*; neither file was replaced" err; then
    echo "ok    the save's rename failing after the trace's puts the old trace back"
  else
    fail "the save's rename failing after the trace's: exit $status, $(cat err), left a: $(ls -A a | tr '\n' ' ')b: $(ls -A b | tr '\n' ' ')"
  fi
  cd "$WORK" || exit 1
fi

# A temporary file named after a process that runs but began after the file was last written
# is a stopped run's (its number was taken over): removed, and said so. One that a live run
# holds locked stays.
cases=$((cases + 1))
mkdir "$WORK/case$cases" && cd "$WORK/case$cases" || exit 1
sleep 60 &
sleeper=$!
stale=".out.txt.tmp-$sleeper"
printf x >"$stale" && touch -d '1 hour ago' "$stale"
message=$("$S" play Mission0002 --output out.txt 2>&1 >/dev/null)
[ "$message" = "sortie play: removed './$stale', left by a run that was stopped (process $sleeper)" ] &&
  [ "$(ls -A)" = "out.txt" ] && echo "ok    a temporary file of a process number taken over" ||
  fail "a temporary file of a process number taken over: '$message', left '$(ls -A | tr '\n' ' ')'"
printf x >"$stale" && touch -d '1 hour ago' "$stale"
exec 9<"$stale"
flock -n 9
message=$("$S" play Mission0002 --output out.txt 2>&1 >/dev/null)
exec 9<&-
[ -z "$message" ] && [ -e "$stale" ] && echo "ok    a temporary file that a live run holds" ||
  fail "a temporary file that a live run holds: '$message', left '$(ls -A | tr '\n' ' ')'"
kill "$sleeper"
cd "$WORK" || exit 1

echo "$cases cases, $failures failed"
if [ "$failures" = 0 ]; then
  cd / && rm -rf "$WORK"
else
  echo "the cases' folders are in $WORK"
fi
[ "$failures" = 0 ]
