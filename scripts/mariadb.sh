#!/usr/bin/env bash
# Starts a private MariaDB server on 127.0.0.1 for the tests and prints the settings to export.
#   eval "$(bash scripts/mariadb.sh start)"   ...   bash scripts/mariadb.sh stop <data folder>
set -euo pipefail
cmd=${1:-start}

if [ "$cmd" = stop ]; then
  dir=${2:?data folder}
  if [ -f "$dir/mariadbd.pid" ]; then
    kill "$(cat "$dir/mariadbd.pid")" 2>/dev/null || true
    for _ in $(seq 1 50); do [ -f "$dir/mariadbd.pid" ] || break; sleep 0.2; done
  fi
  rm -rf "$dir"
  exit 0
fi

dir=$(mktemp -d /tmp/zv-mariadb.XXXXXX)
chmod 755 "$dir"
mkdir -p "$dir/data" "$dir/tmp"
user_opt=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R mysql:mysql "$dir"
  user_opt=(--user=mysql)
fi
mariadb-install-db "${user_opt[@]}" --datadir="$dir/data" --auth-root-authentication-method=socket \
  --skip-test-db >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; exit 1; }

# A port nobody listens on; the server's own bind decides, so two runs that pick the same port at
# the same moment simply try the next one.
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
started=""
for attempt in $(seq 1 20); do
  if [ -n "${ZV_MARIADB_PORT:-}" ]; then
    port=$ZV_MARIADB_PORT
  else
    port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
    port_free "$port" || continue
  fi
  rm -f "$dir/error.log"
  mariadbd --no-defaults "${user_opt[@]}" --datadir="$dir/data" --bind-address=127.0.0.1 --port="$port" \
    --socket="$dir/mariadbd.sock" --tmpdir="$dir/tmp" --pid-file="$dir/mariadbd.pid" \
    --log-error="$dir/error.log" --skip-name-resolve >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 1 100); do
    mariadb-admin --socket="$dir/mariadbd.sock" -uroot ping >/dev/null 2>&1 && { started=1; break; }
    kill -0 "$server" 2>/dev/null || break
    sleep 0.3
  done
  [ -n "$started" ] && break
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  [ -n "${ZV_MARIADB_PORT:-}" ] && break
  grep -qi "address already in use" "$dir/error.log" 2>/dev/null || break
done
[ -n "$started" ] || { cat "$dir/error.log" >&2; exit 1; }

password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20)
mariadb --socket="$dir/mariadbd.sock" -uroot <<SQL
CREATE DATABASE zvtest CHARACTER SET utf8mb4;
CREATE USER 'zvtest'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON zvtest.* TO 'zvtest'@'127.0.0.1';
GRANT CREATE, DROP ON *.* TO 'zvtest'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`zvfresh\\_%\`.* TO 'zvtest'@'127.0.0.1';
-- An account whose statements the server stops after a second, as an administrator may limit one.
CREATE USER 'zvtimelimit'@'127.0.0.1' IDENTIFIED BY '$password' WITH MAX_STATEMENT_TIME 1;
GRANT ALL PRIVILEGES ON \`zvfresh\\_%\`.* TO 'zvtimelimit'@'127.0.0.1';
FLUSH PRIVILEGES;
SQL
cat <<ENV
export ZV_MARIADB_DIR='$dir'
export ZV_MARIADB_HOST=127.0.0.1
export ZV_MARIADB_PORT=$port
export ZV_MARIADB_DATABASE=zvtest
export ZV_MARIADB_USER=zvtest
export ZV_MARIADB_TIMELIMIT_USER=zvtimelimit
export ZV_MARIADB_PASSWORD='$password'
export ZV_MARIADB_ODBC_DRIVER='MariaDB Unicode'
ENV
