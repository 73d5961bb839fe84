# Writes the manual page of talvane68ctl from its --help text, so the page
# lists exactly the options and commands the program has.
# cmake -DCTL=path/to/talvane68ctl -DOUT=talvane68ctl.1 -DVERSION=x.y.z -P ManPage.cmake
execute_process(COMMAND ${CTL} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "talvane68ctl --help failed: ${status}")
endif()

# troff escapes: backslashes first, then hyphens (minus signs in options).
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^\\." "\\\\&." text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(section "")
set(options "")
set(commands "")
foreach(line IN LISTS lines)
  if(line STREQUAL "Options:")
    set(section options)
  elseif(line STREQUAL "Commands:")
    set(section commands)
  elseif(section AND line MATCHES "^  ([^ ]+( [^ ]+)*)  +(.*)$")
    roff_escape("${CMAKE_MATCH_1}" head)
    roff_escape("${CMAKE_MATCH_3}" text)
    string(APPEND ${section} ".TP\n.B ${head}\n${text}\n")
  endif()
endforeach()
if(options STREQUAL "" OR commands STREQUAL "")
  message(FATAL_ERROR "talvane68ctl --help lists no options or no commands")
endif()

file(WRITE ${OUT} ".TH TALVANE68CTL 1 \"\" \"talvane68ctl ${VERSION}\" \"User Commands\"
.SH NAME
talvane68ctl \\- configure the Talvane68 keyboard from the command line
.SH SYNOPSIS
.B talvane68ctl
[\\fB\\-\\-device\\fR \\fIsim:DIR\\fR|\\fBhid\\fR] [\\fB\\-\\-timeout\\fR \\fIMS\\fR] \\fICOMMAND\\fR [\\fIARGS\\fR]
.SH DESCRIPTION
\\fBtalvane68ctl\\fR talks to the Talvane68 keyboard over USB (or to a virtual
keyboard kept in a folder): it reads and writes the key assignments and the
key colours, reads the firmware version, downloads firmware and works on
\\fI.prf\\fR profile files, for scripts and for use without a display.
.SH OPTIONS
${options}.SH COMMANDS
${commands}.SH EXIT STATUS
0 on success, 1 when the keyboard is missing, cannot be opened or an
exchange with it fails, 2 on a usage error.
.SH ENVIRONMENT
.TP
.B TALVANE68_DEVICE
\\fIsim:DIR\\fR chooses the virtual keyboard kept in folder \\fIDIR\\fR, as
\\fB\\-\\-device\\fR does.
.SH FILES
.TP
.I /usr/lib/udev/rules.d/70\\-talvane68.rules
gives the user logged in at the seat access to the keyboard's hidraw
devices; \\fBtalvane68ctl doctor\\fR tells whether it is in place.
.SH SEE ALSO
.BR Talvane68 (1),
.BR udev (7)
")
