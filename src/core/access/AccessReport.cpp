/*
 * Turns AccessFindings into a check report, and into the messages shown when the keyboard is
 * refused or locked. diagnose builds one CheckLine per check in a fixed order, some only when they
 * apply: keyboard, configuration interface, each interface's open, udev rule, device lock and
 * display server. It then decides whether the keyboard is usable. formatDiagnosis prints each line
 * after a status tag, followed by an indented fix. ruleInstallCommand is shared by the report and
 * by accessRefusedMessage, and lockHolderMessage explains a lock held elsewhere, in Chinese or
 * English.
 */
#include "access/AccessReport.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "hwi/KeyboardModel.h"

namespace talvane68::access {
namespace {

std::string hex4(unsigned value) {
    char text[8];
    // Masking to 16 bits keeps the output at four digits: 0x4025 prints "4025", and so does
    // 0x14025.
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
    return text;
}

// "4025, 4026 or 4027": the product IDs of the keyboard's types.
std::string keyboardProducts() {
    std::string text;
    // The separator is empty before the first id, " or " before the last and ", " otherwise. With
    // one model the text is its id alone; with two it reads "a or b".
    for (std::size_t i = 0; i < std::size(kKeyboardModels); ++i) {
        text += (i == 0 ? "" : i + 1 == std::size(kKeyboardModels) ? " or " : ", ") +
                hex4(kKeyboardModels[i].productId);
    }
    return text;
}

std::string octal(unsigned mode) {
    char text[8];
    // NodeAccess modes are masked to 07777, so they fit four octal digits, e.g. 0660 prints
    // "0660".
    std::snprintf(text, sizeof text, "%04o", mode);
    return text;
}

std::string join(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) {
        // A separator goes only between parts; an empty text means nothing has been added yet.
        text += (text.empty() ? "" : separator) + part;
    }
    return text;
}

std::string errorText(int error) {
    return std::string(std::strerror(error)) + " (errno " + std::to_string(error) + ")";
}

std::string describeNode(const InterfaceFinding& i) {
    if (!i.access.known) {
        return {};
    }
    // The text is appended after the found text, so it starts with "; ", e.g. "; owner root:input,
    // mode 0660, no ACL entries". Nodes that were not stat'ed add nothing.
    std::string text = "; owner " + i.access.owner + ":" + i.access.group + ", mode " + octal(i.access.mode);
    text += i.access.aclUsers.empty() ? ", no ACL entries" : ", ACL " + join(i.access.aclUsers, " ");
    return text;
}

// " (process 1234, \"flock\")", or nothing when the holder is not known.
std::string describeProcess(const LockHolder& h) {
    // A pid of 0 or below means no process is known, and the whole suffix is left out. Otherwise
    // it reads e.g. ": process 1234" followed by the quoted program name when there is one.
    if (h.pid <= 0) {
        return {};
    }
    return ": process " + std::to_string(h.pid) + (h.program.empty() ? "" : " \"" + h.program + "\"");
}

// The lock's fixed problems in Chinese; any other (a system error) as it is.
std::string problemZh(const std::string& problem) {
    static const std::pair<const char*, const char*> kTexts[] = {
        {"it is a symbolic link", "它是一个符号链接"},
        {"it is not a regular file", "它不是普通文件"},
        {"it belongs to another user", "它属于另一个用户"},
        {"it has more than one link", "它有不止一个链接（硬链接）"},
        {"its folder belongs to another user", "它所在的文件夹属于另一个用户"},
        {"its folder is a symbolic link or not a folder", "它所在的文件夹是符号链接或不是文件夹"},
    };
    for (const auto& [en, zh] : kTexts) {
        if (problem == en) {
            return zh;
        }
    }
    return problem;
}

const char* const kReplug = "unplug the keyboard and plug it in again";

// The fix for a refused open, by what else was found.
std::string refusedFix(const AccessFindings& f) {
    // With a rule installed, the fix points at the seat and at replugging, not at installing
    // again. Without one it gives the install command, naming the bare file when no copy was
    // found.
    if (!f.installedRule.empty()) {
        return std::string(
                   "the rule is installed but gives access only to the user logged in at the seat "
                   "(not over ssh); ") +
               kReplug + ", or log in at the keyboard's own seat";
    }
    return ruleInstallCommand(f.ruleSource.empty() ? std::string("70-talvane68.rules") : f.ruleSource) +
           ", then " + kReplug;
}

CheckLine keyboardLine(const AccessFindings& f) {
    // Each interface is listed by node, product and interface number, with "?" for an empty node.
    // Having no interfaces at all is the only failure this line reports.
    CheckLine line{CheckStatus::Ok, "keyboard", {}, {}};
    std::vector<std::string> listed;
    for (const InterfaceFinding& i : f.interfaces) {
        listed.push_back((i.node.empty() ? std::string("?") : i.node) + " (product " + hex4(i.productId) +
                         ", interface " + std::to_string(i.interfaceNumber) + ")");
    }
    if (listed.empty()) {
        line.status = CheckStatus::Fail;
        line.found = "no HID interface of vendor " + hex4(kKeyboardVendorId);
        line.fix = "plug the keyboard in (USB), then run doctor again";
        return line;
    }
    line.found = std::to_string(listed.size()) + " HID interface(s) of vendor " + hex4(kKeyboardVendorId) + ": " + join(listed, ", ");
    return line;
}

CheckLine configurationLine(const AccessFindings& f) {
    // Found means some interface passed collectFindings' configuration test. Otherwise the fix
    // lists the product ids of every known model.
    if (const InterfaceFinding* c = f.configuration()) {
        return {CheckStatus::Ok,
                "configuration interface",
                "interface 1 of product " + hex4(c->productId) + " at " + c->node,
                {}};
    }
    return {CheckStatus::Fail, "configuration interface",
            "no interface 1 of product " + keyboardProducts() + " among them",
            "this is not the keyboard, or its configuration interface is not exposed; use another USB port "
            "or cable, and plug the keyboard in directly (no hub or KVM switch)"};
}

CheckLine openLine(const AccessFindings& f, const InterfaceFinding& i) {
    CheckLine line{CheckStatus::Ok, "access to " + i.node, {}, {}};
    // Unchecked interfaces are information only and get no fix.
    if (!i.checked) {
        line.status = CheckStatus::Info;
        line.found = "not checked (not a device file)";
        return line;
    }
    if (i.openError == 0) {
        line.found = "opens for reading and writing as " + f.user + describeNode(i);
        return line;
    }
    // Only the configuration interface matters to the program.
    line.status = i.configuration ? CheckStatus::Fail : CheckStatus::Warn;
    line.found = "does not open as " + f.user + ": " + errorText(i.openError) + describeNode(i);
    // A refused open on the configuration interface gets the rule fix, and any other error on it
    // gets only the replug advice. Failures on other interfaces are warnings with no fix.
    if (isAccessRefused(i.openError) && i.configuration) {
        line.fix = refusedFix(f);
    } else if (i.configuration) {
        line.fix = kReplug;
    }
    return line;
}

CheckLine ruleLine(const AccessFindings& f) {
    if (!f.installedRule.empty()) {
        return {CheckStatus::Ok, "udev rule", "installed at " + f.installedRule, {}};
    }
    // A missing rule is a warning, not a failure. Its fix installs the copy that was found, or
    // asks for the package when there is no copy.
    return {CheckStatus::Warn, "udev rule",
            std::string(kRuleFileName) + " not installed (looked in " + join(f.ruleFolders, ", ") + ")",
            f.ruleSource.empty() ? std::string("install the talvane68 package, which carries the rule")
                                 : ruleInstallCommand(f.ruleSource) + ", then " + kReplug};
}

CheckLine lockLine(const InterfaceFinding& c) {
    // diagnose calls this only after the configuration interface opened, so false here means that
    // open also took the lock.
    if (!c.lockHeldElsewhere) {
        return {CheckStatus::Ok, "device lock", "free", {}};
    }
    const LockHolder& h = c.lockHolder;
    // Foreign and Unusable holders get their own texts; any other kind is reported as another
    // Talvane68 or talvane68ctl.
    switch (h.kind) {
        case LockHolderKind::Foreign:
            return {CheckStatus::Fail, "device lock",
                    "a program that is not Talvane68 holds the lock file " + h.lockFile + describeProcess(h),
                    "close that program, then try again"};
        case LockHolderKind::Unusable:
            return {CheckStatus::Fail, "device lock",
                    "the lock file " + h.lockFile + " cannot be used (" + h.problem + ")",
                    "remove it (the lock file must be a file of this user's own), then try again"};
        default:
            return {CheckStatus::Fail, "device lock",
                    "another program holds the keyboard (Talvane68 or talvane68ctl)" + describeProcess(h),
                    "close the other Talvane68 or talvane68ctl, then try again"};
    }
}

CheckLine displayLine(const AccessFindings& f) {
    CheckLine line{CheckStatus::Info, "display server", {}, {}};
    // Wayland is chosen when the session type says so or WAYLAND_DISPLAY is set, even if DISPLAY
    // is set too. X11 is chosen only when DISPLAY is set and neither of those holds.
    const bool wayland = f.sessionType == "wayland" || !f.waylandDisplay.empty();
    if (wayland) {
        line.found = "Wayland (WAYLAND_DISPLAY=" + f.waylandDisplay +
                     "): recording macros and combinations sees keys only while a Talvane68 window has the "
                     "focus, and other programs still get them";
    } else if (!f.display.empty()) {
        line.found = "X11 (DISPLAY=" + f.display +
                     "): recording macros and combinations grabs the whole keyboard while it runs";
    } else {
        line.status = CheckStatus::Warn;
        line.found =
            "none (DISPLAY and WAYLAND_DISPLAY are not set): Talvane68 cannot open its window here; "
            "talvane68ctl works";
    }
    return line;
}

const char* statusTag(CheckStatus status) {
    // Every tag is six characters wide, so the text after it lines up. Info, and any value outside
    // the four, prints "[info]".
    switch (status) {
        case CheckStatus::Ok:
            return "[ ok ]";
        case CheckStatus::Fail:
            return "[FAIL]";
        case CheckStatus::Warn:
            return "[warn]";
        case CheckStatus::Info:
            break;
    }
    return "[info]";
}

}  // namespace

Diagnosis diagnose(const AccessFindings& findings) {
    Diagnosis d;
    d.lines.push_back(keyboardLine(findings));
    // config is looked up once and used both for the lock line and for the verdict.
    const InterfaceFinding* config = findings.configuration();
    // With no interfaces the configuration line is left out, because the keyboard line has already
    // failed.
    if (!findings.interfaces.empty()) {
        d.lines.push_back(configurationLine(findings));
    }
    for (const InterfaceFinding& i : findings.interfaces) {
        d.lines.push_back(openLine(findings, i));
    }
    d.lines.push_back(ruleLine(findings));
    // The lock line appears only after a successful open of the configuration interface, since
    // lockHeldElsewhere is set only then.
    if (config != nullptr && config->openError == 0) {
        d.lines.push_back(lockLine(*config));
    }
    d.lines.push_back(displayLine(findings));
    // The keyboard is usable only when its configuration interface was tried, opened and got write
    // access. A missing rule or a Wayland session alone does not change this.
    d.usable = config != nullptr && config->checked && config->openError == 0 && !config->lockHeldElsewhere;
    return d;
}

std::string formatDiagnosis(const Diagnosis& diagnosis) {
    std::string text;
    for (const CheckLine& line : diagnosis.lines) {
        text += std::string(statusTag(line.status)) + " " + line.check + ": " + line.found + "\n";
        if (!line.fix.empty()) {
            // Seven spaces match a status tag plus its space, so each fix line sits under its
            // check name.
            text += "       fix: " + line.fix + "\n";
        }
    }
    text += diagnosis.usable ? "The keyboard can be used.\n" : "The keyboard cannot be used yet.\n";
    return text;
}

std::string ruleInstallCommand(const std::string& ruleSource) {
    // The path is single-quoted so spaces survive the shell. Triggering a change on the hidraw
    // subsystem makes udev apply the reloaded rules to devices already plugged in.
    return "sudo cp '" + ruleSource +
           "' /etc/udev/rules.d/ && sudo udevadm control --reload-rules && "
           "sudo udevadm trigger --subsystem-match=hidraw --action=change";
}

std::string accessRefusedMessage(const std::string& language, const AccessFindings& findings) {
    // Only the exact code "zh-CN" gives Chinese; any other value, including an empty one, gives
    // English.
    const bool chinese = language == "zh-CN";
    std::string text = chinese ? "找到了键盘，但没有打开它的权限。\n"
                               : "The keyboard was found, but access to it was refused.\n";
    // With a rule installed, only the seat advice is given, without the install command.
    if (!findings.installedRule.empty()) {
        text += chinese ? "udev 规则已安装 (" + findings.installedRule +
                              ")，但它只给在本机座席登录的用户权限。请拔下键盘再重新插上，或在本机登录。"
                        : "The udev rule is installed (" + findings.installedRule +
                              "), but it gives access only to the user logged in at this seat. Unplug the "
                              "keyboard and plug it in again, or log in at this computer.";
        return text;
    }
    // The bare file name is used when no copy of the rule was found, as in refusedFix.
    const std::string command =
        ruleInstallCommand(findings.ruleSource.empty() ? std::string(kRuleFileName) : findings.ruleSource);
    text += chinese ? "请安装 talvane68 软件包（其中有 udev 规则），或运行：\n" + command +
                          "\n然后拔下键盘再重新插上。"
                    : "Install the talvane68 package, which carries its udev rule, or run:\n" + command +
                          "\nthen unplug the keyboard and plug it in again.";
    return text;
}

std::string lockHolderMessage(const std::string& language, const LockHolder& holder) {
    const bool chinese = language == "zh-CN";
    // Only Foreign and Unusable holders produce text; any other kind returns an empty string, so
    // callers need their own message for it.
    if (holder.kind == LockHolderKind::Foreign) {
        std::string process;
        // The process part is added only for a known pid, with the program name quoted when there
        // is one.
        if (holder.pid > 0) {
            process = (chinese ? "（进程 " : " (process ") + std::to_string(holder.pid) +
                      (holder.program.empty() ? "" : " \"" + holder.program + "\"") + (chinese ? "）" : ")");
        }
        return chinese ? "另一个程序（不是 Talvane68）" + process + "占用着键盘的锁文件：\n" +
                             holder.lockFile + "\n它结束之前无法写入键盘。请关闭该程序后重试。"
                       : "A program that is not Talvane68" + process + " holds the keyboard's lock file:\n" +
                             holder.lockFile +
                             "\nNothing can be written to the keyboard until it ends. Close that program and "
                             "try again.";
    }
    if (holder.kind == LockHolderKind::Unusable) {
        return chinese
                   ? "键盘的锁文件无法使用（" + problemZh(holder.problem) + "）：\n" + holder.lockFile +
                         "\n无法写入键盘。请删除它后重试。"
                   : "The keyboard's lock file cannot be used (" + holder.problem + "):\n" + holder.lockFile +
                         "\nNothing can be written to the keyboard. Remove it and try again.";
    }
    return {};
}

}  // namespace talvane68::access
