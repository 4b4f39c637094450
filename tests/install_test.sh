#!/bin/sh
# The installed program folder: the program, the template, the help file and the report templates; books already there
# are never overwritten by an install.  Usage: install_test.sh CMAKE BUILD_DIR
set -e
cmake="$1"
build="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/dbs"
printf 'the treasurer books' > "$home/dbs/tw_data.mdb"
for pass in 1 2; do
  "$cmake" --install "$build" --prefix "$home" > /dev/null
done
fail() { echo "install_test: $*" >&2; exit 1; }
[ -x "$home/Tarnwick" ] || fail "no program"
[ -f "$home/Tarnwick.html" ] || fail "no help file"
for folder in 1998 2002 2007 misc common; do
  [ -d "$home/Reports/$folder" ] || fail "no Reports/$folder"
done
cmp -s "$home/Reports/2007/kdf-1000.twt" "$build/Reports/2007/kdf-1000.twt" || fail "the report templates were not installed"
cmp -s "$home/dbs/tw_data_empty.mdb" "$build/dbs/tw_data_empty.mdb" || fail "the template differs"
[ "$(cat "$home/dbs/tw_data.mdb")" = "the treasurer books" ] || fail "the books were overwritten"
[ -z "$(find "$home/dbs" -name 'tw_data.mdb?*')" ] || fail "something beside the books was installed"
echo "install_test: ok"
