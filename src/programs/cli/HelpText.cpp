/*
 * Defines the tool's version text and the reference part of the help. printHelpReference writes
 * one fixed text covering the argument forms, the assignment text that show prints and set-key
 * reads, the JSON output and the exit statuses. The exit statuses it lists (0, 1, 2, 3) are the
 * values of kExitSuccess, kExitFailure, kExitUsage and kExitDifferences in Context.h.
 */
#include "cli/HelpText.h"

namespace talvane68::cli {

// The value comes from the TALVANE68_VERSION macro, so it must be defined when this file is
// compiled.
const char* const kToolVersion = TALVANE68_VERSION;

void printHelpReference(std::ostream& out) {
    // The raw string starts with a newline, so the reference begins with a blank line. Its claims
    // must stay in step with the command tables: for example, the --json list names detect,
    // version, read-lights, dump-keys and defaults, which are registered with "--json", and FILE
    // "-" matches readFile's handling of standard input.
    out << R"(
Arguments:
  FILE.prf   a profile; - reads it from standard input (or, for
             read-keys, writes it to standard output). Files are
             replaced whole: a failed write leaves the old file as it
             was.
  LAYER      first or fn (or 0, 1)
  KEY        a key id 1..69, the key's name on the keyboard picture
             (ESC, A, Space, Fn, ...; see the keys command; 69 has
             none) or the name of what it does by default
             ("Left CONTROL", LCtrl, PgUp)
  COLOUR     R G B (0..255 each), #RRGGBB or a CSS colour name (red,
             teal, ...)
  --keyboard set-key, clear-key and set-colour change the keyboard
             itself instead of a file (no FILE.prf then)

Assignment text:
  What a key does, as show prints it and set-key reads it:
    NotSet
    Single NAME        Single ESC, Single Left CONTROL
    Multimedia NAME    Multimedia Mute, or by code: Multimedia 112
    Mouse NAME         Mouse Left Double Click
    Function NAME      Function FN, Function BT1
    Power NAME         Power Sleep
    Combo NAME + NAME ...
                       Combo Left CONTROL + C
    Macro SETTINGS: STEP, STEP ...
                       Macro times 3, recorded delays: A down,
                       100 ms, A up
    Emulation delay N ms: NAME, NAME ...
                       Emulation delay 30 ms: H, I
  NAME is the function's caption (the functions command lists them by
  mode) or its code; #N where the number is also a name (Single #1 is
  code 1, Single 1 the key 1).
  Macro settings: times N | while held | toggle; recorded delays |
  fixed interval N ms; cycles N and interval N ms when they are not
  the defaults.
  A step is a key name, NAME down / NAME up (press, release), N ms (a
  delay; with recorded delays steps alternate key, delay, key ...) or
  any text in double quotes.
  Names are read letter case, spaces and underscores aside, and the
  usual short names stand for the captions (Ctrl, LCtrl, PgUp, Del,
  Esc, Win, VolUp, the key assignment window's labels); one that
  stands for several (Ctrl, Shift, Alt) is refused with the names it
  may mean. Unknown names are refused with the closest known ones.
  Library entries: macro export FILE.prf NAME prints one entry's text
  (Macro ...), macro import FILE.prf NAME reads one from standard
  input, with or without the mode word, and replaces the entry of that
  name or adds it; likewise combo and emu.

Output for scripts:
  --json on detect, version, show, defaults, dump-keys, read-lights
  and diff prints one JSON object, also when the command fails (then
  with "error" and "message"); its section JSON OUTPUT in the manual
  page (man talvane68ctl) gives every object. Errors go to standard
  error; progress too, and only on a terminal or with --progress.

Exit statuses:
  0  success (diff: the keyboard and the file are the same)
  1  failure (no keyboard, one that is gone or held by another
     program, a failed exchange, an unreadable or missing file, a file
     or standard output that could not be written, an assignment, key
     or colour that does not read); the message on standard error
     says which
  2  wrong command line
  3  diff: the keyboard and the file differ
)";
}

}  // namespace talvane68::cli
