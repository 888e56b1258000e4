#!/usr/bin/env bash
# Installs a build as a package would (DESTDIR, prefix /usr) into a temporary
# folder and checks it as a desktop sees it: exactly the expected files, the
# desktop entry and the metainfo valid, every man page rendering without a
# warning and compressed as Debian has them, the copyright file in Debian's
# machine-readable form naming the metainfo's license, nothing linking back
# into the build folder, and the installed
# program starting with both windows and ending cleanly. Run by the installer
# (who can write the program's folder) it keeps its settings beside the
# program; run by a user who cannot, in the user's config folder, and reads
# them back from there. A second install with --prefix checks that the
# files naming folders follow the prefix. With --deb it also builds the
# Debian package and checks its files, its dependencies and what lintian
# finds in it. With --system it checks the package as installed on this
# machine (by apt, from the build's .deb) in place of a temporary install:
# its files, and the installed program run as above.
#   scripts/install-check.sh BUILD_DIR [--deb | --system]
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: install-check.sh BUILD_DIR [--deb]}" && pwd)
deb_too=no
system=no
[ "${2:-}" = --deb ] && deb_too=yes
[ "${2:-}" = --system ] && system=yes
facts="$build/install-facts.txt"
unset QT_QPA_PLATFORM

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  chmod -R u+w "$tmp" 2>/dev/null
  rm -rf "$tmp"
}
fail() {
  echo "install-check: FAIL: $*"
  exit 1
}
tmp=$(mktemp -d)
trap cleanup EXIT
# The unprivileged run below reads the installed copy.
chmod 755 "$tmp"

[ -f "$facts" ] || fail "$facts is missing: configure and build $build first"
fact() { sed -n "s/^$1=//p" "$facts"; }
model=$(fact model)
app_id=$(fact app_id)
package=$(fact package)
bindir=$(fact bindir)
datadir=$(fact datadir)
mandir=$(fact mandir)
docdir=$(fact docdir)
IFS=';' read -r -a tools <<<"$(fact tools)"
IFS=';' read -r -a icon_sizes <<<"$(fact icon_sizes)"
audio_module=$(fact audio_module)
hardening=$(fact hardening)

# --- the files
if [ "$system" = yes ]; then
  # The installer's run keeps its settings beside the installed program.
  [ "$(id -u)" -eq 0 ] || fail "--system is run by root, the installer"
  root=""
  dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    fail "the package $package is not installed"
else
  root="$tmp/root"
  DESTDIR="$root" cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log"; fail "cmake --install failed"; }
fi
inst="$root/usr"
# The files installed: those of the package on this machine, or all under
# the temporary folder.
installed_files() {
  if [ "$system" = yes ]; then
    dpkg-query -L "$package" | while IFS= read -r f; do
      [ -f "$f" ] || [ -L "$f" ] && echo "${f#/usr/}"
    done | sort
  else
    (cd "$inst" && find . -type f -o -type l | sed 's|^\./||' | sort)
  fi
}
share="$datadir/$package"

expected=("$bindir/$model" "$mandir/man1/$model.1.gz" "$datadir/applications/$app_id.desktop"
  "$datadir/metainfo/$app_id.metainfo.xml" "$datadir/icons/hicolor/scalable/apps/$app_id.svg"
  "$datadir/mime/packages/$app_id.xml" "$docdir/README.md" "$docdir/screenshot.png" "$docdir/copyright" "$docdir/changelog.gz" "$datadir/lintian/overrides/$package" "$audio_module")
for tool in "${tools[@]}"; do expected+=("$bindir/$tool" "$mandir/man1/$tool.1.gz"); done
for size in "${icon_sizes[@]}"; do expected+=("$datadir/icons/hicolor/${size}x$size/apps/$app_id.png"); done
# The samples: a fare data file for each fare source, every other file as it is.
for file in "$top"/samples/*; do
  name=$(basename "$file")
  if [[ "$name" =~ ^[0-9]+\.csv$ ]]; then
    expected+=("$share/samples/${name%.csv}.hy3")
  elif [ "$name" != CMakeLists.txt ] && [ -f "$file" ]; then
    expected+=("$share/samples/$name")
  fi
done
for plugin in "$top"/assets/plugins/*.4SP; do expected+=("$share/plugins/$(basename "$plugin")"); done
installed_files >"$tmp/installed.txt"
printf '%s\n' "${expected[@]}" | sort >"$tmp/expected.txt"
if ! diff -u "$tmp/expected.txt" "$tmp/installed.txt" >"$tmp/files.diff"; then
  cat "$tmp/files.diff"
  fail "the installed files differ from the expected ones (- missing, + unexpected)"
fi
for prog in "$model" "${tools[@]}"; do
  [ -x "$inst/$bindir/$prog" ] || fail "$bindir/$prog is not executable"
  # Whole outputs are read first: with pipefail, grep -q ending a pipe early fails it.
  dynamic=$(readelf -d "$inst/$bindir/$prog")
  grep -E 'R(UN)?PATH' <<<"$dynamic" | grep -qF "$build" &&
    fail "$bindir/$prog still looks for libraries in the build folder"
  libs=$(ldd "$inst/$bindir/$prog")
  grep -q 'not found' <<<"$libs" && fail "$bindir/$prog misses a library: $(grep 'not found' <<<"$libs")"
  # What a run may never need is opened when first used, never linked.
  lazy=$(grep -oE 'NEEDED.*\[lib(fluidsynth|mecab|espeak-ng|zint|zip|sndfile|Qt6Multimedia)\.so[^]]*\]' <<<"$dynamic" ||
    true)
  [ -z "$lazy" ] || fail "$bindir/$prog links what it should open when first needed: $lazy"
done
# The audio-device module the program opens once its windows are up.
module_libs=$(ldd "$inst/$audio_module")
grep -q 'not found' <<<"$module_libs" && fail "$audio_module misses a library: $(grep 'not found' <<<"$module_libs")"
grep -q 'libQt6Multimedia' <<<"$module_libs" || fail "$audio_module does not link Qt Multimedia"
for size in "${icon_sizes[@]}"; do
  got=$(identify -format '%wx%h' "$inst/$datadir/icons/hicolor/${size}x$size/apps/$app_id.png" 2>/dev/null)
  [ "$got" = "${size}x$size" ] || fail "the ${size}x$size icon is ${got:-not a picture}"
done
colours=$(convert "$inst/$datadir/icons/hicolor/48x48/apps/$app_id.png" -format '%k' info:)
[ "$colours" -gt 8 ] || fail "the 48x48 icon looks empty ($colours colours)"
# The installed converter gives back the sources of the installed samples
# (they are written in its canonical CSV form).
for hy3 in "$inst/$share"/samples/*.hy3; do
  route=$(basename "$hy3" .hy3)
  env -i PATH=/usr/bin:/bin "$inst/$bindir/hy3conv" to-csv "$hy3" "$tmp/$route.csv" ||
    fail "the installed hy3conv cannot read the installed sample $route.hy3"
  cmp -s "$tmp/$route.csv" "$top/samples/$route.csv" || fail "the installed sample $route.hy3 is not samples/$route.csv"
done
# The installed reading check reads every installed sample announcement
# without an unread word.
if [ -x "$inst/$bindir/yomicheck" ]; then
  for tape in "$inst/$share"/samples/*tp.csv; do
    env -i PATH=/usr/bin:/bin HOME="$tmp" "$inst/$bindir/yomicheck" --no-user "$tape" >"$tmp/yomi.log" 2>&1 ||
      { cat "$tmp/yomi.log"; fail "the installed yomicheck finds unread words in $(basename "$tape")"; }
  done
fi
echo "install-check: ${#expected[@]} files installed as expected"

# --- the desktop entry and the metainfo
desktop="$inst/$datadir/applications/$app_id.desktop"
# Hints only suggest more categories; warnings and errors fail.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
out=$(grep -v ': hint: ' <<<"$out")
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx "Name\[ja\]=.*" "$desktop" && grep -qx "Comment\[ja\]=.*" "$desktop" && grep -qx "Comment=.*" "$desktop" ||
  fail "the desktop entry lacks its English or Japanese name and comment"
grep -qx "Exec=$model %f" "$desktop" || fail "the desktop entry does not start $model on a file (%f)"
grep -qx "MimeType=application/x-yorne-fare;" "$desktop" || fail "the desktop entry does not open fare data files"
# The fare data files' type as the system's database takes it in.
mkdir -p "$tmp/mime/packages"
cp "$inst/$datadir/mime/packages/$app_id.xml" "$tmp/mime/packages/"
# (It names a folder outside the search path; the folder is the temporary one's.)
out=$(XDG_DATA_DIRS="$tmp" XDG_DATA_HOME="$tmp" update-mime-database "$tmp/mime" 2>&1) ||
  fail "update-mime-database: $out"
[ -z "$out" ] || fail "update-mime-database: $out"
grep -qx '50:application/x-yorne-fare:\*\.hy3' "$tmp/mime/globs2" || fail "*.hy3 is not application/x-yorne-fare"
workdir=$(sed -n 's/^Path=//p' "$desktop")
[ "$workdir" = "/usr/$share/samples" ] || fail "the desktop entry starts in '$workdir'"
[ -f "$root$workdir/1.hy3" ] || fail "the desktop entry's folder has no sample route"
metainfo="$inst/$datadir/metainfo/$app_id.metainfo.xml"
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
# The whole tree too: the metainfo with the desktop entry it launches.
# (On this machine's own tree the other packages' metainfo would be checked too.)
if [ "$system" = no ]; then
  out=$(appstreamcli validate-tree --no-net --no-color "$inst" 2>&1) || fail "appstreamcli validate-tree: $out"
fi
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not name the desktop entry"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no screenshot"
grep -q "<mediatype>application/x-yorne-fare</mediatype>" "$metainfo" ||
  fail "the metainfo does not name the fare data files' type"
for prog in "$model" "${tools[@]}"; do
  grep -q "<binary>$prog</binary>" "$metainfo" || fail "the metainfo does not name the command $prog"
done
echo "install-check: desktop entry and metainfo are valid"

# --- the copyright file and the changelog, as Debian reads them
copyright="$inst/$docdir/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
license=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
[ -n "$license" ] || fail "the metainfo names no project license"
files_license=$(awk '/^Files: \*$/ {f = 1} f && /^License: / {print substr($0, 10); exit}' "$copyright")
[ "$files_license" = "$license" ] ||
  fail "the copyright file's license of all files ('$files_license') is not the metainfo's ('$license')"
# A gzip header without a file name or a time stamp: the same package each build.
gzip_header() { od -An -tx1 -N8 "$1" | tr -d ' \n'; }
[ "$(gzip_header "$inst/$docdir/changelog.gz")" = 1f8b080000000000 ] ||
  fail "changelog.gz carries a name or a time stamp"
version=$(zcat "$inst/$docdir/changelog.gz" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
[ "$version" = "$(fact version)" ] || fail "the changelog's latest version is '$version', not $(fact version)"
echo "install-check: the copyright file and the changelog are as Debian reads them"

# --- the man pages
for prog in "$model" "${tools[@]}"; do
  page="$inst/$mandir/man1/$prog.1.gz"
  [ "$(gzip_header "$page")" = 1f8b080000000000 ] || fail "$(basename "$page") carries a name or a time stamp"
  err=$(zcat "$page" | groff -man -Tutf8 -k -ww -z 2>&1)
  [ -z "$err" ] || fail "$(basename "$page") renders with warnings: $err"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$tmp/man.err") || fail "man cannot show $(basename "$page")"
  [ ! -s "$tmp/man.err" ] || fail "man shows $(basename "$page") with warnings: $(cat "$tmp/man.err")"
  grep -q "SYNOPSIS" <<<"$text" || fail "$(basename "$page") has no synopsis"
done
zgrep -qF "/usr/$share/samples" "$inst/$mandir/man1/$model.1.gz" || fail "$model.1 does not name the installed samples"
echo "install-check: man pages render without warnings"

# --- another prefix: the files that name folders follow it
other="$tmp/opt"
cmake --install "$build" --prefix "$other" >"$tmp/install-prefix.log" 2>&1 ||
  { cat "$tmp/install-prefix.log"; fail "cmake --install --prefix failed"; }
[ "$(sed -n 's/^Path=//p' "$other/$datadir/applications/$app_id.desktop")" = "$other/$share/samples" ] ||
  fail "with --prefix the desktop entry still starts elsewhere"
zgrep -qF "$other/$share/samples" "$other/$mandir/man1/$model.1.gz" || fail "with --prefix $model.1 names other folders"
[ -x "$other/$bindir/$model" ] || fail "with --prefix the program is not in $bindir/"
echo "install-check: a --prefix install follows its prefix"

# --- the installed program under Xvfb
. "$top/scripts/x11-session.sh"
start_x_session 141 190 || fail "no display for Xvfb"

# Starts the installed program as the given user (installer or user) in the
# samples folder, with the arguments after the first two; waits for both
# windows; sets app, board and ctl.
start_installed() {
  local who=$1 home=$2
  shift 2
  # A sound server that is not there: the program's sound card stays silent
  # and no sound server is started on its behalf to outlive the check.
  local env=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
    XDG_RUNTIME_DIR="$home/run" XDG_DATA_DIRS="$inst/share:/usr/share" DISPLAY="$DISPLAY" LANG=C.UTF-8
    PULSE_SERVER="unix:$home/run/no-sound-server")
  if [ "$who" = user ] && [ "$(id -u)" -eq 0 ]; then
    (cd "$inst/$share/samples" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
      env -i PATH=/usr/bin:/bin "${env[@]}" "$inst/$bindir/$model" "$@") >"$tmp/run.log" 2>&1 &
  else
    (cd "$inst/$share/samples" && exec env -i PATH=/usr/bin:/bin "${env[@]}" "$inst/$bindir/$model" "$@") \
      >"$tmp/run.log" 2>&1 &
  fi
  app=$!
  pids+=($app)
  ctl=$(find_window '集中操作盤')
  [ -n "$ctl" ] || { cat "$tmp/run.log"; fail "the installed program ($who) showed no console"; }
  board=$(find_window "ヨルネアプリケーション - 型番:$model")
  [ -n "$board" ] || fail "the installed program ($who) showed no board with its title"
}

# Answers the quit question with Yes; the program must end with status 0.
quit_installed() {
  open_quit_question "$ctl" || fail "the quit question did not appear"
  xdotool key --clearmodifiers Return
  for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app" 2>/dev/null && fail "the installed program did not end after Yes"
  wait "$app" || fail "the installed program ended with status $?"
}

settings="$model.in4"
# The installer can write the program's folder: the settings stay beside it.
mkdir -p "$tmp/installer/run" && chmod 700 "$tmp/installer/run"
start_installed installer "$tmp/installer"
# The windows carry the installed icon in its window sizes (the window
# manager's stand-in is a single 48 x 48 one); the program sets it just after
# its windows are up.
for _ in $(seq 40); do
  icons=$(xprop -id "$board" _NET_WM_ICON)
  grep -q 'Icon (64 x 64)' <<<"$icons" && break
  sleep 0.05
done
grep -q 'Icon (64 x 64)' <<<"$icons" || fail "the board does not carry the installed icon: $(head -1 <<<"$icons")"
quit_installed
[ -f "$inst/$bindir/$settings" ] || fail "run by the installer, no settings beside the program"
[ -e "$tmp/installer/.config/YorneBoard/$settings" ] && fail "run by the installer, settings in the config folder"
rm -f "$inst/$bindir/$settings"
echo "install-check: the installed program starts and ends; its installer's settings stay beside it"

# A fare data file opened as a file manager opens it (the desktop entry's
# command, the file for %f) sets its route on the board: the board then
# looks exactly as after the same route typed on the console's keypad.
board_picture() { import -window root -crop 579x284+0+0 +repage "$1" 2>/dev/null; }
fare_lit() { # whether fare cell 1 shows lit segments
  [ "$(convert "$1" -crop 57x29+177+65 -fill black +opaque 'rgb(248,210,114)' -format '%[fx:mean>0?1:0]' info: 2>/dev/null)" = 1 ]
}
declare -A key=([1]="39 102" [R]="71 130" [S]="103 130" [set]="70 156")
type_keys() { for k in "$@"; do xdotool mousemove --window "$ctl" ${key[$k]} click 1; sleep 0.3; done; }
read -r -a launch <<<"$(sed -n 's/^Exec=//p' "$desktop")"
sample="$inst/$share/samples/1.hy3"
for i in "${!launch[@]}"; do [ "${launch[i]}" = %f ] && launch[i]=$sample; done
[ "${launch[0]}" = "$model" ] || fail "the desktop entry starts '${launch[0]}'"
start_installed installer "$tmp/installer" "${launch[@]:1}"
for _ in $(seq 50); do [ "$(win_corner "$board")" = "0,0" ] && break; sleep 0.1; done
# The file is set once both windows are up: the lamp test, then the first stop.
for _ in $(seq 60); do board_picture "$tmp/opened.png" && fare_lit "$tmp/opened.png" && break; sleep 0.25; done
fare_lit "$tmp/opened.png" || { cat "$tmp/run.log"; fail "the installed program did not set the route of $sample"; }
sleep 4
board_picture "$tmp/opened.png"
type_keys R 1 S 1 set
sleep 4.5
board_picture "$tmp/typed.png"
fare_lit "$tmp/typed.png" || fail "route 1 typed on the keypad shows no fares"
changed=$(compare -metric AE "$tmp/opened.png" "$tmp/typed.png" null: 2>&1 | cut -d' ' -f1)
[ "$changed" = 0 ] || fail "the board opened on 1.hy3 differs from route 1 typed in ${changed:-unknown} pixels"
quit_installed
rm -f "$inst/$bindir/$settings"
echo "install-check: the installed program opened on a fare data file (%f) sets its route as if typed"

# A user who cannot write the program's folder: the settings go to the
# user's config folder, and the next run reads them from there.
# Run by root, the user is nobody; run by anyone else, the user is the same
# one, with the program's folder made read-only.
mkdir -p "$tmp/user/run" && chmod 700 "$tmp/user/run"
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$tmp/user"
  owner=nobody
else
  chmod a-w "$inst/$bindir"
  owner=$(id -un)
fi
start_installed user "$tmp/user"
# Moved once the program has placed it at the screen's top left.
for _ in $(seq 50); do [ "$(win_corner "$board")" = "0,0" ] && break; sleep 0.1; done
sleep 0.3
xdotool windowmove "$board" 40 30
for _ in $(seq 50); do [ "$(win_corner "$board")" = "40,30" ] && break; sleep 0.1; done
[ "$(win_corner "$board")" = "40,30" ] || fail "the board did not move to 40,30 ($(win_corner "$board"))"
quit_installed
saved="$tmp/user/.config/YorneBoard/$settings"
[ -f "$saved" ] || fail "run by a user, no settings in the config folder ($saved)"
[ "$(stat -c %U "$saved")" = "$owner" ] || fail "the user's settings belong to $(stat -c %U "$saved")"
[ -e "$inst/$bindir/$settings" ] && fail "run by a user, settings beside the program"
start_installed user "$tmp/user"
# The settings are read once both windows are shown.
for _ in $(seq 50); do [ "$(win_corner "$board")" = "40,30" ] && break; sleep 0.1; done
[ "$(win_corner "$board")" = "40,30" ] || fail "the user's settings were not read back: board at $(win_corner "$board")"
quit_installed
chmod u+w "$inst/$bindir"
installed_files >"$tmp/after-runs.txt"
diff -u "$tmp/installed.txt" "$tmp/after-runs.txt" >"$tmp/runs.diff" ||
  { cat "$tmp/runs.diff"; fail "the runs left files in the installed folders"; }
echo "install-check: a user's settings go to and come back from the config folder"

# --- the Debian package (with --deb): its files are those of the install,
# and it depends on the linked libraries' packages and on what the program
# opens only while it runs.
if [ "$deb_too" = yes ]; then
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; fail "cpack -G DEB failed"; }
  deb=$(ls "$tmp"/deb/*.deb 2>/dev/null | head -1)
  [ -n "$deb" ] || fail "cpack wrote no .deb"
  depends=$(dpkg-deb -f "$deb" Depends)
  # The lazily opened libraries' packages come from cmake/lazy-libraries.txt.
  lazy_packages=$(fact lazy_packages | tr ';' ' ')
  [ -n "$lazy_packages" ] || fail "$facts names no lazily opened library's package"
  for p in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 $lazy_packages \
    mecab-ipadic-utf8 skkdic-extra espeak-ng-data timgm6mb-soundfont fonts-ipafont-gothic \
    fonts-ipafont-mincho qt6-qpa-plugins hicolor-icon-theme; do
    grep -qE "(^|, )$p( \(|,|$)" <<<"$depends" || fail "the package does not depend on $p: $depends"
  done
  # apt, without installing anything, finds every dependency among the known packages.
  apt-get -s install "$deb" >"$tmp/apt.log" 2>&1 && grep -q '^Inst yorne-board ' "$tmp/apt.log" ||
    { cat "$tmp/apt.log"; fail "apt cannot install the package's dependencies"; }
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort >"$tmp/deb-files.txt"
  diff -u "$tmp/installed.txt" "$tmp/deb-files.txt" >"$tmp/deb.diff" ||
    { cat "$tmp/deb.diff"; fail "the package's files differ from the install's"; }
  echo "install-check: $(basename "$deb") holds the install and depends on what the program needs"
  # The program's module is none of the system's libraries: installing the
  # package runs no ldconfig, nor any other script.
  scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E '(pre|post)(inst|rm)$' || true)
  [ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"
  # lintian: no error and no warning. A build without the packaged hardening
  # flags (-DYORNE_PACKAGE_HARDENING=ON) is only told what it lacks.
  command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
  lintian -EIL +pedantic --fail-on error --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1
  status=$?
  grep -E '^[EWIPX]: ' "$tmp/lintian.log" >"$tmp/lintian-tags.txt"
  if [ "$hardening" != ON ]; then
    grep -E ': hardening-' "$tmp/lintian-tags.txt" | sed 's/^/install-check: (without hardening) /'
    sed -i '/: hardening-/d' "$tmp/lintian-tags.txt"
  fi
  if [ "$status" -ne 0 ] || grep -qE '^[EW]: ' "$tmp/lintian-tags.txt"; then
    cat "$tmp/lintian.log"
    fail "lintian finds errors or warnings in $(basename "$deb") (status $status)"
  fi
  counts=$(for level in E W I P X; do echo -n "$level=$(grep -c "^$level: " "$tmp/lintian-tags.txt") "; done)
  echo "install-check: lintian finds no error and no warning (${counts% })"
fi
echo "install-check: all checks passed"
