#!/bin/sh
# The compiler launcher of every C++ compile (CMakeLists.txt): runs the compile, through
# ccache when the build uses it, and keeps what the compiler said in OBJECT.diagnostics
# beside the object (nothing when it said nothing). scripts/build.sh fails the test build
# on a warning kept there, so an object scripts/run.sh compiled is checked without being
# compiled again, and both scripts use the same flags.
#   compile.sh [ccache] COMPILER ARGS... -o OBJECT ...
object=
previous=
for arg in "$@"; do
  [ "$previous" = "-o" ] && object=$arg
  previous=$arg
done
[ -n "$object" ] || exec "$@"
# ccache takes a file compiled with a precompiled header only when told the header's
# time stamps and the compile's __DATE__ may be ignored (the header is rebuilt whenever
# its sources change, and no source uses __DATE__ or __TIME__).
CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_SLOPPINESS
"$@" 2>"$object.diagnostics"
status=$?
if [ -s "$object.diagnostics" ]; then
  cat "$object.diagnostics" >&2
else
  rm -f "$object.diagnostics"
fi
exit $status
