// zorvane: the desktop program. Resolves the configuration (flags, environment, config file),
// builds the program state and the services it runs on, and shows the main window.

#include "app/AppState.h"
#include "app/ArchiveTools.h"
#include "app/Settings.h"
#include "app/VendorClient.h"
#include "draws/HttpClient.h"
#include "platform/Clock.h"
#include "platform/CurlTransport.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/dialogs/MessageBoxDialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <map>

namespace {

// Flag name -> config key, as zorvane-cli names them.
const std::map<QString, std::string>& flagKeys() {
    static const std::map<QString, std::string> keys{
        {QStringLiteral("settings"), "settings"},
        {QStringLiteral("data-dir"), "data_dir"},
        {QStringLiteral("results-url"), "results_url"},
        {QStringLiteral("vendor-url"), "vendor_url"},
        {QStringLiteral("elements"), "elements"},
    };
    return keys;
}

} // namespace

int main(int argc, char** argv) {
    using namespace zorvane;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvane"));
    // The window may sit in the tray while a message box closes: the program ends through
    // MainWindow::ExitProgram only.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zorvane desktop program"));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("settings"), QStringLiteral("Settings file (or ZORVANE_SETTINGS)"),
         QStringLiteral("file")},
        {QStringLiteral("data-dir"),
         QStringLiteral("Folder of the error log and bet files (or ZORVANE_DATA_DIR)"),
         QStringLiteral("dir")},
        {QStringLiteral("results-url"),
         QStringLiteral("Base address of the results site (or ZORVANE_RESULTS_URL)"),
         QStringLiteral("url")},
        {QStringLiteral("vendor-url"),
         QStringLiteral("Base address of the vendor data service (or ZORVANE_VENDOR_URL)"),
         QStringLiteral("url")},
        {QStringLiteral("elements"),
         QStringLiteral("Formula element codes joined by ',' (or ZORVANE_ELEMENTS)"),
         QStringLiteral("codes")},
    });
    parser.process(app);

    std::map<std::string, std::string> flags;
    for (const auto& [flag, key] : flagKeys())
        if (parser.isSet(flag))
            flags[key] = ui::toStdString(parser.value(flag));
    Result<VendorOptions> options = ResolveVendorOptions(flags, processEnvironment());
    if (!options) {
        std::fprintf(stderr, "zorvane: %s\n", options.error().c_str());
        return 2;
    }

    SystemClock clock;
    CurlTransport transport;
    HttpClient http(transport);
    VendorClient vendor(options.value(), &http);
    AppState state(clock);
    if (const Status filled = vendor.FillConfiguration(state.appConfig); !filled) {
        std::fprintf(stderr, "zorvane: %s\n", filled.error().c_str());
        return 2;
    }
    // Without its archive the program still runs; the window says why.
    const Status archiveOpened = OpenDrawArchive(state);
    SettingsFile settings(state.appConfig.settingsPath);
    ui::MessageBoxDialogs dialogs;

    ui::MainWindow window(state, settings, dialogs);
    window.start(vendor, http);
    if (!archiveOpened)
        window.showNotice(ShowNotice(archiveOpened.error()));
    return QApplication::exec();
}
