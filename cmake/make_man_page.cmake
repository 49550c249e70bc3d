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

# "  table dump    rows of ..." -> "table dump": the name runs to the two spaces. The
# list runs from "commands:" to the first empty line.
string(FIND "${overview}" "commands:\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "garma-cli --help lists no commands")
endif()
math(EXPR start "${start} + 10")
string(SUBSTRING "${overview}" ${start} -1 block)
string(FIND "${block}" "\n\n" end)
string(SUBSTRING "${block}" 0 ${end} block)
string(REPLACE "\n" ";" lines "${block}")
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
.B garma-cli help
[\\fICOMMAND\\fR]
.br
.B garma-cli \\-\\-help | \\-\\-version
.SH DESCRIPTION
Runs the calculations of Garma, the hot-water heating design program, on its data
folder of Paradox tables, and reads and writes single tables. Options are written
\\fB\\-\\-name VALUE\\fR or \\fB\\-\\-name=VALUE\\fR after the command; an unknown option, a
word too many or an option given twice is refused. Without \\fB\\-\\-data\\fR, the data
folder is the one the program opens: that of the user's settings, else the program's
own (installed, a copy of the shipped demo folder in \\fI$XDG_DATA_HOME/garma\\fR, made
on the first use); \\fB\\-\\-settings\\fR \\fIFILE\\fR reads that file instead of the user's
settings. \\fBgarma\\-cli help\\fR [\\fICOMMAND\\fR] is \\fB\\-\\-help\\fR. Numbers of projects,
floors, units, spaces and walls are whole numbers. An output file named \\fB\\-\\fR is
standard output (\\fB\\-\\-pdf \\-\\fR; \\fB\\-\\-csv \\-\\fR is refused, the room schedule being two
files); an output file is put in place only when written whole. A run that succeeds
prints nothing on standard error but the warning of a logo that cannot be read.
.SH COMMANDS
${sections}.SH EXIT STATUS
0 done, 1 failure (one line on standard error; output that could not be written, to a
full disk or a closed pipe, is a failure too), 2 wrong command line.
.SH ENVIRONMENT
.TP
.B GARMA_PASSWORD
a table password for the table commands, tried after those of \\fB\\-\\-password\\fR and
\\fB\\-\\-password\\-file\\fR; \\fBtable create\\fR protects a new table with it when neither
is given. Other users can read a \\fB\\-\\-password\\fR in the list of running programs, not
the environment or a file.
.TP
.B XDG_CONFIG_HOME
where the user's settings live (\\fI~/.config\\fR when not set)
.TP
.B XDG_DATA_HOME
where an installed program keeps the user's data folder (\\fI~/.local/share\\fR when not set)
.SH FILES
.TP
.I $XDG_CONFIG_HOME/garma/garma.conf
the user's settings: \\fBPath\\fR, the data folder, and \\fBSessionPassword\\fR; settings an
earlier version kept in \\fI$XDG_CONFIG_HOME/ZAVI.conf\\fR are moved there on the first use
.TP
.I $XDG_DATA_HOME/garma/DataBase
the user's data folder of an installed program (\\fI~/.local/share/garma\\fR by default)
.TP
.I /usr/share/garma
the shipped settings (garma.ini) and the template data folder
.SH SEE ALSO
.BR garma (1)
")
