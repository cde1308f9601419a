#!/usr/bin/env bash
# Starts the program as a user would: without a display, with a display that
# cannot be reached, and under xvfb-run, where it must stay up.
set -u
program=$1
installeerder=${2:-}
fouten=0
tmp=$(mktemp -d)
bij="" runtime=""
trap 'rm -rf "$tmp" ${bij:+"$bij"} ${runtime:+"$runtime"}' EXIT
export HOME=$tmp XDG_CONFIG_HOME=$tmp/.config XDG_DATA_HOME=$tmp/.local/share XDG_RUNTIME_DIR=$tmp/run
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Exactly one line on stderr, in Dutch, and exit code 1.
een_regel() {
  local naam=$1; shift
  "$@" >"$tmp/uit" 2>"$tmp/fout" </dev/null
  local rc=$?
  if [[ $rc -ne 1 || $(wc -l <"$tmp/fout") -ne 1 ]] || ! grep -q '^Donavo2021: .*xvfb-run' "$tmp/fout"; then
    echo "FOUT ($naam): exit $rc, stderr:"; cat "$tmp/fout"; fouten=1
  else
    echo "goed ($naam): $(cat "$tmp/fout")"
  fi
}
een_regel "geen DISPLAY" env -u DISPLAY "$program"
# A display number nobody serves (other X servers may run on this machine).
leeg=87
while [[ -e /tmp/.X11-unix/X$leeg || -e /tmp/.X$leeg-lock ]]; do leeg=$((leeg + 1)); done
een_regel "onbereikbaar" env DISPLAY=:$leeg timeout 60 "$program"

if ! command -v xvfb-run >/dev/null; then
  echo "FOUT: xvfb-run ontbreekt (scripts/setup.sh installeert het)"; exit 1
fi
xvfb-run -a timeout 5 "$program" >"$tmp/uit" 2>"$tmp/fout" </dev/null
rc=$?
if [[ $rc -ne 124 ]]; then
  echo "FOUT (xvfb-run): het programma stopte met $rc in plaats van te blijven draaien:"; cat "$tmp/fout"; fouten=1
else
  echo "goed (xvfb-run): draait na 5 seconden nog"
fi
# A write past the file-size limit fails (EFBIG) instead of ending the program
# in the middle of rewriting a settings file: the running program catches
# SIGXFSZ (bit 25 of the mask of caught signals) rather than ignoring it, so
# that what it starts gets it at its default.
SIGXFSZ_BIT=$((1 << 24)) xvfb-run -a bash -c '
  "$1" </dev/null >/dev/null 2>&1 &
  pid=$!
  SECONDS=0
  while kill -0 $pid 2>/dev/null && ((SECONDS <= 60)); do
    masker=$(awk "/^SigCgt:/ {print \$2}" /proc/$pid/status 2>/dev/null)
    if [[ -n $masker ]] && (( 16#$masker & SIGXFSZ_BIT )); then echo gevangen; break; fi
    sleep 0.05
  done
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null' _ "$program" >"$tmp/uit" 2>&1 </dev/null
if ! grep -qx gevangen "$tmp/uit"; then
  echo "FOUT (SIGXFSZ): het programma vangt het signaal niet:"; cat "$tmp/uit"; fouten=1
else
  echo "goed (SIGXFSZ): het programma vangt het signaal"
fi
if [[ -n ${installeerder:-} ]]; then
  # The installer, whose every write fails: it says so and ends, not killed by the signal.
  thuis="$tmp/grens"
  mkdir -p "$thuis"
  # Its messages go through a pipe: the limit binds every file it writes, stderr too.
  (ulimit -f 0; HOME=$thuis XDG_CONFIG_HOME=$thuis/.config XDG_DATA_HOME=$thuis/.local/share \
    XDG_CACHE_HOME=$tmp/cache exec "$installeerder" </dev/null 2>&1 >/dev/null) | cat >"$tmp/fout"
  rc=${PIPESTATUS[0]}
  if [[ $rc -ne 1 ]] || ! grep -q '^zendaal-installeren: ' "$tmp/fout"; then
    echo "FOUT (installeerder, geen schrijfruimte): exit $rc, stderr:"; cat "$tmp/fout"; fouten=1
  else
    echo "goed (installeerder, geen schrijfruimte): $(head -1 "$tmp/fout")"
  fi
fi
# Runs a command under xvfb-run until it has written a line matching the
# pattern on stderr ($tmp/fout) or has ended, then ends it: how long a start
# takes depends on the machine's load, not on a fixed time.
tot_regel() {
  local patroon=$1
  shift
  : >"$tmp/fout"  # not the line of a run before
  FOUT=$tmp/fout PATROON=$patroon xvfb-run -a bash -c '
    "$@" 2>"$FOUT" </dev/null &
    pid=$!
    until grep -q -- "$PATROON" "$FOUT" || ! kill -0 $pid 2>/dev/null || ((SECONDS > 60)); do sleep 0.05; done
    kill $pid 2>/dev/null
    wait $pid' _ "$@" >"$tmp/uit" 2>&1 </dev/null
}
# A home whose name Windows-1252 cannot hold: the program says so and writes
# nothing, above all not into a folder of another name beside it.
thuis="$tmp/Łukasz"
mkdir -p "$thuis"
HOME=$thuis XDG_CONFIG_HOME=$thuis/.config XDG_DATA_HOME=$thuis/.local/share XDG_CACHE_HOME=$tmp/cache \
  tot_regel '^Donavo2021: ' "$program"
if ! grep -q "^Donavo2021: De map .*Łukasz" "$tmp/fout" || [[ -n $(ls -A "$thuis") ]] || \
   [[ -e "$tmp/?ukasz" ]]; then
  echo "FOUT (thuismap Łukasz): stderr:"; cat "$tmp/fout"; ls -A "$tmp" "$thuis"; fouten=1
else
  echo "goed (thuismap Łukasz): $(head -1 "$tmp/fout")"
fi
if [[ -n ${installeerder:-} ]]; then
  HOME=$thuis XDG_CONFIG_HOME=$thuis/.config XDG_DATA_HOME=$thuis/.local/share XDG_CACHE_HOME=$tmp/cache \
    "$installeerder" >"$tmp/uit" 2>"$tmp/fout" </dev/null
  rc=$?
  if [[ $rc -eq 0 ]] || ! grep -q "Łukasz" "$tmp/fout" || [[ -n $(ls -A "$thuis") ]] || [[ -e "$tmp/?ukasz" ]]; then
    echo "FOUT (installeerder, thuismap Łukasz): exit $rc, stderr:"; cat "$tmp/fout"; fouten=1
  else
    echo "goed (installeerder, thuismap Łukasz): $(cat "$tmp/fout")"
  fi
fi

# A return whose name Windows-1252 cannot hold is named to the user, not
# opened under another name.
printf 'x' >"$tmp/Łódź.D21I"
tot_regel '^Donavo2021: ' "$program" "$tmp/Łódź.D21I"
if ! grep -q "^Donavo2021: Het bestand .*Łódź.D21I wordt niet geopend" "$tmp/fout" || \
   [[ $(cat "$tmp/Łódź.D21I") != x ]] || [[ -e "$tmp/?ód?.D21I" ]]; then
  echo "FOUT (bestand Łódź.D21I): stderr:"; cat "$tmp/fout"; fouten=1
else
  echo "goed (bestand Łódź.D21I): $(head -1 "$tmp/fout")"
fi
# No home at all: an account the user database does not know, without HOME.
# The program and the installer say so in Dutch and write nothing, above all
# not at the root of the file system. Needs root to be another account.
if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null && ! getent passwd 54321 >/dev/null; then
  # Its own runtime folder, so that Qt makes none in /tmp.
  runtime=$(mktemp -d)
  chown 54321:54321 "$runtime"
  vreemd=(setpriv --reuid=54321 --regid=54321 --clear-groups
          env -u HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen)
  # That account may not enter the checkout (a clone in a folder of mode 0700,
  # or below /root): it runs copies of the program's folder and of the
  # installer's, with all they load beside them (the shared libraries they
  # link are the system's), from a folder it can enter.
  bij=$(mktemp -d)
  chmod 0755 "$bij"
  mkdir "$bij/programma" "$bij/installeerder"
  find "$(dirname "$program")" -maxdepth 1 -type f -exec cp -p -t "$bij/programma" {} +
  program=$bij/programma/$(basename "$program")
  if [[ -n ${installeerder:-} ]]; then
    find "$(dirname "$installeerder")" -maxdepth 1 -type f -exec cp -p -t "$bij/installeerder" {} +
    installeerder=$bij/installeerder/$(basename "$installeerder")
  fi
  if ! setpriv --reuid=54321 --regid=54321 --clear-groups test -x "$program"; then
    echo "FOUT (geen thuismap): een ander account kan $program niet starten; kies met TMPDIR een map die het kan openen"
    exit 1
  fi
  voor=$(ls -A /)
  : >"$tmp/fout"
  "${vreemd[@]}" "$program" >"$tmp/uit" 2>"$tmp/fout" </dev/null &
  pid=$!
  # Until it says why (then it waits on its box) or ends; the bound only
  # against a hang, as a start under load can take long.
  SECONDS=0
  until grep -q '^Donavo2021: ' "$tmp/fout" || ! kill -0 $pid 2>/dev/null || ((SECONDS > 60)); do sleep 0.05; done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  if ! grep -q '^Donavo2021: Er is geen thuismap gevonden' "$tmp/fout" || [[ $(ls -A /) != "$voor" ]]; then
    echo "FOUT (geen thuismap): stderr:"; cat "$tmp/fout"; fouten=1
  else
    echo "goed (geen thuismap): $(head -1 "$tmp/fout")"
  fi
  if [[ -n ${installeerder:-} ]]; then
    "${vreemd[@]}" "$installeerder" >"$tmp/uit" 2>"$tmp/fout" </dev/null
    rc=$?
    if [[ $rc -ne 1 ]] || ! grep -q '^zendaal-installeren: Er is geen thuismap gevonden' "$tmp/fout" || \
       [[ $(ls -A /) != "$voor" ]]; then
      echo "FOUT (installeerder, geen thuismap): exit $rc, stderr:"; cat "$tmp/fout"; fouten=1
    else
      echo "goed (installeerder, geen thuismap): $(cat "$tmp/fout")"
    fi
  fi
fi
# A home spelled as the root ("/.", "/..", "/tmp/..", "//./") is no home
# either: the same answer from the program and the installer, and nothing
# made at the root of the file system.
if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null && ! getent passwd 54321 >/dev/null; then
  wortel_runtime=$(mktemp -d)
  chown 54321:54321 "$wortel_runtime"
  voor=$(ls -A /)
  for thuis in "/." "/.." "/tmp/.." "//./"; do
    als=(setpriv --reuid=54321 --regid=54321 --clear-groups env -u XDG_CONFIG_HOME -u XDG_DATA_HOME
         HOME="$thuis" XDG_RUNTIME_DIR="$wortel_runtime" QT_QPA_PLATFORM=offscreen)
    "${als[@]}" "$program" >"$tmp/uit" 2>"$tmp/fout" </dev/null &
    pid=$!
    for _ in $(seq 200); do
      grep -q '^Donavo2021: ' "$tmp/fout" && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.05
    done
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    if ! grep -q '^Donavo2021: Er is geen thuismap gevonden' "$tmp/fout" || [[ $(ls -A /) != "$voor" ]]; then
      echo "FOUT (HOME=$thuis): stderr:"; cat "$tmp/fout"; fouten=1
    else
      echo "goed (HOME=$thuis): $(head -1 "$tmp/fout")"
    fi
    [[ -n $installeerder ]] || continue
    "${als[@]}" "$installeerder" >"$tmp/uit" 2>"$tmp/fout" </dev/null
    rc=$?
    if [[ $rc -ne 1 ]] || ! grep -q '^zendaal-installeren: Er is geen thuismap gevonden' "$tmp/fout" || \
       [[ $(ls -A /) != "$voor" ]]; then
      echo "FOUT (installeerder, HOME=$thuis): exit $rc, stderr:"; cat "$tmp/fout"; fouten=1
    else
      echo "goed (installeerder, HOME=$thuis): $(cat "$tmp/fout")"
    fi
  done
  rm -rf "$wortel_runtime"
fi
exit $fouten
