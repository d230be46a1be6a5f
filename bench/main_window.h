#pragma once
// The program's main window started on a store made by the store builder, offscreen, for a
// benchmark that goes the way a user goes: a menu item opens a window, the benchmark presses
// its button and times the press alone.
//
//     store.build();
//     bench::MainWindow window(store);
//     for (auto _ : state) {
//         state.SetIterationTime(window.press<analysis::check2_Form>("kabuka_checkselect(1)",
//             [](auto& form) { ... }, [](auto& form) { form.Command1_Click(); }));
//     }

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "offscreen_window.h"
#include "app/mdiform1_form.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/registry.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::bench {

class MainWindow {
public:
    /// Starts the main window on the built store, its folder the program's home, today
    /// the day after the store's newest day, with the command line ("/1305/" opens that stock)
    /// and the registry holding the values given.
    explicit MainWindow(const testing::StoreBuilder& store, const std::string& commandline = "",
                        const std::vector<platform::RegistryValue>& registry = {})
        : clock(store.date(store.daycount()) + 1), scope_(notifier_)
    {
        application();
        const std::filesystem::path home = store.folder();
        ::setenv("QARN_HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        platform::setRegistryFolder(config / "qarn");
        if (!registry.empty()) {
            platform::registry().setValues(registry);
        }
        // A key table of one row that binds no key, as the start-up keeps it.
        std::string keys(32, '\0');
        keys[0] = 1;
        testing::writeBytes(home / "qarn.key", keys);
        window_.emplace();
        window_->setGeometry(0, 0, 1280, 1024);
        if (window_->MDIForm_Load(commandline, home.string()) != app::StartupResult::completed) {
            throw std::runtime_error("the main window did not start");
        }
        window_->showNormal();
        QApplication::processEvents();
    }

    app::MDIForm1& window() { return *window_; }

    /// Opens the window of the menu item as a user does; once it is shown, prepare sets it
    /// up and press runs (timed), then the window is closed. The seconds of press.
    template <typename Form>
    double press(const char* item, const std::function<void(Form&)>& prepare, const std::function<void(Form&)>& run)
    {
        QAction* action = window_->menuitem(QString::fromLatin1(item));
        if (action == nullptr) {
            throw std::runtime_error(std::string("no menu item ") + item);
        }
        double seconds = -1;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* form = dynamic_cast<Form*>(QApplication::activeModalWidget());
            if (form == nullptr || !form->isVisible()) {
                return;
            }
            poll.stop();
            prepare(*form);
            QApplication::processEvents();
            const auto begun = std::chrono::steady_clock::now();
            run(*form);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
            form->close();
        });
        poll.start();
        action->trigger();
        if (seconds < 0) {
            throw std::runtime_error(std::string("the window of ") + item + " was not shown");
        }
        return seconds;
    }

    testing::TempFolder config;
    platform::FixedClock clock;

private:
    QuietNotifier notifier_;
    platform::NotifierScope scope_;
    std::optional<app::MDIForm1> window_;  // made once the application is
};

}  // namespace qarn::bench
