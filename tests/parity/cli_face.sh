#!/usr/bin/env bash
# Answers the parity table through the command line, in the form of
# tests/parity/README.md, on stdout.
# Usage: cli_face.sh TARNEL_FORMS CASES STEMS
set -uo pipefail
forms=${1:?usage: cli_face.sh TARNEL_FORMS CASES STEMS}
cases=${2:?}
stems=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One form: its outcome from the status, stdout and stderr.
form() {
  local segment=$1 stem=$2 agent=$3 patient=$4 prefix=$5 status
  shift 5
  local words=("$stem" "$agent" "$patient")
  [ -n "$prefix" ] && words+=("$prefix")
  "$forms" "$@" "${words[@]}" >"$work/out" 2>"$work/err"
  status=$?
  case $status in
    0)
      printf 'form: %s\n' "$(sed -n 1p "$work/out")"
      if [ "$segment" = 1 ]; then
        printf 'morphs: %s\ngloss: %s\n' "$(sed -n 2p "$work/out")" "$(sed -n 3p "$work/out")"
      elif [ "$segment" = features ]; then
        printf 'features: %s\nreason: %s\n' "$(sed -n 2p "$work/out")" "$(sed -n 3p "$work/out")"
      fi
      ;;
    1)
      # The command line gives one status for the three outcomes without a
      # form; its message, as the manual quotes it, says which.
      local message kind
      message=$(head -n 1 "$work/err")
      case $message in
        "Please enter a verb stem") kind="no stem" ;;
        "Are you fucking kidding me?") kind="no pairing" ;;
        "No form for this stem") kind="no form" ;;
        *) kind="unknown message" ;;
      esac
      printf '%s: %s\n' "$kind" "$message"
      ;;
    2) printf 'refused: %s\n' "$(head -n 1 "$work/err" | sed 's/^tarnel-forms: //')" ;;
    *) printf 'status %s\n' "$status" ;;
  esac
}

without_header() { grep -v '^#' || true; }

# The LIFT lexicon of the lift and speller kinds.
lexicon=$(cd "$(dirname "$cases")/../glossing/lift" && pwd)/lexicon.lift

# TAB is white space to read, which would run empty fields together: the
# fields are split at 0x1F instead.
while IFS=$'\x1f' read -r id kind a b c d; do
  case $id in '#'* | '') continue ;; esac
  printf '=== %s\n' "$id"
  case $kind in
    form) form 0 "$a" "$b" "$c" "$d" ;;
    as_typed) form 0 "$a" "$b" "$c" "$d" --as-typed ;;
    segment) form 1 "$a" "$b" "$c" "$d" --segment ;;
    features) form features "$a" "$b" "$c" "$d" --features ;;
    paradigm)
      options=(--paradigm "$a" --prefix "$b")
      if [ "$c" = tsv ]; then options+=(--tsv); elif [ "$c" != 0 ]; then options+=(--width "$c"); fi
      [ "$d" = 1 ] && options+=(--segment)
      "$forms" "${options[@]}"
      ;;
    cells)
      # The marks of the cells without a form, as the grid's legend names them.
      "$forms" --paradigm "$a" --prefix "$b" >"$work/grid"
      no_pairing=$(sed -n 's/ no pairing of these persons$//p' "$work/grid")
      no_form=$(sed -n 's/ no form for this stem$//p' "$work/grid")
      for agent in $(seq 1 13); do
        for patient in $(seq 1 13); do
          words=("$a" "$agent" "$patient")
          [ -n "$b" ] && words+=("$b")
          "$forms" --segment "${words[@]}" >"$work/out" 2>"$work/err"
          case $? in
            0) printf '%s\t%s\tform\t%s\t%s\t%s\n' "$agent" "$patient" "$(sed -n 1p "$work/out")" \
              "$(sed -n 2p "$work/out")" "$(sed -n 3p "$work/out")" ;;
            1)
              case $(head -n 1 "$work/err") in
                "Are you fucking kidding me?") printf '%s\t%s\tno pairing\t%s\n' "$agent" "$patient" "$no_pairing" ;;
                "No form for this stem") printf '%s\t%s\tno form\t%s\n' "$agent" "$patient" "$no_form" ;;
                *) printf '%s\t%s\tunknown message\n' "$agent" "$patient" ;;
              esac
              ;;
            *) printf '%s\t%s\tstatus\n' "$agent" "$patient" ;;
          esac
        done
      done
      ;;
    expand)
      options=(--expand)
      [ "$c" != '*' ] && options+=(--prefix "$c")
      [ "$d" = 1 ] && options+=(--segment)
      if [ -n "$b" ]; then printf '%s\t%s\n' "$a" "$b"; else printf '%s\n' "$a"; fi |
        "$forms" "${options[@]}"
      ;;
    anki)
      options=(--expand --format anki)
      [ "$c" != '*' ] && options+=(--prefix "$c")
      [ -n "$d" ] && options+=(--deck "$d")
      if [ -n "$b" ]; then printf '%s\t%s\n' "$a" "$b"; else printf '%s\n' "$a"; fi |
        "$forms" "${options[@]}"
      ;;
    analyse | analyse_list)
      list=()
      [ "$kind" = analyse_list ] && list=(--stems "$stems")
      echo "person:"
      "$forms" --analyse "${list[@]}" "$a" | without_header
      echo "tsv:"
      "$forms" --analyse --tsv --segment "${list[@]}" "$a"
      ;;
    text | text_list)
      list=()
      [ "$kind" = text_list ] && list=(--stems "$stems")
      echo "interlinear:"
      printf '%s\n' "$a" | "$forms" --analyse --text --width 60 "${list[@]}" | without_header
      echo "tsv:"
      printf '%s\n' "$a" | "$forms" --analyse --text --tsv --segment "${list[@]}"
      ;;
    formatted)
      options=(--analyse --text --format "$a")
      [ "$a" = interlinear ] && options+=(--width 60)
      [ "$a" = tsv ] && options+=(--header)
      [ -n "$c" ] && options+=(--translations)
      [ "$d" = 1 ] && options+=(--stems "$stems")
      if [ -n "$c" ]; then printf '%s\t%s\n' "$b" "$c"; else printf '%s\n' "$b"; fi |
        "$forms" "${options[@]}"
      ;;
    lift)
      options=(--analyse --text --width 60 --stems "$lexicon")
      [ -n "$a" ] && options+=(--language "$a")
      [ -n "$b" ] && options+=(--gloss-language "$b")
      [ -n "$c" ] && options+=(--lift-category "$c")
      printf '%s\n' "$d" | "$forms" "${options[@]}" 2>"$work/err" >"$work/out"
      echo "refused:"
      grep -F "tarnel-forms: $lexicon: line " "$work/err" | sed "s|^tarnel-forms: $lexicon: ||"
      echo "interlinear:"
      without_header <"$work/out"
      ;;
    stem_line | stem_entry)
      # A stem list is read a line at a time: an entry given apart is
      # asked as its line (stem_entry's rows hold no TAB, CR or line feed).
      if [ -n "$b" ]; then printf '%s\t%s\n' "$a" "$b"; else printf '%s\n' "$a"; fi >"$work/line.txt"
      "$forms" --analyse --stems "$work/line.txt" ta >/dev/null 2>"$work/err"
      if [ -s "$work/err" ]; then
        printf 'refused: %s\n' "$(sed -n '1s/^tarnel-forms: [^:]*: line 1: //p' "$work/err")"
      else
        echo kept
      fi
      ;;
    speller)
      list=$stems
      [ "$a" = lift ] && list=$lexicon
      "$forms" --speller "$work/dictionary" --stems "$list" 2>/dev/null
      echo "aff:"
      cat "$work/dictionary.aff"
      echo "dic:"
      cat "$work/dictionary.dic"
      ;;
  esac
done < <(tr '\t' '\037' <"$cases")
