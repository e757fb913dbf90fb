#!/usr/bin/env bash
# Writes every golden transcript's outcome again from the program as it is now: for each
# tests/transcripts/NAME.input (with NAME.options), the output (NAME.expected), the screen
# with the entries echoed (NAME.echoed), the verdicts reported (NAME.verdicts) and the exit
# status (NAME.status). After a deliberate change of a text, run it and review `git diff`.
# On an unchanged program it changes nothing.
#
# A scenario's ending is its own: its input is written to complete the exercise (status 0)
# or to run out before (status 1). If the program now ends a scenario otherwise, nothing is
# written, and each such scenario is named. To change an ending on purpose, write the new
# status into NAME.status by hand first.
set -euo pipefail
cd "$(dirname "$0")/.."
transcripts=tests/transcripts
cmake --preset test >/dev/null
cmake --build --preset test >/dev/null

kept=$(mktemp -d)
trap 'rm -rf "$kept"' EXIT
cp -p "$transcripts"/* "$kept"/
restore() {
    find "$transcripts" -maxdepth 1 -type f -exec sh -c 'test -e "$1/$(basename "$2")" || rm "$2"' sh "$kept" {} \;
    cp -p "$kept"/* "$transcripts"/
}

ending() {
    case $1 in
    0) echo "completed (status 0)" ;;
    *) echo "not completed (status $1)" ;;
    esac
}

if ! C2_UPDATE_TRANSCRIPTS=1 build/test/tests/c2_tests --gtest_filter='golden/Transcripts.*' --gtest_brief=1; then
    restore
    echo "update-transcripts: the tests failed while writing; nothing was changed" >&2
    exit 1
fi

changed=0
for status in "$kept"/*.status; do
    [ -e "$status" ] || continue
    name=$(basename "$status" .status)
    was=$(tr -d '[:space:]' <"$status")
    now=$(tr -d '[:space:]' <"$transcripts/$name.status")
    if [ "$was" != "$now" ]; then
        echo "update-transcripts: $name: its ending is $(ending "$was"), the program's now is $(ending "$now")" >&2
        changed=$((changed + 1))
    fi
done
if [ "$changed" -gt 0 ]; then
    restore
    echo "update-transcripts: $changed scenario(s) would end otherwise; nothing was written." >&2
    echo "A scenario's input is written for its ending: mend the program, or change the input," >&2
    echo "or, if the new ending is meant, write it into NAME.status by hand and run this again." >&2
    exit 1
fi

# The built program, run on each input, must agree with what was written.
build/test/tests/c2_tests --gtest_filter='golden/ProgramTranscripts.*' --gtest_brief=1
git status --short "$transcripts"
