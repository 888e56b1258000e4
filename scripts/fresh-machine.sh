#!/usr/bin/env bash
# Tries the README's two commands on a freshly installed Debian 12, as a new
# user would: bootstraps Debian 12 minbase into a folder of its own, copies
# this work tree into it (what git tracks, with uncommitted changes, and new
# files that are not ignored), and inside it with chroot runs
#   bash scripts/run.sh    (set-up, build, and the program on the samples: it
#                           must still be running after a while; it is then
#                           ended)
#   bash scripts/test.sh   (set-up, build, every test)
# and then installs the built Debian package with apt and runs the install
# check on the installed package (scripts/install-check.sh BUILD --system).
# /proc, /dev and /sys are bound into the folder for the two runs and unbound
# again whatever happens; the folder is removed only once nothing is mounted
# in it any more (otherwise it is left and named). Needs root.
#   scripts/fresh-machine.sh [--keep]      (--keep leaves the folder)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
keep=no
[ "${1:-}" = --keep ] && keep=yes

say() { echo "fresh-machine: $*"; }
[ "$(id -u)" -eq 0 ] || { say "needs root (debootstrap, chroot, mount)"; exit 2; }

if ! command -v debootstrap >/dev/null; then
  say "installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap >/dev/null ||
    { say "debootstrap cannot be installed"; exit 2; }
fi

work=$(mktemp -d /var/tmp/yorne-fresh.XXXXXX)
root="$work/root"
log="$work/log"
mkdir -p "$root" "$log"
mounted=()

# Every process whose root is the folder.
inside_pids() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
  done
}
still_mounted() { grep -F " $root/" /proc/self/mountinfo | grep -q .; }

cleanup() {
  local pids
  pids=$(inside_pids)
  if [ -n "$pids" ]; then
    kill $pids 2>/dev/null
    sleep 2
    pids=$(inside_pids)
    [ -n "$pids" ] && kill -9 $pids 2>/dev/null && sleep 1
  fi
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null
  done
  if still_mounted; then
    say "something is still mounted in $root: the folder is left as it is"
    grep -F " $root/" /proc/self/mountinfo | awk '{print "  " $5}'
  elif [ "$keep" = yes ]; then
    say "the folder is kept: $work"
  else
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

bind() {
  mkdir -p "$root$1"
  mount --rbind "$1" "$root$1" || { say "cannot bind $1"; exit 1; }
  mounted+=("$root$1")
  mount --make-rslave "$root$1"
}

started=$(date +%s)
elapsed() { echo $(($(date +%s) - started)); }
step_start=0
step() {
  step_start=$(date +%s)
  say "$* ..."
}
step_done() { say "  done in $(($(date +%s) - step_start)) s"; }

step "bootstrapping Debian 12 minbase into $root"
mirror=http://deb.debian.org/debian
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log/debootstrap.log" 2>&1 ||
  { tail -20 "$log/debootstrap.log"; say "FAIL: debootstrap"; exit 1; }
step_done
# The name server, and the host's settings for reaching the archive (only
# the Acquire settings: an old snapshot's Release file needs them), so that
# apt inside reaches what the host reaches.
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
for conf in /etc/apt/apt.conf.d/*; do
  grep -q '^Acquire::' "$conf" 2>/dev/null && cp "$conf" "$root/etc/apt/apt.conf.d/"
done

step "copying the work tree"
dest="$root/root/yorne"
mkdir -p "$dest"
# Files deleted in the work tree but still tracked are left out.
existing() { local f; while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done; }
(cd "$top" && git ls-files -co --exclude-standard -z | existing | tar --null -T - -cf -) | tar -xf - -C "$dest" ||
  { say "FAIL: the work tree could not be copied"; exit 1; }
step_done

bind /proc
bind /dev
bind /sys

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# One step in the root with its output in $log/NAME.log; when it fails, the
# end of the log is shown, the folder kept and the run ends.
#   in_root_step NAME LINES WHAT SCRIPT
in_root_step() {
  local name=$1 lines=$2 what=$3 status
  in_root bash -c "$4" >"$log/$name.log" 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    tail -"$lines" "$log/$name.log"
    say "FAIL: $what ended with $status after $(elapsed) s (log: $log/$name.log)"
    keep=yes
    exit 1
  fi
}

# --- the first command: set-up, build and the program on the samples. The
# program is up when it has run for a while; it is then ended.
step "bash scripts/run.sh"
in_root bash -c 'cd /root/yorne && QT_QPA_PLATFORM=offscreen exec bash scripts/run.sh' >"$log/run.log" 2>&1 &
run=$!
program="$dest/build/bin/YBF12"
up_since=0
while kill -0 "$run" 2>/dev/null; do
  found=no
  for p in $(inside_pids); do
    [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$program" ] && found=yes
  done
  if [ "$found" = yes ]; then
    [ "$up_since" -eq 0 ] && up_since=$(date +%s)
    [ $(($(date +%s) - up_since)) -ge 15 ] && break
  fi
  sleep 1
done
if [ "$up_since" -eq 0 ] || ! kill -0 "$run" 2>/dev/null; then
  wait "$run"
  tail -30 "$log/run.log"
  say "FAIL: scripts/run.sh did not start the program (exit $?) after $(elapsed) s"
  exit 1
fi
kill $(inside_pids) 2>/dev/null
wait "$run" 2>/dev/null
step_done
say "  the program ran for 15 s on the samples"

step "bash scripts/test.sh"
in_root_step test 40 "scripts/test.sh" 'cd /root/yorne && exec bash scripts/test.sh'
step_done
grep -E '^(100% tests passed|== all tests passed|e2e:|install-check:)' "$log/test.log" | sed 's/^/  /'

# --- the package as a user installs it: the build's .deb through apt, which
# fetches what it depends on, then the installed program checked where apt
# put it (its files, and the program run, also on a fare data file).
step "apt-get install -y ./<the package>.deb"
in_root_step apt 30 "installing the package with apt" 'set -e; cd /root/yorne; rm -rf /root/deb
  cpack -G DEB --config build/CPackConfig.cmake -B /root/deb
  cd /root/deb; deb=$(ls *.deb | head -1)
  DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb"'
step_done
step "bash scripts/install-check.sh build --system"
in_root_step installed 30 "the installed package's check" 'cd /root/yorne && exec bash scripts/install-check.sh build --system'
step_done
grep -E '^install-check:' "$log/installed.log" | sed 's/^/  /'
say "PASS in $(elapsed) s"
