# Sourced by the scripts that run every golden run of runs.txt beside this
# file. golden_runs FUNCTION calls FUNCTION NAME IN_DIR FILE... for each run,
# in order (the parameter after " -- " is the golden test's alone).
golden_runs() {
  local fn=$1 golden name dir rest files
  golden=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  while read -r -u 3 name dir rest; do
    case $name in '' | '#'*) continue ;; esac
    read -ra files <<<"${rest%% -- *}"
    "$fn" "$name" "$golden/in/$dir" "${files[@]}"
  done 3<"$golden/runs.txt"
}
