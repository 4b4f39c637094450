#!/bin/sh
# scripts/run.sh as a newcomer meets it: without a display it ends at once, before it installs or
# builds anything, and says how to give it one; a program folder inside the source tree is refused
# before it is made; with a display it installs, builds and starts the program as before.
# Usage: runscript_test.sh RUN_SH
set -e
run="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
tree="$tmp/tree"
mkdir -p "$tree/scripts" "$tmp/bin" "$tmp/away"
cp "$run" "$tree/scripts/run.sh"
# Stand-ins that only note that they ran: the packages, the build, the install and the program.
printf 'echo deps >> "%s/steps"\n' "$tmp" > "$tree/scripts/deps.sh"
printf 'echo build >> "%s/steps"\n' "$tmp" > "$tree/scripts/build.sh"
cat > "$tmp/bin/cmake" <<STUB
#!/bin/sh
echo install >> "$tmp/steps"
prefix=""
while [ \$# -gt 0 ]; do [ "\$1" = "--prefix" ] && prefix="\$2"; shift; done
printf '#!/bin/sh\necho started >> "$tmp/steps"\n' > "\$prefix/Tarnwick"
chmod +x "\$prefix/Tarnwick"
STUB
chmod +x "$tmp/bin/cmake"

fail() { echo "runscript_test: $*" >&2; exit 1; }
# Runs run.sh from $tmp with the environment given; its status in $status, its words in $tmp/said.
start() {
  rm -f "$tmp/steps"
  status=0
  (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$tmp/bin:$PATH" HOME="$tmp/away" "$@" \
     sh "$tree/scripts/run.sh" > "$tmp/said" 2>&1) || status=$?
}
steps() { [ -f "$tmp/steps" ] && tr '\n' ' ' < "$tmp/steps"; true; }

start
[ "$status" -ne 0 ] || fail "without a display run.sh did not fail"
grep -q "needs a graphical display" "$tmp/said" || fail "without a display it does not say why: $(cat "$tmp/said")"
grep -q "xvfb-run" "$tmp/said" || fail "without a display it does not say how to give one"
[ -z "$(steps)" ] || fail "without a display it still ran: $(steps)"

for inside in "$tree/home" "$tree"; do
  start DISPLAY=:99 TARNWICK_HOME="$inside"
  [ "$status" -ne 0 ] || fail "a program folder inside the source tree ($inside) was taken"
  grep -q "inside the source tree" "$tmp/said" || fail "the refusal does not say why: $(cat "$tmp/said")"
  [ -z "$(steps)" ] || fail "the refusal came after: $(steps)"
done
[ ! -e "$tree/home" ] || fail "the refused program folder was made"
ln -s "$tree/linked" "$tmp/link"
start DISPLAY=:99 TARNWICK_HOME="$tmp/link/home"
[ "$status" -ne 0 ] || fail "a link into the source tree was taken"
[ ! -e "$tree/linked" ] || fail "the folder behind the link was made"

# A relative folder is the one beside where run.sh was started, not inside the tree it cds to.
start DISPLAY=:99 TARNWICK_HOME=books
[ "$status" -eq 0 ] || fail "with a display it failed: $(cat "$tmp/said")"
[ "$(steps)" = "deps build install started " ] || fail "with a display it ran: $(steps)"
[ -x "$tmp/books/Tarnwick" ] || fail "the program was not installed beside where run.sh was started"

start WAYLAND_DISPLAY=wayland-0
[ "$status" -eq 0 ] || fail "with a Wayland display it failed: $(cat "$tmp/said")"
[ -x "$tmp/away/Tarnwick/Tarnwick" ] || fail "the program folder is not ~/Tarnwick by default"
echo "runscript_test: ok"
