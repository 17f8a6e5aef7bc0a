#!/usr/bin/env bash
# The schema's comments in client.md and openapi.json: every golden run,
# and random comment bytes in every element of the comments run
# (write_cases.cpp), checked by check.mjs: client.md rendered by a CommonMark
# renderer has the structure it has without comments (no HTML element, link,
# heading, list item or table cell of a comment's making) and shows each
# comment's text; openapi.json parses and holds each comment's text.
# Usage: run.sh PLUGIN PROTOC NODE NODE_MODULES, with APIKIT_DOC_CASES the
# writer of the cases; COUNT random cases (default 60).
set -euo pipefail
node=$3 modules=$4
writer=${APIKIT_DOC_CASES:?the writer of the cases}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cases"
"$writer" "$work/cases" "${COUNT:-60}"
# The check beside the packages, so that it imports them.
cp "$here/check.mjs" "$work/"
ln -s "$modules" "$work/node_modules"
"$node" "$work/check.mjs" "$work"/cases/*/
