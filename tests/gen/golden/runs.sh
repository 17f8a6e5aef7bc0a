# Sourced by the scripts that run every golden run of runs.txt beside this
# file. golden_runs FUNCTION calls FUNCTION NAME IN_DIR FILE... for each run,
# in order, with golden_parameter set to the run's plug-in parameter (the
# text after " -- ", empty without), for the scripts whose checks depend on
# it.
golden_runs() {
  local fn=$1 golden name dir rest files golden_parameter
  golden=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  while read -r -u 3 name dir rest; do
    case $name in '' | '#'*) continue ;; esac
    read -ra files <<<"${rest%% -- *}"
    golden_parameter=
    [[ $rest == *" -- "* ]] && golden_parameter=${rest#* -- }
    "$fn" "$name" "$golden/in/$dir" "${files[@]}"
  done 3<"$golden/runs.txt"
}
