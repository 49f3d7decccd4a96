#!/usr/bin/env bash
# school-server.sh start|stop|restart|halt <folder>: a throw-away PostgreSQL server holding a
# school's logbook, for the tests.
#   start    makes a fresh cluster in <folder> (removing one this script made there before) and
#            starts it on a free loopback port: database `school` with data/school/setup.sql
#            run into it, students ann, bob and student01..student30, instructor cy, each with a
#            password of its own, made here
#   stop     stops it (the cluster stays); restart starts it again on the same port
#   halt     stops it and removes <folder>
# What the tests read from <folder>:
#   server.conf  libpq's connection words for the logins, without user or password
#   pgpass       the logins' passwords, in libpq's password-file format (PGPASSFILE)
#   admin.conf   the superuser's connection words: over the unix socket, from this machine's user
#                who ran the script alone, with no password
#   server.crt   the server's self-signed certificate, for sslrootcert=
#   run/         the cluster, its socket and its log, server.log
# Every connection over TCP needs its login's password; TLS is offered and not required, and
# `SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()` tells whether a connection uses it.
# As root the cluster is made and run by `nobody`, since PostgreSQL refuses to run as root.
set -euo pipefail

fail() {
  echo "school-server: $*" >&2
  exit 1
}

[ $# -eq 2 ] && [ -n "$2" ] || {
  echo "usage: school-server.sh start|stop|restart|halt <folder>" >&2
  exit 2
}
command=$1
folder=$(realpath -m -- "$2")
setup_sql=$(realpath -- "$(dirname "$0")/../data/school/setup.sql")
# Only a folder holding this mark is ever removed.
mark=$folder/.school-server
students=(ann bob)
for n in $(seq -w 1 30); do
  students+=("student$n")
done
instructors=(cy)
superuser=school_admin
port=

postgres_bin() {
  local newest
  newest=$(find /usr/lib/postgresql -mindepth 3 -maxdepth 3 -path '*/bin/initdb' 2>/dev/null | sort -V | tail -n 1)
  if [ -n "$newest" ]; then
    dirname "$newest"
  elif command -v initdb >/dev/null 2>&1; then
    dirname "$(command -v initdb)"
  else
    fail "no PostgreSQL server here (initdb is neither in /usr/lib/postgresql/<version>/bin nor on PATH)"
  fi
}
bin=$(postgres_bin)
psql=$bin/psql
[ -x "$psql" ] || psql=psql

if [ "$(id -u)" -eq 0 ]; then
  server_user=nobody
  server_group=$(id -gn nobody 2>/dev/null) || fail "running as root, but there is no user 'nobody' to run the server"
  as_server=(runuser -u "$server_user" --)
else
  server_user=$(id -un)
  server_group=$(id -gn)
  as_server=()
fi

# The cluster and its socket live in <folder>/run, or where that link points: a private
# temporary folder, when the server's user cannot reach <folder> or the socket's path would be
# too long for a unix socket.
run_folder() {
  readlink -f -- "$folder/run"
}

cluster_running() {
  [ -e "$folder/run" ] && "${as_server[@]}" "$bin/pg_ctl" status -D "$(run_folder)/cluster" >/dev/null 2>&1
}

start_cluster() {
  local run log
  run=$(run_folder)
  log=$run/server.log
  (cd "$run" && "${as_server[@]}" "$bin/pg_ctl" start -w -t 60 -D "$run/cluster" -l "$log" >/dev/null) ||
    fail "the server did not start: $(grep -m 1 -E 'FATAL|ERROR|could not' "$log" 2>/dev/null || echo "see $log")"
}

stop_cluster() {
  cluster_running || return 0
  "${as_server[@]}" "$bin/pg_ctl" stop -w -t 60 -m fast -D "$(run_folder)/cluster" >/dev/null ||
    fail "the server in $folder did not stop"
}

halt() {
  [ -e "$folder" ] || return 0
  [ -e "$mark" ] || fail "$folder was not made by this script, so it is left as it is"
  stop_cluster
  local run
  run=$(run_folder)
  local private
  private=$(dirname "$run")
  if [ -L "$folder/run" ] && [[ "$(basename "$private")" == school-server.* ]]; then
    rm -rf -- "$private" || fail "could not remove $private"
  fi
  rm -rf -- "$folder" || fail "could not remove $folder"
}

# A port no socket of this machine listens on (IPv4 or IPv6), below those the kernel hands out
# to outgoing connections.
free_port() {
  local listening=" " local_address state port
  # /proc/net/tcp: "sl local_address rem_address st ...", the address as hex ip:port, 0A listening.
  while read -r _ local_address _ state _; do
    [ "$state" = 0A ] && listening+="$((16#${local_address##*:})) "
  done < <(cat /proc/net/tcp /proc/net/tcp6 2>/dev/null)
  for _ in $(seq 100); do
    port=$((20000 + RANDOM % 12000))
    [[ "$listening" == *" $port "* ]] || {
      echo "$port"
      return 0
    }
  done
  fail "found no free port"
}

# Written whole or not at all, readable by the caller alone.
write_private() {
  local file=$1 temporary
  temporary=$(mktemp "$file.XXXXXX") || fail "could not write $file"
  chmod 600 "$temporary"
  cat >"$temporary" || fail "could not write $file"
  mv -f -- "$temporary" "$file" || fail "could not write $file"
}

# The superuser, over the socket to the server on $port; the database first.
admin_psql() {
  local database=$1
  shift
  "$psql" -X -q -v ON_ERROR_STOP=1 -d "host=$(run_folder)/socket port=$port user=$superuser dbname=$database" "$@"
}

make_run_folder() {
  local run=$folder/run
  mkdir -m 700 "$run" || fail "could not make $run"
  chown "$server_user:$server_group" "$run" || fail "could not give $run to $server_user"
  # The socket's path: the folder, "/socket/.s.PGSQL.<port>", under the 107 bytes a socket takes.
  if [ ${#run} -gt 80 ] || ! "${as_server[@]}" test -w "$run" -a -x "$run"; then
    rmdir "$run"
    local private
    private=$(mktemp -d -t school-server.XXXXXX) || fail "could not make a temporary folder"
    chmod 711 "$private" || fail "could not open $private to $server_user"
    mkdir -m 700 "$private/run" && chown "$server_user:$server_group" "$private/run" ||
      fail "could not make $private/run"
    ln -s "$private/run" "$run" || fail "could not link $run"
  fi
}

make_certificate() {
  local cluster=$1
  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$cluster/server.key" -out "$cluster/server.crt" >/dev/null 2>&1 ||
    fail "openssl could not make the server's certificate"
  chown "$server_user:$server_group" "$cluster/server.key" "$cluster/server.crt" &&
    chmod 600 "$cluster/server.key" || fail "could not give the certificate's key to $server_user"
  cp -- "$cluster/server.crt" "$folder/server.crt" || fail "could not copy the certificate into $folder"
}

configure_cluster() {
  local cluster=$1 socket=$2
  # The superuser over the socket, as the user who ran the script; every login over TCP by its
  # password; nothing else.
  cat >"$cluster/pg_hba.conf" <<EOF || fail "could not write $cluster/pg_hba.conf"
local all $superuser peer map=script
host all all 127.0.0.1/32 scram-sha-256
EOF
  echo "script $(id -un) $superuser" >"$cluster/pg_ident.conf" || fail "could not write $cluster/pg_ident.conf"
  cat >>"$cluster/postgresql.conf" <<EOF || fail "could not write $cluster/postgresql.conf"
listen_addresses = '127.0.0.1'
include 'port.conf'
unix_socket_directories = '$socket'
unix_socket_permissions = 0700
password_encryption = 'scram-sha-256'
ssl = on
ssl_cert_file = 'server.crt'
ssl_key_file = 'server.key'
EOF
}

make_logins() {
  local role password sql="" pgpass=""
  # The passwords go to psql on its input, not its command line, and the session logs no
  # statement with them, even one that fails.
  sql+="SET log_statement = 'none'; SET log_min_error_statement = panic;"$'\n'
  for role in "${students[@]}" "${instructors[@]}"; do
    password=$(openssl rand -hex 24) || fail "openssl could not make a password"
    local group=quorvane_student
    [[ " ${instructors[*]} " == *" $role "* ]] && group=quorvane_instructor
    sql+="CREATE ROLE $role LOGIN IN ROLE $group PASSWORD '$password';"$'\n'
    pgpass+="127.0.0.1:$port:*:$role:$password"$'\n'
  done
  local output
  output=$(admin_psql school 2>&1 <<<"$sql") ||
    fail "could not make the logins: $(grep -m 1 'ERROR' <<<"$output" || echo "psql failed")"
  write_private "$folder/pgpass" <<<"${pgpass%$'\n'}"
}

start() {
  if [ -e "$folder" ]; then
    halt
  fi
  mkdir -p -- "$folder" || fail "could not make $folder"
  touch -- "$mark" || fail "could not write in $folder"
  make_run_folder
  local run cluster socket output
  run=$(run_folder)
  cluster=$run/cluster
  socket=$run/socket
  mkdir -m 700 "$socket" && chown "$server_user:$server_group" "$socket" || fail "could not make $socket"
  output=$(cd "$run" && "${as_server[@]}" "$bin/initdb" -D "$cluster" -U "$superuser" --no-locale -E UTF8 \
    --auth-local=peer --auth-host=scram-sha-256 2>&1) ||
    fail "initdb failed: $(grep -m 1 -iE 'error|fatal|could not' <<<"$output" || echo "$output" | tail -n 1)"
  make_certificate "$cluster"
  configure_cluster "$cluster" "$socket"
  # Another server may take the port between the choice and the start: then another port.
  for attempt in 1 2 3 4 5; do
    port=$(free_port)
    echo "port = $port" >"$cluster/port.conf" || fail "could not write $cluster/port.conf"
    if (cd "$run" && "${as_server[@]}" "$bin/pg_ctl" start -w -t 60 -D "$cluster" -l "$run/server.log" >/dev/null 2>&1); then
      break
    fi
    grep -q 'Address already in use' "$run/server.log" 2>/dev/null && [ "$attempt" -lt 5 ] ||
      fail "the server did not start: $(grep -m 1 -E 'FATAL|ERROR|could not' "$run/server.log" 2>/dev/null || echo "see $run/server.log")"
  done
  output=$(admin_psql postgres -c "CREATE DATABASE school" 2>&1) ||
    fail "could not make the database school: $(head -n 1 <<<"$output")"
  output=$(admin_psql school -f "$setup_sql" 2>&1) ||
    fail "setup.sql failed: $(grep -m 1 'ERROR' <<<"$output" || head -n 1 <<<"$output")"
  make_logins
  write_private "$folder/admin.conf" <<<"host=$socket port=$port user=$superuser dbname=school"
  write_private "$folder/server.conf" <<<"host=127.0.0.1 port=$port dbname=school"
}

case "$command" in
start) start ;;
stop)
  [ -e "$mark" ] || fail "no server in $folder"
  stop_cluster
  ;;
restart)
  [ -e "$mark" ] || fail "no server in $folder"
  stop_cluster
  start_cluster
  ;;
halt) halt ;;
*)
  echo "usage: school-server.sh start|stop|restart|halt <folder>" >&2
  exit 2
  ;;
esac
