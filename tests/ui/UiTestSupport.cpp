/*
 * Builds the world each UI test runs in, plus two helpers. The UiFixture constructor makes the
 * clock first, writes any given settings into its temporary folder, then builds the state, the
 * settings file and the window in that order, each from the ones before. start() adds the
 * transport, HTTP and vendor clients only when a test asks for a live start-up. FeedProcess runs
 * the feed program and reads its address from the output, and SampleFormulas makes formula tables
 * without a search.
 */
#include "UiTestSupport.h"

#include "platform/Gbk.h"
#include "ui/QtText.h"

#include <QFile>

namespace zorvane::ui::test {

UiFixture::UiFixture(const QByteArray& settingsText, FixtureClock clockKind) {
    if (clockKind == FixtureClock::System)
        m_clock = std::make_unique<SystemClock>();
    else
        m_clock = std::make_unique<ManualClock>(1'765'500'000); // 2025-12-12 08:40 UTC+8
    // An empty settingsText writes no file, so the window reads from a settings path not yet
    // created in the fresh folder.
    if (!settingsText.isEmpty()) {
        // The settings file is GBK; the tests write their text in UTF-8.
        const std::string gbk = gbk::fromUtf8Lenient(settingsText.toStdString());
        QFile file(m_dir.filePath(QStringLiteral("zorvane.ini")));
        // A failed open or a short write ends the run at once, so no test reads a partial settings
        // file.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(gbk.data(), static_cast<qint64>(gbk.size())) !=
                static_cast<qint64>(gbk.size()))
            qFatal("cannot write the settings file");
    }
    // The settings path and data folder are set inside the temporary folder before SettingsFile
    // and MainWindow are built from them.
    m_state = std::make_unique<AppState>(*m_clock);
    m_state->appConfig.settingsPath = toStdString(settingsPath());
    m_state->appConfig.dataDir = toStdString(m_dir.path());
    m_settings = std::make_unique<SettingsFile>(m_state->appConfig.settingsPath);
    m_window = std::make_unique<MainWindow>(*m_state, *m_settings, m_dialogs);
}

UiFixture::~UiFixture() {
    m_window.reset(); // before the HTTP client and the vendor client it uses
}

void UiFixture::start(const std::string& url) {
    VendorOptions options;
    options.settingsPath = m_state->appConfig.settingsPath;
    options.dataDir = m_state->appConfig.dataDir;
    options.resultsUrl = url;
    options.vendorUrl = url;
    m_transport = std::make_unique<CurlTransport>();
    m_http = std::make_unique<HttpClient>(*m_transport);
    m_vendor = std::make_unique<VendorClient>(options, m_http.get(), std::chrono::seconds(5));
    // A configuration error stops the run with its message before the window starts.
    if (const Status filled = m_vendor->FillConfiguration(m_state->appConfig); !filled)
        qFatal("%s", filled.error().c_str());
    m_window->start(*m_vendor, *m_http);
    m_started = true;
}

bool UiFixture::waitForStartup() {
    // Polls for up to 10 seconds and is true once the first attempt label reads "①".
    return QTest::qWaitFor([this] { return m_state->attemptLabels[0] == "①"; }, 10'000);
}

QString UiFixture::settingsPath() const {
    return m_dir.filePath(QStringLiteral("zorvane.ini"));
}

QString UiFixture::stored(std::string_view section, std::string_view key) const {
    return toQString(m_settings->ReadSetting(section, key, "<missing>"));
}

} // namespace zorvane::ui::test

namespace zorvane::ui::test {

FeedProcess::FeedProcess(int dueIn) : m_process(std::make_unique<QProcess>()) {
    m_process->setProgram(QStringLiteral(ZORVANE_FEED));
    // Port 0 lets the system pick a free port, which is why the address must be read back from the
    // output.
    m_process->setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                             QStringLiteral("--seed"), QStringLiteral("7"),
                             QStringLiteral("--due-in"), QString::number(dueIn)});
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start();
    QByteArray output;
    // Output is gathered across polls because the banner may arrive in pieces; merged channels let
    // stderr count too.
    const bool listening = QTest::qWaitFor(
        [&] {
            output += m_process->readAll();
            return output.contains("listening on http://");
        },
        10'000);
    if (!listening)
        qFatal("zorvane-feed did not start: %s", output.constData());
    const qsizetype from = output.indexOf("http://");
    qsizetype to = from;
    while (to < output.size() && output[to] != ' ' && output[to] != '\n')
        ++to;
    m_url = output.mid(from, to - from).toStdString();
}

FeedProcess::~FeedProcess() {
    m_process->terminate();
    m_process->waitForFinished(5000);
}

FormulaTable SampleFormulas(int count) {
    static const std::array<const char*, 6> texts{"QHZ/5+LH", "SQW/3+QCZ/4+RH", "SLH/2+RH",
                                                  "QCZ/3+LH", "SQW/5+QHZ/2",    "LH+RH"};
    FormulaTable table;
    for (int i = 0; i < count; ++i) {
        FormulaRecord record;
        std::string text = texts[static_cast<std::size_t>(i) % texts.size()];
        // Past the six base texts a suffix keeps each text distinct: i=8 takes texts[2] and
        // becomes "SLH/2+RH+SLH/8".
        if (i >= static_cast<int>(texts.size()))
            text += "+SLH/" + std::to_string(i);
        record.formula = text;
        record.accuracy = 50;
        table.push_back(record);
    }
    return table;
}

} // namespace zorvane::ui::test
