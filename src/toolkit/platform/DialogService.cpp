/*
 * Holds the dialog service of the process: the installed one while set, else one Qt service built
 * on first use.
 */
#include "platform/DialogService.h"

#include "platform/QtDialogService.h"

namespace talvane68 {
namespace {

DialogService* g_installed = nullptr;

}  // namespace

DialogService& dialogService() {
    static QtDialogService qtService;
    return g_installed != nullptr ? *g_installed : qtService;
}

void setDialogService(DialogService* service) {
    g_installed = service;
}

}  // namespace talvane68
