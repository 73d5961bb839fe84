#pragma once

// The scripted dialog service with answers drawn from the monkey's seed: yes
// or no, a file from a small set (a saved profile, a damaged one, a missing
// one, firmware images good and bad) or a cancel, a colour or a cancel. Once
// the monkey is finishing, every question is answered No and every dialog
// cancelled, so that the windows can be closed.

#include <functional>
#include <random>
#include <vector>

#include "platform/ScriptedDialogService.h"

namespace talvane68::monkey {

class MonkeyDialogs : public ScriptedDialogService {
public:
    MonkeyDialogs(std::uint64_t seed, std::vector<QString> openPaths, std::vector<QString> savePaths)
        : m_random(seed), m_openPaths(std::move(openPaths)), m_savePaths(std::move(savePaths)) {}

    std::function<bool()> finishing = [] { return false; };

    bool askYesNo(QWidget* parent, const QString& text, const QString& caption) override {
        answerYesNo(!finishing() && chance(0.5));
        return ScriptedDialogService::askYesNo(parent, text, caption);
    }
    std::optional<QString> openFile(QWidget* parent, const FileDialogOptions& options) override {
        answerFile(pick(m_openPaths));
        return ScriptedDialogService::openFile(parent, options);
    }
    std::optional<QString> saveFile(QWidget* parent, const FileDialogOptions& options) override {
        answerFile(pick(m_savePaths));
        return ScriptedDialogService::saveFile(parent, options);
    }
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override {
        if (finishing() || chance(0.2)) {
            answerColour(std::nullopt);
        } else {
            std::uniform_int_distribution<int> channel(0, 255);
            answerColour(QColor(channel(m_random), channel(m_random), channel(m_random)));
        }
        return ScriptedDialogService::chooseColour(parent, initial);
    }

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    std::optional<QString> pick(const std::vector<QString>& paths) {
        if (finishing() || paths.empty() || chance(0.2)) {
            return std::nullopt;
        }
        return paths[std::uniform_int_distribution<std::size_t>(0, paths.size() - 1)(m_random)];
    }

    std::mt19937_64 m_random;
    std::vector<QString> m_openPaths;
    std::vector<QString> m_savePaths;
};

}  // namespace talvane68::monkey
