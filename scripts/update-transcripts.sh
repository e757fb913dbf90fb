#!/usr/bin/env bash
# Writes every golden transcript's outcome again from the program as it is now: for each
# tests/transcripts/NAME.input (with NAME.options), the output (NAME.expected), the screen
# with the entries echoed (NAME.echoed), the verdicts reported (NAME.verdicts) and the exit
# status (NAME.status). After a deliberate change of a text, run it and review `git diff`.
# On an unchanged program it changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset test >/dev/null
cmake --build --preset test >/dev/null
C2_UPDATE_TRANSCRIPTS=1 build/test/tests/c2_tests --gtest_filter='golden/Transcripts.*' --gtest_brief=1
# The built program, run on each input, must agree with what was written.
build/test/tests/c2_tests --gtest_filter='golden/ProgramTranscripts.*' --gtest_brief=1
git status --short tests/transcripts
