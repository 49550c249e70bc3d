# Writes the manual page of garma-cli from its own help, so the two never differ:
# the list of commands from `garma-cli --help`, then each command's `--help`.
#   cmake -DCLI=path/to/garma-cli -DVERSION=x.y.z -DOUT=garma-cli.1 -P make_man_page.cmake

# Roff takes a backslash as an escape and a line opening with . or ' as a request.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE overview RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "garma-cli --help failed (${result})")
endif()

# "  table dump    rows of ..." -> "table dump": the name runs to the two spaces.
string(REGEX MATCH "commands:\n(.*)\n\n" block "${overview}")
string(REPLACE "\n" ";" lines "${CMAKE_MATCH_1}")
set(sections "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^  ([a-z][a-z -]*[a-z])  +(.*)$" found "${line}")
  if(NOT found)
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  separate_arguments(words UNIX_COMMAND "${name}")
  execute_process(COMMAND "${CLI}" ${words} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "garma-cli ${name} --help failed (${result})")
  endif()
  # The exit-status line is said once, below.
  string(REGEX REPLACE "\nexit status:[^\n]*\n$" "" help "${help}")
  roff_text("${help}" help)
  string(APPEND sections ".SS ${name}\n.nf\n${help}.fi\n")
endforeach()

string(TIMESTAMP today "%Y-%m-%d" UTC)
file(WRITE "${OUT}" ".TH GARMA-CLI 1 \"${today}\" \"garma ${VERSION}\" \"User Commands\"
.SH NAME
garma-cli \\- heat loads, pool calculation and Paradox tables of Garma from the command line
.SH SYNOPSIS
.B garma-cli
.I COMMAND
[\\fIARGUMENTS\\fR]
.br
.B garma-cli
.I COMMAND
.B \\-\\-help
.br
.B garma-cli \\-\\-help | \\-\\-version
.SH DESCRIPTION
Runs the calculations of Garma, the hot-water heating design program, on its data
folder of Paradox tables, and reads and writes single tables. Options are written
\\fB\\-\\-name VALUE\\fR or \\fB\\-\\-name=VALUE\\fR after the command; an unknown option, a
word too many or an option given twice is refused. Without \\fB\\-\\-data\\fR, the data
folder is the one the program opens: that of the user's settings, else the program's
own (installed, a copy of the shipped demo folder in \\fI$XDG_DATA_HOME/garma\\fR, made
on the first use).
.SH COMMANDS
${sections}.SH EXIT STATUS
0 done, 1 failure (one line on standard error), 2 wrong command line.
.SH FILES
.TP
.I $XDG_DATA_HOME/garma/DataBase
the user's data folder of an installed program (\\fI~/.local/share/garma\\fR by default)
.TP
.I /usr/share/garma
the shipped settings (garma.ini) and the template data folder
.SH SEE ALSO
.BR garma (1)
")
