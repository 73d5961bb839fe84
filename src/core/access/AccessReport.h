#pragma once

// Turns AccessFindings into what a user reads: doctor's lines (each check,
// what it found, and the exact fix for what is wrong) and the message the
// program and talvane68ctl give when access to the keyboard is refused.

#include <string>
#include <vector>

#include "access/AccessFindings.h"

namespace talvane68::access {

enum class CheckStatus { Ok, Fail, Warn, Info };

struct CheckLine {
    CheckStatus status = CheckStatus::Info;
    std::string check;  // "keyboard", "access to /dev/hidraw4", ...
    std::string found;
    std::string fix;  // empty when nothing is to be done
};

struct Diagnosis {
    std::vector<CheckLine> lines;
    bool usable = false;  // the keyboard is there and this user can open it for writing
};

Diagnosis diagnose(const AccessFindings& findings);

// "[ ok ] check: found", with "       fix: ..." below a line that has one,
// and a last line with the verdict.
std::string formatDiagnosis(const Diagnosis& diagnosis);

// The shell command that installs the rule from source and applies it to
// the plugged-in keyboards.
std::string ruleInstallCommand(const std::string& ruleSource);

// What to do when access was refused, for the findings' situation: install
// the rule, or (rule in place) replug the keyboard / log in at the seat.
// language "zh-CN" or "en-US".
std::string accessRefusedMessage(const std::string& language, const AccessFindings& findings);

// What stands in the way of writing when a program that is not ours holds
// the keyboard's lock file, or the lock file cannot be used; empty for any
// other holder (another Talvane68, or nobody). language "zh-CN" or "en-US".
std::string lockHolderMessage(const std::string& language, const LockHolder& holder);

}  // namespace talvane68::access
