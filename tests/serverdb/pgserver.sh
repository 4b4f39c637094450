#!/bin/sh
# A private PostgreSQL server for the agency-library tests and benchmarks, on a Unix socket in a short
# temporary folder, apart from the package's own cluster.
#
#   pgserver.sh start INFO SQLDIR...   starts a server, loads every *.sql of each SQLDIR (in name order)
#                                      into the template database "tw_template", makes a login role
#                                      with a password made for this run, and writes INFO (mode 600):
#                                      the socket folder, port, roles and password
#   pgserver.sh stop INFO              stops the server that INFO names and removes its folder and INFO
#
# TW_PGCLUSTER_CACHE=DIR keeps a fresh cluster in DIR (and DIR.stamp) to copy at the next start.
#
# initdb and the server refuse to run as root: under root they run as the package's postgres account
# in a folder it owns; under any other user, as that user.
set -eu

usage() { echo "usage: $0 start INFO SQLDIR... | stop INFO" >&2; exit 2; }
[ $# -ge 2 ] || usage
cmd=$1
info=$2
shift 2

port=55432
template=tw_template

bindir=$(pg_config --bindir 2>/dev/null || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  for d in /usr/lib/postgresql/*/bin; do
    if [ -x "$d/initdb" ]; then bindir=$d; fi
  done
fi

if [ "$(id -u)" = 0 ]; then
  owner=postgres
else
  owner=$(id -un)
fi

as_owner() {
  if [ "$(id -u)" = 0 ]; then
    runuser -u "$owner" -- "$@"
  else
    "$@"
  fi
}

field() { sed -n "s/^$1=//p" "$2" | head -n 1; }

stop_server() {
  [ -f "$1" ] || return 0
  folder=$(field folder "$1")
  if [ -n "$folder" ] && [ -f "$folder/data/postmaster.pid" ] && [ -x "$bindir/pg_ctl" ]; then
    as_owner "$bindir/pg_ctl" -D "$folder/data" -m fast -w -t 30 stop >/dev/null 2>&1 ||
      as_owner "$bindir/pg_ctl" -D "$folder/data" -m immediate -w -t 30 stop >/dev/null 2>&1 || true
  fi
  case "$folder" in
    /tmp/twpg.*) rm -rf "$folder" ;;
  esac
  rm -f "$1"
}

fail() {
  echo "pgserver: $1" >&2
  for log in "$folder/initdb.log" "$folder/server.log" "$folder/load.log"; do
    if [ -f "$log" ]; then
      echo "---- $(basename "$log") (last lines) ----" >&2
      tail -n 25 "$log" >&2
    fi
  done
  exit 1
}

start_server() {
  [ -n "$bindir" ] && [ -x "$bindir/initdb" ] ||
    { echo "pgserver: initdb not found; the postgresql package is missing (run scripts/deps.sh)" >&2; exit 1; }
  if [ "$(id -u)" = 0 ] && ! id "$owner" >/dev/null 2>&1; then
    echo "pgserver: running as root needs the '$owner' account that the postgresql package creates" >&2
    exit 1
  fi
  stop_server "$info"   # a server left behind by an interrupted run

  umask 077
  folder=$(mktemp -d /tmp/twpg.XXXXXX)
  started=
  trap 'if [ -n "$started" ]; then as_owner "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true; fi; rm -rf "$folder"' EXIT
  [ "$(id -u)" = 0 ] && chown "$owner" "$folder"

  locale=C.UTF-8
  locale -a 2>/dev/null | grep -qi '^c\.utf-\?8$' || locale=C
  # With TW_PGCLUSTER_CACHE (the build's tests set it) a fresh cluster is made once and copied for
  # each start: initdb costs a second or more, the copy a tenth. The cache is made again when the
  # server's version, the locale or the owner differ from those it was made with.
  cache=${TW_PGCLUSTER_CACHE:-}
  stamp="$("$bindir/postgres" --version 2>/dev/null) $locale $owner"
  if [ -n "$cache" ] && [ -f "$cache/PG_VERSION" ] && [ "$(cat "$cache.stamp" 2>/dev/null)" = "$stamp" ]; then
    cp -a "$cache" "$folder/data" || fail "copying the cached cluster $cache failed"
  else
    as_owner "$bindir/initdb" -D "$folder/data" -U "$owner" -E UTF8 --locale="$locale" -A trust -N \
      >"$folder/initdb.log" 2>&1 || fail "initdb failed"
    if [ -n "$cache" ]; then
      rm -rf "$cache" "$cache.stamp"
      if cp -a "$folder/data" "$cache.tmp.$$" && mv -T "$cache.tmp.$$" "$cache"; then
        printf '%s' "$stamp" >"$cache.stamp"
      fi
      rm -rf "$cache.tmp.$$"
    fi
  fi

  # The administrator logs in by the socket's trust; every other role needs its password (scram).
  printf 'local all %s trust\nlocal all all scram-sha-256\n' "$owner" >"$folder/data/pg_hba.conf"

  as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$folder' -c port=$port -c fsync=off -c synchronous_commit=off -c jit=off -c full_page_writes=off -c max_connections=300 -c password_encryption=scram-sha-256" \
    start >/dev/null 2>&1 || fail "the server did not start"
  started=1

  psql_admin() { "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$folder" -p "$port" -U "$owner" "$@"; }

  role="tw_run_$(od -An -N4 -tx1 /dev/urandom | tr -d ' \n')"
  password=$(od -An -N18 -tx1 /dev/urandom | tr -d ' \n')
  # The password goes through standard input, never a command line.
  printf "CREATE ROLE %s LOGIN PASSWORD '%s';\nCREATE DATABASE %s;\n" "$role" "$password" "$template" |
    psql_admin -d postgres >"$folder/load.log" 2>&1 || fail "could not create the role and the template database"

  # Every file in one session, in order, then the grants (standard input, read after the files);
  # on an error psql stops and its message names the file and line.
  ndirs=$#
  for dir in "$@"; do   # the list is read once, before the loop adds to it
    for f in "$dir"/*.sql; do
      if [ -f "$f" ]; then set -- "$@" -f "$f"; fi
    done
  done
  shift "$ndirs"   # what is left: -f FILE for every file
  printf 'GRANT USAGE ON SCHEMA dbo, public TO %s;\nGRANT ALL ON ALL TABLES IN SCHEMA dbo, public TO %s;\nGRANT ALL ON ALL SEQUENCES IN SCHEMA dbo, public TO %s;\nGRANT EXECUTE ON ALL ROUTINES IN SCHEMA dbo, public TO %s;\n' \
    "$role" "$role" "$role" "$role" | psql_admin -d "$template" "$@" -f - >>"$folder/load.log" 2>&1 ||
    fail "loading the SQL files or granting the run's role its rights failed"

  tmp="$info.tmp"
  rm -f "$tmp"
  {
    echo "folder=$folder"
    echo "port=$port"
    echo "admin=$owner"
    echo "role=$role"
    echo "password=$password"
    echo "template=$template"
    echo "bindir=$bindir"
  } >"$tmp"
  chmod 600 "$tmp"
  mv -f "$tmp" "$info"
  trap - EXIT
  echo "pgserver: PostgreSQL running on $folder (port $port), template $template"
}

case "$cmd" in
  start) [ $# -ge 0 ] && start_server "$@" ;;
  stop) stop_server "$info" ;;
  *) usage ;;
esac
