# Shared by the benchmark scripts (sourced): paired timing of two commands.
now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# paired PAIRS FLOOR_FILE SUBJECT_FILE FLOOR_COMMAND SUBJECT_COMMAND: runs the
# two commands (strings for bash -c) one after the other PAIRS times,
# alternating which goes first, and appends their nanoseconds to the files.
paired() {
  local pairs=$1 floor_file=$2 subject_file=$3 floor=$4 subject=$5 t0 t1 t2
  for i in $(seq "$pairs"); do
    if [ $((i % 2)) = 0 ]; then
      t0=$(now); bash -c "$floor"; t1=$(now); bash -c "$subject"; t2=$(now)
      echo $((t1 - t0)) >>"$floor_file"; echo $((t2 - t1)) >>"$subject_file"
    else
      t0=$(now); bash -c "$subject"; t1=$(now); bash -c "$floor"; t2=$(now)
      echo $((t1 - t0)) >>"$subject_file"; echo $((t2 - t1)) >>"$floor_file"
    fi
  done
}
