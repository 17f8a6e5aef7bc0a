#!/usr/bin/env bash
# The end-to-end suite: the example API (examples/shop) generated with the
# built plug-in, and the generated code run for real. One step per CTest test:
#   generate            protoc over the example, the ping service and the
#                       echo service of go/zero into
#                       $E2E_WORK, then their TypeScript and the suite's own
#                       compiled (strict) into $E2E_WORK/js
#   tsc                 the generated TypeScript files of the example and of
#                       the ping service on their own, under tsconfig.json
#                       (strict), under tsconfig.init.json (what tsc --init
#                       writes, with the node types) and under
#                       tsconfig.unused.json (strict with noUnusedLocals and
#                       noUnusedParameters): no diagnostic
#   starter             the example's generated TypeScript and a small user
#                       file under the starter package.json and tsconfig.json
#                       of starter/: no diagnostic, and the user file runs
#   express 4|5 [static]  the HTTP client against the Express server, on
#                       Express 4 or 5, optionally with staticFiles
#   app 4|5             the generated server's Express app with the program's
#                       middleware, mounted in a parent app; Listen and Close
#                       through their promises; CORS for listed origins; on
#                       Express 4 or 5
#   nostr               the Nostr client wired to the Nostr transport in memory
#   go 4|5              the Go client against the Express servers (the
#                       example's, ping's and go/zero's), on Express 4 or 5
#   hostile express 4|5 | hostile nostr
#                       the table of hostile requests and failing callbacks
#                       against the Express server (on Express 4 or 5) or the
#                       Nostr transport
#   validators 4|5      validators/: every validator case through the Express
#                       server (on Express 4 or 5) and the Nostr transport
#   errors 4|5          errors/: the code, reason, refused place and HTTP
#                       status of every ERROR answer of the Express server (on
#                       Express 4 or 5) and the Nostr transport, generated
#                       without and with http_status; sent raw, and through
#                       the TypeScript HTTP and Nostr clients and the Go
#                       client (errors/main.go)
#   buf                 buf generate gives the files of the protoc run
#   clients             the clients of clients/ (TypeScript, and Go through
#                       clients/main.go) against hostile servers on loopback
#                       and against the generated server, and, generated
#                       without and with http_status, against servers that
#                       send crafted error replies
#   browser             the HTTP client of clients/ bundled with esbuild into a
#                       page that headless Chromium loads from a loopback
#                       server (browser/); skipped (exit 77) without chromium
#                       or node_modules
#   frontend            types.ts and both clients of every golden run and of
#                       the example, generated with ts_enums=const, and
#                       frontend/app.ts, under tsconfig.browser.json (DOM,
#                       no Node types, erasableSyntaxOnly,
#                       exactOptionalPropertyTypes): no diagnostic
#   wkt 4|5 [PARAMS]    wkt/: the Go client sends the well-known types to the
#                       Express server (on Express 4 or 5), generated with
#                       openapi and the plug-in parameters PARAMS (such as
#                       int64=string); what arrives, what comes back, and
#                       near misses refused by the server and the document
#   gotypes             the Go types of the golden run well_known: Timestamp
#                       and Duration fields written as JSON and read back;
#                       of int64_string (int64=string): 64-bit integers as
#                       decimal texts in every place, nil Struct and
#                       ListValue items as {} and []
#   golint              gofmt -l, go vet and staticcheck report nothing on the
#                       generated Go of every fixture and of the example, nor
#                       with go_context on the golden runs and the example
#   fixture DIR NAME    one fixture of limitations/ or sound/: the refusal of
#                       its expected_error.txt, or else its generated files
#                       type-check under the three configurations and its behaviour
#                       test passes
# Environment: E2E_PLUGIN, E2E_PROTOC, E2E_NODE, E2E_GO, E2E_WORK, GOCACHE,
# E2E_CHROMIUM (default chromium).
set -euo pipefail
# The Go files the generators lay out themselves are re-printed and compared.
export APIKIT_CHECK_GO_LAYOUT=1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
modules=$here/node_modules
work=$E2E_WORK
step=$1

fail() { echo "e2e: $*" >&2; exit 1; }
skip() { echo "e2e: skipped: $*"; exit 77; }
chromium=${E2E_CHROMIUM:-chromium}
if [ "$step" = browser ]; then
  [ -x "$modules/.bin/esbuild" ] || skip "tests/e2e/node_modules (with esbuild) is missing: run 'npm ci' in tests/e2e"
  command -v "$chromium" >/dev/null || skip "$chromium not found (Debian package chromium)"
fi
[ -x "$modules/.bin/tsc" ] || fail "tests/e2e/node_modules is missing: run 'npm ci' in tests/e2e (scripts/test.sh does)"
command -v "$E2E_NODE" >/dev/null || fail "node not found"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# generate IMPORT_ROOT OUT_DIR FILES...: one protoc run with the plug-in.
generate() {
  local from=$1 to=$2
  shift 2
  mkdir -p "$to"
  (cd "$from" && "$E2E_PROTOC" -I . --plugin=protoc-gen-apikit="$E2E_PLUGIN" --apikit_out="$to" "$@")
}

# tsc CONFIG DIR [ARGS...]: the TypeScript compiler over the committed
# configuration CONFIG (a file of this folder) as DIR/tsconfig.json, in DIR,
# so that its messages name the files relative to it.
tsc() {
  local config=$1 dir=$2
  shift 2
  cp "$here/$config" "$dir/tsconfig.json"
  ln -sfn "$modules" "$dir/node_modules"
  echo '{ "type": "module" }' >"$dir/package.json"
  (cd "$dir" && "$E2E_NODE" "$modules/.bin/tsc" -p . "$@")
}

# typecheck DIR: the TypeScript files of DIR (generated files only) under each
# configuration, each in a copy of its own; any diagnostic fails.
typecheck() {
  local config copy
  for config in tsconfig.json tsconfig.init.json tsconfig.unused.json; do
    copy=$tmp/typecheck-$config
    rm -rf "$copy"
    mkdir -p "$copy"
    cp "$1/"*.ts "$copy/"
    echo "tsc with $config: $1"
    tsc "$config" "$copy" --outDir "$copy/out" --pretty false || fail "$1 does not type-check with $config"
  done
}

# runtime EXPRESS_PACKAGE: a copy of the compiled suite whose 'express'
# resolves to the given package (express or express5).
runtime() {
  local dir=$tmp/run
  mkdir -p "$dir/node_modules"
  cp -r "$work/js/." "$dir/"
  echo '{ "type": "module" }' >"$dir/package.json"
  ln -s "$modules/$1" "$dir/node_modules/express"
  ln -s "$modules/cors" "$modules/axios" "$dir/node_modules/"
}

case $step in
generate)
  rm -rf "$work"
  generate "$root/examples" "$work/protoc" shop/catalog.proto shop/orders.proto shop/shop_service.proto
  generate "$here" "$work/ping" options.proto go/ping/types.proto go/ping/service.proto
  # The echo service of the Go zero values, over the example's messages too.
  mkdir -p "$work/zero"
  (cd "$here" && "$E2E_PROTOC" -I . -I "$root/examples" --plugin=protoc-gen-apikit="$E2E_PLUGIN" \
    --apikit_out="$work/zero" options.proto shop/catalog.proto shop/orders.proto go/ping/types.proto \
    go/zero/types.proto go/zero/service.proto)
  mkdir -p "$work/ts/ping" "$work/ts/zero"
  cp "$work/protoc/autogenerated/ts/"*.ts "$here/ts/"*.ts "$work/ts/"
  cp "$work/ping/autogenerated/ts/"*.ts "$work/ts/ping/"
  cp "$work/zero/autogenerated/ts/"*.ts "$work/ts/zero/"
  tsc tsconfig.json "$work/ts" --outDir "$work/js"
  ;;
tsc)
  typecheck "$work/protoc/autogenerated/ts"
  typecheck "$work/ping/autogenerated/ts"
  ;;
starter)
  # A new project: the starter's own two files, the generated code beside
  # the user's file, the suite's pinned packages.
  app=$tmp/app
  mkdir -p "$app"
  cp "$here/starter/package.json" "$here/starter/tsconfig.json" "$here/starter/app.ts" "$app/"
  cp "$work/protoc/autogenerated/ts/"*.ts "$app/"
  ln -s "$modules" "$app/node_modules"
  (cd "$app" && "$E2E_NODE" "$modules/.bin/tsc" -p . --pretty false) || fail "the starter project does not type-check"
  (cd "$app" && "$E2E_NODE" dist/app.js)
  ;;
express)
  runtime "$([ "$2" = 5 ] && echo express5 || echo express)"
  static=
  if [ "${3:-}" = static ]; then
    static=$tmp/static
    mkdir -p "$static"
    echo '<h1>shop</h1>' >"$static/index.html"
  fi
  E2E_EXPRESS=$2 E2E_STATIC=$static "$E2E_NODE" --test "$tmp/run/express.test.js"
  ;;
app)
  runtime "$([ "$2" = 5 ] && echo express5 || echo express)"
  E2E_EXPRESS=$2 "$E2E_NODE" --test "$tmp/run/server_app.test.js"
  ;;
nostr)
  runtime express
  "$E2E_NODE" --test "$tmp/run/nostr.test.js"
  ;;
go)
  command -v "$E2E_GO" >/dev/null || fail "go not found"
  express=$([ "$2" = 5 ] && echo express5 || echo express)
  mod=$tmp/mod
  mkdir -p "$mod/shop" "$mod/ping" "$mod/zero"
  cp "$work/protoc/autogenerated/go/"*.go "$mod/shop/"
  cp "$work/ping/autogenerated/go/"*.go "$mod/ping/"
  cp "$work/zero/autogenerated/go/"*.go "$mod/zero/"
  cp "$here/go/main.go" "$mod/"
  # Standard library only: no proxy, no user settings, cache in the build tree.
  export GOENV=off GOPROXY=off GOSUMDB=off GOFLAGS=-mod=mod GO111MODULE=on GOTOOLCHAIN=local GOPATH=$tmp/gopath
  (cd "$mod" && "$E2E_GO" mod init example.com/apikit/e2e && "$E2E_GO" mod edit -go=1.19 &&
    "$E2E_GO" vet ./... && "$E2E_GO" build -o "$tmp/goclient" .)
  runtime "$express"
  E2E_EXPRESS=$2 E2E_GO_CLIENT=$tmp/goclient "$E2E_NODE" --test "$tmp/run/go.test.js"
  ;;
hostile)
  if [ "$2" = nostr ]; then
    runtime express
    "$E2E_NODE" --test "$tmp/run/hostile_nostr.test.js"
  else
    runtime "$([ "$3" = 5 ] && echo express5 || echo express)"
    E2E_EXPRESS=$3 "$E2E_NODE" --test "$tmp/run/hostile_express.test.js"
  fi
  ;;
validators)
  generate "$here" "$tmp/gen" options.proto validators/types.proto validators/service.proto
  typecheck "$tmp/gen/autogenerated/ts"
  mkdir -p "$tmp/ts" "$tmp/run/node_modules"
  cp "$tmp/gen/autogenerated/ts/"*.ts "$here/validators/validators.test.ts" "$here/ts/loopback.ts" "$tmp/ts/"
  tsc tsconfig.json "$tmp/ts" --outDir "$tmp/run" --pretty false
  echo '{ "type": "module" }' >"$tmp/run/package.json"
  ln -s "$modules/$([ "$2" = 5 ] && echo express5 || echo express)" "$tmp/run/node_modules/express"
  ln -s "$modules/cors" "$tmp/run/node_modules/"
  E2E_EXPRESS=$2 "$E2E_NODE" --test "$tmp/run/validators.test.js"
  ;;
errors)
  command -v "$E2E_GO" >/dev/null || fail "go not found"
  export GOENV=off GOPROXY=off GOSUMDB=off GOFLAGS=-mod=mod GO111MODULE=on GOTOOLCHAIN=local GOPATH=$tmp/gopath
  # Once without and once with http_status, each in folders of its own; the
  # Go client of each run built with errors/main.go.
  for status in 0 1; do
    gen=$tmp/errors-gen-$status ts=$tmp/errors-ts-$status out=$tmp/errors-run-$status mod=$tmp/errors-mod-$status
    generate "$here" "$gen" $([ $status = 1 ] && echo --apikit_opt=http_status) \
      options.proto errors/types.proto errors/service.proto
    typecheck "$gen/autogenerated/ts"
    mkdir -p "$ts" "$out/node_modules" "$mod/api"
    cp "$gen/autogenerated/ts/"*.ts "$here/errors/"*.ts "$here/ts/loopback.ts" "$ts/"
    tsc tsconfig.json "$ts" --outDir "$out" --pretty false
    echo '{ "type": "module" }' >"$out/package.json"
    ln -s "$modules/$([ "$2" = 5 ] && echo express5 || echo express)" "$out/node_modules/express"
    ln -s "$modules/cors" "$modules/axios" "$out/node_modules/"
    cp "$gen/autogenerated/go/"*.go "$mod/api/"
    cp "$here/errors/main.go" "$mod/"
    (cd "$mod" && "$E2E_GO" mod init example.com/apikit/e2e/errors >/dev/null 2>&1 && "$E2E_GO" mod edit -go=1.19 &&
      "$E2E_GO" vet ./... && "$E2E_GO" build -o "$tmp/errors-go-$status" .)
    E2E_EXPRESS=$2 E2E_HTTP_STATUS=$status E2E_GO_CLIENT=$tmp/errors-go-$status \
      "$E2E_NODE" --test "$out/errors.test.js" "$out/clients.test.js"
  done
  ;;
buf)
  # The plug-in is found on PATH; any attempt to reach the network fails.
  PATH="$(dirname "$E2E_PLUGIN"):$PATH" BUF_CACHE_DIR=$tmp/cache \
    HTTPS_PROXY=http://127.0.0.1:9 HTTP_PROXY=http://127.0.0.1:9 NO_PROXY= \
    "$E2E_NODE" "$modules/@bufbuild/buf/bin/buf" generate "$root/examples" \
    --template "$here/buf.gen.yaml" -o "$tmp/buf"
  diff -r "$work/protoc" "$tmp/buf"
  ;;
clients)
  command -v "$E2E_GO" >/dev/null || fail "go not found"
  generate "$here" "$tmp/gen" options.proto clients/types.proto clients/service.proto
  # The same clients generated with http_status, in status/ (TypeScript, Go),
  # with const enums so that they also type-check as a browser project.
  generate "$here" "$tmp/status" --apikit_opt=http_status,ts_enums=const options.proto clients/types.proto \
    clients/service.proto
  typecheck "$tmp/status/autogenerated/ts"
  mkdir -p "$tmp/browser"
  cp "$tmp/status/autogenerated/ts/"{types,http_client,nostr_client}.ts "$tmp/browser/"
  tsc tsconfig.browser.json "$tmp/browser" --noEmit --pretty false ||
    fail "the clients with http_status do not type-check as a browser project"
  mkdir -p "$tmp/ts/status" "$tmp/mod/clients" "$tmp/mod/status"
  cp "$tmp/gen/autogenerated/ts/"*.ts "$here/clients/clients.test.ts" "$here/clients/errors.test.ts" \
    "$here/ts/loopback.ts" "$tmp/ts/"
  cp "$tmp/status/autogenerated/ts/"*.ts "$tmp/ts/status/"
  tsc tsconfig.json "$tmp/ts" --outDir "$tmp/ts/out" --pretty false
  cp "$tmp/gen/autogenerated/go/"*.go "$tmp/mod/clients/"
  cp "$tmp/status/autogenerated/go/"*.go "$tmp/mod/status/"
  cp "$here/clients/main.go" "$tmp/mod/"
  export GOENV=off GOPROXY=off GOSUMDB=off GOFLAGS=-mod=mod GO111MODULE=on GOTOOLCHAIN=local GOPATH=$tmp/gopath
  (cd "$tmp/mod" && "$E2E_GO" mod init example.com/apikit/e2e/clients >/dev/null 2>&1 &&
    "$E2E_GO" mod edit -go=1.19 && "$E2E_GO" vet ./... && "$E2E_GO" build -o "$tmp/goclient" .)
  E2E_GO_CLIENT=$tmp/goclient "$E2E_NODE" --test "$tmp/ts/out/clients.test.js" "$tmp/ts/out/errors.test.js"
  ;;
browser)
  generate "$here" "$tmp/gen" options.proto clients/types.proto clients/service.proto
  mkdir -p "$tmp/ts"
  cp "$tmp/gen/autogenerated/ts/"{types,http_client}.ts "$here/browser/"*.ts "$tmp/ts/"
  tsc tsconfig.json "$tmp/ts" --outDir "$tmp/ts/out" --pretty false
  "$modules/.bin/esbuild" "$tmp/ts/page.ts" --bundle --format=esm --platform=browser --target=es2022 \
    --log-level=warning --outfile="$tmp/page.js"
  E2E_BROWSER_BUNDLE=$tmp/page.js E2E_CHROMIUM=$chromium "$E2E_NODE" --test "$tmp/ts/out/browser.test.js"
  ;;
frontend)
  # Every golden run and the example with ts_enums=const: types.ts and both
  # clients, one folder each, and frontend/app.ts beside the example's.
  front=$tmp/frontend
  mkdir -p "$front"
  frontend_run() {
    local name=$1 from=$2
    shift 2
    generate "$from" "$tmp/gen/$name" --apikit_opt=ts_enums=const "$@"
    mkdir -p "$front/$name"
    cp "$tmp/gen/$name/autogenerated/ts/"{types,http_client,nostr_client}.ts "$front/$name/"
  }
  # shellcheck source=../gen/golden/runs.sh
  . "$root/tests/gen/golden/runs.sh"
  golden_runs frontend_run
  frontend_run example "$root/examples" shop/catalog.proto shop/orders.proto shop/shop_service.proto
  cp "$here/frontend/app.ts" "$front/example/"
  tsc tsconfig.browser.json "$front" --noEmit --pretty false || fail "the clients do not type-check as a browser project"
  ;;
wkt)
  command -v "$E2E_GO" >/dev/null || fail "go not found"
  params=${3:-}
  generate "$here" "$tmp/gen" --apikit_opt=openapi${params:+,$params} options.proto wkt/types.proto wkt/service.proto
  mkdir -p "$tmp/ts" "$tmp/run/node_modules" "$tmp/mod/wkt"
  cp "$tmp/gen/autogenerated/ts/"*.ts "$here/wkt/wkt.test.ts" "$here/ts/loopback.ts" "$tmp/ts/"
  tsc tsconfig.json "$tmp/ts" --outDir "$tmp/run" --pretty false
  cp "$tmp/gen/autogenerated/openapi.json" "$tmp/run/"
  echo '{ "type": "module" }' >"$tmp/run/package.json"
  ln -s "$modules/$([ "$2" = 5 ] && echo express5 || echo express)" "$tmp/run/node_modules/express"
  ln -s "$modules/cors" "$tmp/run/node_modules/"
  cp "$tmp/gen/autogenerated/go/"*.go "$tmp/mod/wkt/"
  cp "$here/wkt/main.go" "$tmp/mod/"
  export GOENV=off GOPROXY=off GOSUMDB=off GOFLAGS=-mod=mod GO111MODULE=on GOTOOLCHAIN=local GOPATH=$tmp/gopath
  (cd "$tmp/mod" && "$E2E_GO" mod init example.com/apikit/e2e >/dev/null 2>&1 && "$E2E_GO" mod edit -go=1.19 &&
    "$E2E_GO" vet ./... && "$E2E_GO" build -o "$tmp/wktclient" .)
  E2E_EXPRESS=$2 E2E_WKT_CLIENT=$tmp/wktclient E2E_WKT_PARAMS=$params \
    E2E_OPENAPI_SCHEMAS=$here/openapi/schemas.mjs "$E2E_NODE" --test "$tmp/run/wkt.test.js"
  ;;
gotypes)
  command -v "$E2E_GO" >/dev/null || fail "go not found"
  export GOENV=off GOPROXY=off GOSUMDB=off GOFLAGS=-mod=mod GO111MODULE=on GOTOOLCHAIN=local GOPATH=$tmp/gopath
  in=$root/tests/gen/golden/in/well_known
  generate "$in" "$tmp/gen" options.proto times.proto service.proto >/dev/null
  mkdir -p "$tmp/mod"
  cp "$tmp/gen/autogenerated/go/types.go" "$here/go/wkt/wkt_test.go" "$tmp/mod/"
  (cd "$tmp/mod" && "$E2E_GO" mod init example.com/wkt >/dev/null 2>&1 && "$E2E_GO" mod edit -go=1.19 &&
    "$E2E_GO" test ./...)
  generate "$root/tests/gen/golden/in/int64_string" "$tmp/gen64" --apikit_opt=int64=string \
    options.proto ids.proto service.proto >/dev/null
  mkdir -p "$tmp/mod64"
  cp "$tmp/gen64/autogenerated/go/types.go" "$here/go/int64/int64_test.go" "$tmp/mod64/"
  (cd "$tmp/mod64" && "$E2E_GO" mod init example.com/ids >/dev/null 2>&1 && "$E2E_GO" mod edit -go=1.19 &&
    "$E2E_GO" test ./...)
  ;;
golint)
  command -v "$E2E_GO" >/dev/null || fail "go not found"
  staticcheck=${E2E_STATICCHECK:-$(command -v go-staticcheck || command -v staticcheck || true)}
  [ -n "$staticcheck" ] || fail "staticcheck not found (Debian package go-staticcheck)"
  export GOENV=off GOPROXY=off GOSUMDB=off GOFLAGS=-mod=mod GO111MODULE=on GOTOOLCHAIN=local GOPATH=$tmp/gopath
  # lint LABEL IMPORT_ROOT FILES...: the fixture's Go files as one package
  # (a golden run's with its parameter).
  lint() {
    local label=$1 from=$2 mod=$tmp/lint/$1
    shift 2
    generate "$from" "$mod/gen" ${golden_parameter:+"--apikit_opt=$golden_parameter"} "$@" >/dev/null
    mv "$mod/gen/autogenerated/go" "$mod/pkg"
    rm -rf "$mod/gen"
    (cd "$mod" && "$E2E_GO" mod init example.com/apikit/lint >/dev/null 2>&1 && "$E2E_GO" mod edit -go=1.19)
    local listed
    listed=$(cd "$mod" && gofmt -l pkg)
    [ -z "$listed" ] || fail "$label: gofmt -l lists $listed"
    (cd "$mod" && "$E2E_GO" vet ./... && "$staticcheck" ./...) || fail "$label: go vet or staticcheck reported the above"
    echo "golint: $label"
  }
  # flat LABEL FILES...: fixture files (relative to the checkout) copied into
  # one folder under their own names, then compiled in this order.
  flat() {
    local label=$1 dir=$tmp/flat/$1 f names=()
    shift
    mkdir -p "$dir"
    for f in "$@"; do
      cp "$root/$f" "$dir/"
      names+=("$(basename "$f")")
    done
    lint "$label" "$dir" "${names[@]}"
  }
  lint example "$root/examples" shop/catalog.proto shop/orders.proto shop/shop_service.proto
  lint ping "$here" options.proto go/ping/types.proto go/ping/service.proto
  mkdir -p "$tmp/zero/shop" "$tmp/zero/go"
  cp "$root/examples/shop/catalog.proto" "$root/examples/shop/orders.proto" "$tmp/zero/shop/"
  cp "$here/options.proto" "$tmp/zero/"
  cp -r "$here/go/ping" "$here/go/zero" "$tmp/zero/go/"
  lint zero "$tmp/zero" options.proto shop/catalog.proto shop/orders.proto go/ping/types.proto \
    go/zero/types.proto go/zero/service.proto
  lint clients "$here" options.proto clients/types.proto clients/service.proto
  lint clients-http-status "$here" --apikit_opt=http_status options.proto clients/types.proto clients/service.proto
  for dir in "$here"/sound/*/ "$here"/limitations/*/; do
    [ -d "$dir" ] || continue
    [ -f "$dir/expected_error.txt" ] && continue
    kind=$(basename "$(dirname "$dir")") name=$(basename "$dir")
    lint "$kind-$name" "$here" options.proto "$kind/$name/types.proto" "$kind/$name/service.proto"
  done
  # The compile test's Go-name rows that are accepted.
  for dir in "$root"/tests/compile/why/go_*/; do
    [ -f "$dir/expected_error.txt" ] && continue
    mapfile -t files <"$dir/files"
    lint "why-$(basename "$dir")" "$root/tests/compile/why" "${files[@]}"
  done
  . "$root/tests/gen/golden/runs.sh"
  golden_runs lint
  # The golden runs and the example again, with the Go client's context.
  lint_context() {
    local label=$1 from=$2
    shift 2
    lint "context-$label" "$from" --apikit_opt=go_context "$@"
  }
  golden_runs lint_context
  lint_context example "$root/examples" shop/catalog.proto shop/orders.proto shop/shop_service.proto
  g=tests/gen
  flat clients_node $g/clients_node/proto/options.proto $g/clients_node/proto/api.proto $g/clients_node/proto/svc.proto
  flat server_node $g/golden/in/server/options.proto $g/golden/in/server/types.proto $g/server_node/service.proto
  flat ts_types_node $g/ts_types_node/order.proto
  ;;
fixture)
  kind=$2 name=$3
  fixture=$here/$kind/$name
  protos=(options.proto "$kind/$name/types.proto" "$kind/$name/service.proto")
  if [ -f "$fixture/expected_error.txt" ]; then
    # A schema the plug-in refuses: protoc reports the one line, no file is written.
    status=0
    generate "$here" "$tmp/gen" "${protos[@]}" 2>"$tmp/stderr.txt" || status=$?
    [ "$status" -ne 0 ] || fail "protoc accepted $kind/$name"
    diff -u <(sed 's/^/--apikit_out: /' "$fixture/expected_error.txt") "$tmp/stderr.txt"
    [ -z "$(find "$tmp/gen" -type f)" ] || fail "files were written for $kind/$name"
    exit 0
  fi
  generate "$here" "$tmp/gen" "${protos[@]}"
  typecheck "$tmp/gen/autogenerated/ts"
  mkdir -p "$tmp/ts"
  cp "$tmp/gen/autogenerated/ts/"*.ts "$fixture/behaviour.test.ts" "$here/ts/loopback.ts" "$tmp/ts/"
  tsc tsconfig.json "$tmp/ts" --outDir "$tmp/ts/out" --pretty false
  # The behaviour on Express 4, then on Express 5 (its own copy whose
  # 'express' is express5).
  "$E2E_NODE" --test "$tmp/ts/out/behaviour.test.js"
  mkdir -p "$tmp/e5/node_modules"
  cp -r "$tmp/ts/out/." "$tmp/e5/"
  cp "$tmp/ts/package.json" "$tmp/e5/"
  for m in "$modules"/*; do
    [ "$(basename "$m")" = express ] || ln -s "$m" "$tmp/e5/node_modules/"
  done
  ln -s "$modules/express5" "$tmp/e5/node_modules/express"
  echo "behaviour on Express 5"
  "$E2E_NODE" --test "$tmp/e5/behaviour.test.js"
  ;;
*)
  fail "unknown step: $step"
  ;;
esac
