#pragma once
// The road of the settings dialogs: the main window started on a store, with what the
// dialogs write and ask looked at: qarn.ini, the registry store's files and the questions.

#include <QColorDialog>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "settings/settings.h"
#include "support/main_window_road.h"

namespace qarn::testing {

class SettingsDialogRoadBase : public MainWindowRoad {
protected:
    std::filesystem::path ini() const { return std::filesystem::path(settings::settingsfolder) / "qarn.ini"; }

    /// Every file of the registry store, by path.
    std::map<std::string, std::string> registryfiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(config.path())) {
            if (entry.is_regular_file()) {
                files[entry.path().string()] = readBytes(entry.path());
            }
        }
        return files;
    }

    /// Answers the next colour dialog with the colour, or cancels it.
    void nextcolour(std::optional<QColor> colour)
    {
        onnextmodal([colour](QWidget& modal) {
            auto* dialog = qobject_cast<QColorDialog*>(&modal);
            ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
            if (colour) {
                dialog->setCurrentColor(*colour);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
    }

    std::size_t questions() const
    {
        std::size_t count = 0;
        for (const auto& shown : notifier.shown()) {
            count += shown.question ? 1 : 0;
        }
        return count;
    }
};

}  // namespace qarn::testing
