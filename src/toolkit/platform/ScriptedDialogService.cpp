/*
 * Records each call as a Request and answers from FIFO queues filled by the answer methods. An
 * empty queue yields No or a cancellation, and message boxes are only recorded.
 */
#include "platform/ScriptedDialogService.h"

namespace talvane68 {

// Empties both the recorded requests and any unused answers, so a test starts from nothing.
void ScriptedDialogService::clear() {
    m_requests.clear();
    m_yesNo.clear();
    m_files.clear();
    m_colours.clear();
}

void ScriptedDialogService::messageBox(QWidget*, const QString& text, const QString& caption) {
    m_requests.push_back({Kind::Message, text, caption, {}, {}});
}

bool ScriptedDialogService::askYesNo(QWidget*, const QString& text, const QString& caption) {
    m_requests.push_back({Kind::YesNo, text, caption, {}, {}});
    if (m_yesNo.empty()) {
        return false;
    }
    const bool yes = m_yesNo.front();
    m_yesNo.pop_front();
    return yes;
}

// Open and save share one queue in call order: after answerFile("a") and then answerFile(nullopt),
// the first file dialog of either kind gets "a" and the second is cancelled.
std::optional<QString> ScriptedDialogService::nextFile() {
    if (m_files.empty()) {
        return std::nullopt;
    }
    const auto [chosen, path] = m_files.front();
    m_files.pop_front();
    // A queued false marks a scripted cancellation; unlike an empty queue, it uses up one entry.
    if (!chosen) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> ScriptedDialogService::openFile(QWidget*, const FileDialogOptions& options) {
    m_requests.push_back({Kind::OpenFile, {}, {}, options, {}});
    return nextFile();
}

std::optional<QString> ScriptedDialogService::saveFile(QWidget*, const FileDialogOptions& options) {
    m_requests.push_back({Kind::SaveFile, {}, {}, options, {}});
    return nextFile();
}

std::optional<QColor> ScriptedDialogService::chooseColour(QWidget*, const QColor& initial) {
    m_requests.push_back({Kind::ChooseColour, {}, {}, {}, initial});
    if (m_colours.empty()) {
        return std::nullopt;
    }
    // The queued element may itself be nullopt, which is a scripted cancel.
    const std::optional<QColor> colour = m_colours.front();
    m_colours.pop_front();
    return colour;
}

}  // namespace talvane68
