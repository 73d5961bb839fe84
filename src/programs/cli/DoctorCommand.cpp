/*
 * Registers doctor. It collects access findings from the device enumerator, using probe settings
 * read from the environment and the program's folder, runs diagnose on them and prints the result.
 */
#include "cli/DoctorCommand.h"

#include <ostream>

#include "access/AccessProbe.h"
#include "access/AccessReport.h"
#include "cli/Context.h"

namespace talvane68::cli {
namespace {

int doctor(Context& context, const std::vector<std::string>&) {
    // Only looks: the keyboard is opened briefly, nothing is sent to it.
    const access::AccessFindings findings = access::collectFindings(
        *deviceEnumerator(), access::ProbeSettings::fromEnvironment(access::currentProgramDir()));
    const access::Diagnosis diagnosis = access::diagnose(findings);
    context.out() << access::formatDiagnosis(diagnosis);
    // The exit status is 0 only when the diagnosis is usable, so a script can test access by
    // status alone.
    return diagnosis.usable ? 0 : 1;
}

}  // namespace

void addDoctorCommand(CommandTable& table) {
    table.add({"doctor", "", "check whether this user can use the keyboard, and how to fix what is wrong", 0,
               0, doctor});
}

}  // namespace talvane68::cli
