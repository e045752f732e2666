#!/usr/bin/env bash
# The demo: publishes the sample content as version 1 and then version 2 into a temporary update
# server folder, serves it with nginx on 127.0.0.1 (a free port) and runs the launcher against it
# with a fresh storage folder, so that the update question, the download and the main module show.
# With a display the launcher opens a window; without one it runs headless, answers yes, walks
# through the town with the pointer actions of tools/walkthrough.txt and writes a screenshot of each
# state to out/ at the repository's root, listed at the end with what each shows.
#
#   tools/demo.sh <build dir>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: tools/demo.sh <build dir>}" && pwd)
launcher=$build/bin/kel-launcher
publisher=$build/tools/publish/kel-publish
package=$build/package
for f in "$launcher" "$publisher" "$package/KELMain.app" "$package/ui/kelLoader" "$package/data/gc.jpg"; do
  [ -e "$f" ] || { echo "demo: $f is missing; build first (./kel build $build)" >&2; exit 1; }
done
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx_bin" ] || { echo "demo: nginx is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kel-demo-XXXXXX")
nginx_pid=""
cleanup() {
  if [ -n "$nginx_pid" ]; then
    kill "$nginx_pid" 2>/dev/null || true
    wait "$nginx_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Content: the package's modules and pictures with the sample main module's content (its resource
# list, prices and shop table, published as an encrypted text); version 2 adds an item to the shop's
# table, a protected file and a file over 1 MB.
sample=$root/modules/package
content=$work/content
server=$work/www/updateserver/android
mkdir -p "$content/ui" "$content/data"
cp "$package/KELMain.app" "$content/KELMain.app"
cp "$package/ui/kelLoader" "$content/ui/kelLoader"
cp "$package/data/gc.jpg" "$content/data/gc.jpg"
cp -r "$sample/content/." "$content/"
"$publisher" --content "$content" --out "$server" --version 1

cp -r "$sample/content-v2/." "$content/"
echo "只有更新服务器上的受保护文件。" > "$content/data/notice.txt"
head -c 1500000 /dev/urandom > "$content/data/scenery.bin"
cat > "$content/publish.json" <<'EOF2'
{ "files": { "data/shop.csv": { "encryptText": true }, "data/notice.txt": { "crypto": true } } }
EOF2
cp -r "$server" "$work/previous"
"$publisher" --content "$content" --out "$server" --version 2 --previous "$work/previous"

# A free port on 127.0.0.1: one that nothing accepts on.
port=""
for _ in $(seq 1 50); do
  candidate=$((20000 + RANDOM % 20000))
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
done
[ -n "$port" ] || { echo "demo: no free port found" >&2; exit 1; }

mkdir -p "$work/nginx/logs" "$work/nginx/temp"
cat > "$work/nginx/nginx.conf" <<EOF
daemon off;
master_process off;
worker_processes 1;
pid $work/nginx/logs/nginx.pid;
error_log $work/nginx/logs/error.log warn;
events { worker_connections 64; }
http {
  default_type application/octet-stream;
  access_log $work/nginx/logs/access.log;
  client_body_temp_path $work/nginx/temp/body;
  proxy_temp_path $work/nginx/temp/proxy;
  fastcgi_temp_path $work/nginx/temp/fastcgi;
  uwsgi_temp_path $work/nginx/temp/uwsgi;
  scgi_temp_path $work/nginx/temp/scgi;
  server {
    listen 127.0.0.1:$port;
    root $work/www;
  }
}
EOF
"$nginx_bin" -p "$work/nginx/" -c "$work/nginx/nginx.conf" -e "$work/nginx/logs/error.log" &
nginx_pid=$!
for _ in $(seq 1 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  kill -0 "$nginx_pid" 2>/dev/null || { cat "$work/nginx/logs/error.log" >&2; exit 1; }
  sleep 0.05
done
echo "demo: update server at http://127.0.0.1:$port/updateserver/android/"

storage=$work/storage
args=(--package "$package" --storage "$storage" --server "http://127.0.0.1:$port/")
rc=0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: opening the launcher's window; press 确定 on the update question"
  "$launcher" "${args[@]}" || rc=$?
else
  shots=$root/out
  mkdir -p "$shots"
  rm -f "$shots"/*.png
  walk=$root/tools/walkthrough.txt
  "$launcher" "${args[@]}" --headless --answer yes --screenshots "$shots" --trace "$work/trace.log" \
    --idle-timeout 10 --run 1 --actions "$walk" | tee "$work/qa.out" || rc=$?
  echo "demo: screenshots of each state are in $shots:"
  # Each SHOT line names a screenshot: a loader-screen shot with the text of its form, a scene shot
  # with the comment of its action in the walkthrough.
  while read -r _ file form; do
    case $file in
      main.png) what="the stage as the main module takes over, its resources still loading" ;;
      scene-*)
        name=${file#scene-??-}
        name=${name%.png}
        what=$(awk -v n="$name" '!/^#/ && $0 ~ ("[ \t]" n "[ \t]") {sub(/^[^#]*#[ \t]*/, ""); print; exit}' "$walk") ;;
      *)
        what="the loader screen: $(printf '%s' "$form" | sed -E 's/^"|"$//g; s/<[^>]*>/ /g; s/  +/ /g')" ;;
    esac
    printf '  %-28s %s\n' "$file" "$what"
  done < <(grep '^SHOT ' "$work/qa.out")
fi
exit $rc
