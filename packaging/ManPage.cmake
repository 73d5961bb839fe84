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
# A line "Heading:" at the left edge starts a section. Options and Commands
# become tagged paragraphs ("  head  text"); other sections are kept as
# they are laid out.
set(section "")
set(options "")
set(commands "")
set(others "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Z][^:]*):$")
    if(section STREQUAL "other")
      string(APPEND others ".fi\n")
    endif()
    if(line STREQUAL "Options:")
      set(section options)
    elseif(line STREQUAL "Commands:")
      set(section commands)
    else()
      set(section other)
      string(TOUPPER "${CMAKE_MATCH_1}" heading)
      string(APPEND others ".SH ${heading}\n.nf\n")
    endif()
  elseif(section STREQUAL "other")
    roff_escape("${line}" text)
    string(APPEND others "${text}\n")
  elseif(section AND line MATCHES "^  ([^ ]+( [^ ]+)*)  +(.*)$")
    roff_escape("${CMAKE_MATCH_1}" head)
    roff_escape("${CMAKE_MATCH_3}" text)
    string(APPEND ${section} ".TP\n.B ${head}\n${text}\n")
  elseif(section AND line MATCHES "^  ([^ ].*)$")
    # A head on a line of its own; its text follows, indented further.
    roff_escape("${CMAKE_MATCH_1}" head)
    string(APPEND ${section} ".TP\n.B ${head}\n")
  elseif(section AND line MATCHES "^ +(.+)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND ${section} "${text}\n")
  endif()
endforeach()
if(section STREQUAL "other")
  string(APPEND others ".fi\n")
endif()
if(options STREQUAL "" OR commands STREQUAL "")
  message(FATAL_ERROR "talvane68ctl --help lists no options or no commands")
endif()

# The JSON section, kept as it is laid out.
set(json "")
if(JSON)
  file(READ ${JSON} json_text)
  string(REPLACE ";" "\\;" json_text "${json_text}")
  string(REPLACE "\n" ";" json_lines "${json_text}")
  string(APPEND json ".SH JSON OUTPUT\n.nf\n")
  foreach(line IN LISTS json_lines)
    roff_escape("${line}" text)
    string(APPEND json "${text}\n")
  endforeach()
  string(APPEND json ".fi\n")
endif()

file(WRITE ${OUT} ".TH TALVANE68CTL 1 \"\" \"talvane68ctl ${VERSION}\" \"User Commands\"
.SH NAME
talvane68ctl \\- configure the Talvane68 keyboard from the command line
.SH SYNOPSIS
.B talvane68ctl
[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fIARGS\\fR]
.SH DESCRIPTION
\\fBtalvane68ctl\\fR talks to the Talvane68 keyboard over USB (or to a virtual
keyboard kept in a folder): it reads and writes the key assignments and the
key colours, reads the firmware version, downloads firmware and works on
\\fI.prf\\fR profile files, for scripts and for use without a display.
.SH OPTIONS
${options}.SH COMMANDS
${commands}${others}${json}.SH ENVIRONMENT
.TP
.B TALVANE68_DEVICE
\\fIsim:DIR\\fR chooses the virtual keyboard kept in folder \\fIDIR\\fR, as
\\fB\\-\\-device\\fR does.
.SH FILES
.TP
.I /usr/lib/udev/rules.d/70\\-talvane68.rules
gives the user logged in at the seat access to the hidraw device of the
keyboard's configuration interface (USB interface 1), the one talvane68ctl
opens; \\fBtalvane68ctl doctor\\fR tells whether it is in place.
.TP
.I $XDG_RUNTIME_DIR/talvane68\\-*.lock
the keyboard's lock file: whoever holds it may write to the keyboard. When
\\fBXDG_RUNTIME_DIR\\fR is unset or not a folder only this user may enter, it
lives in \\fI$XDG_CACHE_HOME/talvane68/\\fR (else \\fI~/.cache/talvane68/\\fR),
created with mode 0700. A program that is not ours holding it is named in
the error, with its process id.
.SH SEE ALSO
.BR Talvane68 (1),
.BR udev (7)
")
