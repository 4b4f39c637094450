// Every list window of the program opened with 10,000 rows, as the treasurer opens it, on a real X
// display (Xvfb, the xcb platform) once without and once with an accessibility bus on which a
// screen reader listens: the audit results, the receipts list, the name list, the report list and
// the contribution and employment data lists. Then the road of a treasurer who listens to a
// screen reader, on books of 100,000 transactions: the audit results of the large quarter, then
// the contribution data list, applied and exported. Budgets: each list window 1 s with the bus;
// each step of the road a few seconds.
//
// The run starts what it needs itself and says so: Xvfb, a private session bus (dbus-daemon, which
// starts at-spi2's bus and registry) and a screen reader (listwindows_listener.py: pyatspi, the
// library screen readers are written with). Where one of them is missing it says which and skips;
// bench/listwindows.sh installs them (listwindows.packages) and runs this.
//
//     tw_bench_listwindows [--cpu=N] [benchmark options]
//
// --cpu=N pins the measured program to core N (the bus and the screen reader run where they may,
// as they would beside the program). Each window's time runs from the command that opens it until
// the program has answered everything it was sent (its own painting and, with the bus, the screen
// reader's questions) and nothing has come for 100 ms; CPU is the program's, every thread.
#include "BuildPaths.h"
#include "BenchFolder.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "ReportEngines.h"
#include "ReportRefresh.h"
#include "ReportTablesBuilder.h"
#include "TransactionWindows.h"
#include "frmAuditList.h"
#include "frmFormList.h"
#include "frmNameList.h"
#include "frmReportList.h"
#include "frmTransList.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <sched.h>
#include <string>
#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;

// ---- the measured program ----------------------------------------------------------------------

// Everything delivered to the program's objects, so that a settle can tell a quiet program.
struct Activity : QObject {
    long events = 0;
    bool eventFilter(QObject*, QEvent*) override
    {
        ++events;
        return false;
    }
};

Activity& activity()
{
    static Activity a;
    return a;
}

// Lets the program do what it was sent until nothing has come for 100 ms (at most 20 s); the time
// of the last thing it did.
Clock::time_point Settle()
{
    Clock::time_point last = Clock::now();
    long seen = activity().events;
    const Clock::time_point give_up = last + std::chrono::seconds(20);
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const Clock::time_point now = Clock::now();
        if (activity().events != seen) {
            seen = activity().events;
            last = now;
        } else if (now - last > std::chrono::milliseconds(100) || now > give_up) {
            return last;
        } else {
            QThread::usleep(500);
        }
    }
}

double secondsSince(Clock::time_point start, Clock::time_point end) { return std::chrono::duration<double>(end - start).count(); }

// The books of the list windows: committee 1 with 10,000 names in its notes, a receipt from each
// (every tenth an organisation's), 10,000 reports, and the last audit of report 1 with 10,000
// findings of those receipts.
struct ListBooks : BenchFolder {
    ListBooks()
    {
        committeesAndNames(kRows);
        exec("UPDATE name_info SET m_address1 = unique_id || ' MAIN ST', m_city = 'FRANKFORT', m_zip = '40601', "
             "m_is_us = 1, occupation = 'TEACHER', employer = 'SCHOOLS', email1 = 'n' || unique_id || '@example.org', "
             "h_area_code = '502', h_phone_number = '5550' || (unique_id % 1000)");
        exec(upTo(kRows) + "INSERT INTO x_comm_name (Committee_id, Name_ID) SELECT 1, i FROM n");
        exec(upTo(kRows) + "INSERT INTO receipts (unique_id, Group_id, Committee_id, Name_ID, type_code, amount, trans_date, "
                           "Date_effective) SELECT i, i, 1, i, 'GEN', (i % 5000) * 10000 + 2500, "
                           "date('2024-01-01', '+' || (i % 500) || ' days'), '2023-01-01' FROM n");
        // 400 years of 25 kinds of report.
        exec(upTo(kRows) + "INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, "
                           "Sub_type_code, Sub_type_desc, amendment_sequence, start_date, end_date, due_date, "
                           "form_version_Code, has_updated_info) SELECT i, i, 1, 1700 + i / 25, 'DIS', 'K' || (i % 25), "
                           "'REPORT KIND ' || (i % 25), 0, '2025-01-01', '2025-03-31', '2025-04-15', '2007', i % 2 FROM n");
        exec("UPDATE comm_report_new SET last_audit_date = '2025-04-10' WHERE unique_id = 1");
        exec("INSERT INTO audit_report (unique_id, Committee_id, Report_id, audit_date) VALUES (1, 1, 1, '2025-04-10')");
        exec(upTo(kRows) + "INSERT INTO audit_items (audit_id, error_code, error_level, error_description, section_name, "
                           "report_link_id, original_link_id) SELECT 1, CASE WHEN i % 5 = 0 THEN 'W' ELSE 'E' END, '1', "
                           "'Part of the Mailing Address is missing - City', 'Receipt', i, i FROM n");
        open();
        chooseCommittee(1);
        TransactionWindows::Register();
    }
};

ListBooks& listBooks()
{
    static ListBooks b;
    return b;
}

template <class T>
T* control(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c)
        std::fprintf(stderr, "no control %s\n", name);
    return c;
}

int rowsOf(QWidget& w, const char* list)
{
    auto* v = control<QTreeView>(w, list);
    return v && v->model() ? v->model()->rowCount() : -1;
}

// The user lands in the list, as Tab or a click takes them there, and Down chooses its first row:
// a screen reader then reads the row, its table and its headers.
void IntoTheList(QWidget& w, const char* list)
{
    auto* v = control<QTreeView>(w, list);
    if (!v)
        return;
    w.activateWindow();
    v->setFocus(Qt::TabFocusReason);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(v, &key);
    }
}

// Opens a window as `open` does and goes into its list, iteration after iteration, each in a fresh
// window; the time until it settled, and the rows its list shows.
// Where the time went, as counters: the commands themselves (the window made, loaded and filled,
// the list entered), then what the program did and waited for after them until it settled, and
// its CPU there (painting, and with the bus answering the screen reader).
template <class Window, class Open>
void Opened(benchmark::State& state, const char* list, Open&& open)
{
    listBooks();
    int rows = 0;
    double commands = 0, after = 0, afterCpu = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto w = std::make_unique<Window>();
        open(*w);
        IntoTheList(*w, list);
        const Clock::time_point entered = Clock::now();
        const double cpu = ProcessCpuSeconds();
        const Clock::time_point done = Settle();
        afterCpu += ProcessCpuSeconds() - cpu;
        commands += secondsSince(start, entered);
        after += secondsSince(entered, done);
        state.SetIterationTime(secondsSince(start, done));
        state.PauseTiming();
        rows = rowsOf(*w, list);
        w->close();
        w.reset();
        Settle();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["commands ms"] = commands / n * 1000;
    state.counters["after ms"] = after / n * 1000;
    state.counters["after cpu ms"] = afterCpu / n * 1000;
    state.counters["rows"] = rows;
    if (rows != kRows)
        state.SkipWithError("the list does not hold every row");
}

#define LIST_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->MeasureProcessCPUTime()->Iterations(5)

void BM_AuditResults(benchmark::State& state)
{
    Opened<frmAuditList>(state, "lvAuditList", [](frmAuditList& w) {
        w.setCommitteeID(1);
        w.setReportID(1);
        w.Load();
        w.show();
    });
}
LIST_BENCHMARK(BM_AuditResults);

void BM_ReceiptsList(benchmark::State& state)
{
    Opened<frmTransList>(state, "lvTrans", [](frmTransList& w) {
        w.setMode(WindowMode::Edit);
        w.setTransType(1);
        w.setCommitteeID(1);
        w.Open();
        if (auto* display = control<QPushButton>(w, "cmdDisplay"))
            display->click();
    });
}
LIST_BENCHMARK(BM_ReceiptsList);

void BM_NameList(benchmark::State& state)
{
    Opened<frmNameList>(state, "lvNameList", [](frmNameList& w) {
        w.setMode(WindowMode::Edit);
        w.setOrgID(1);
        w.Load();
        w.show();
        if (auto* display = control<QPushButton>(w, "cmdDisplay"))
            display->click();
    });
}
LIST_BENCHMARK(BM_NameList);

void BM_ReportList(benchmark::State& state)
{
    Opened<frmReportList>(state, "lvReport", [](frmReportList& w) {
        w.setCommitteeID(1);
        w.setCommitteeType(QStringLiteral("CAN"));
        w.setIsEditable(true);
        w.Load();
        w.show();
    });
}
LIST_BENCHMARK(BM_ReportList);

void dataList(frmFormList& w, const char* option)
{
    w.setFormType(QStringLiteral("DataList"));
    w.setOrgID(1);
    w.Load();
    w.show();
    if (auto* o = control<QRadioButton>(w, option))
        o->click();
    if (auto* apply = control<QPushButton>(w, "cmdApply"))
        apply->click();
}

void BM_ContributionsDataList(benchmark::State& state)
{
    Opened<frmFormList>(state, "lvForms", [](frmFormList& w) { dataList(w, "optContList"); });
}
LIST_BENCHMARK(BM_ContributionsDataList);

void BM_EmploymentDataList(benchmark::State& state)
{
    Opened<frmFormList>(state, "lvForms", [](frmFormList& w) { dataList(w, "optEmpList"); });
}
LIST_BENCHMARK(BM_EmploymentDataList);

// ---- the road ------------------------------------------------------------------------------------

// Books of 100,000 transactions of two committees; committee 1's second quarter of 2025 holds
// 40,000 receipts from 20,000 contributors and 10,000 expenditures, every tenth contributor
// without a city (an audit finding each time).
struct RoadBooks : BenchFolder {
    static constexpr int kNames = 30000;
    RoadBooks()
    {
        committeesAndNames(kNames);
        exec("UPDATE name_info SET m_address1 = unique_id || ' MAIN ST', m_city = CASE WHEN unique_id % 10 = 3 THEN NULL "
             "ELSE 'FRANKFORT' END, m_zip = '40601', m_is_us = 1, occupation = 'TEACHER', employer = 'SCHOOLS'");
        exec(upTo(kNames) + "INSERT INTO x_comm_name (Committee_id, Name_ID) SELECT 1, i FROM n");
        const std::string inQuarter = "date('2025-04-01', '+' || (i % 91) || ' days')";
        exec(upTo(40000) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, payment_form, "
                           "Account_Code, Date_effective) SELECT 1, 1 + i % 20000, 'GEN', " + inQuarter +
             ", (5 + (i * 37) % 550) * 10000, 'CHK', 'CHK1', '2025-01-01' FROM n");
        exec(upTo(10000) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, "
                           "original_amount, purpose_type_codes, Purpose, Date_effective) SELECT 1, 20001 + i % 10000, "
                           "'OPER', " + inQuarter + ", (10 + i % 900) * 10000, (10 + i % 900) * 10000, 'A', 'PURPOSE', "
                           "'2025-01-01' FROM n");
        const std::string outside = "date('2021-01-01', '+' || (i % 1550) || ' days')";
        exec(upTo(25000) + "INSERT INTO receipts (Committee_id, Name_ID, type_code, trans_date, Amount, payment_form, "
                           "Date_effective) SELECT 1 + i % 2, 1 + i % " + std::to_string(kNames) + ", 'GEN', " + outside +
             ", (5 + (i * 13) % 350) * 10000, 'CHK', '2021-01-01' FROM n");
        exec(upTo(25000) + "INSERT INTO expenditures (Committee_id, Name_ID, type_code, trans_date, Amount, Date_effective) "
                           "SELECT 1 + i % 2, 1 + i % " + std::to_string(kNames) + ", 'OPER', " + outside +
             ", (10 + i % 400) * 10000, '2021-01-01' FROM n");
        exec("UPDATE receipts SET Group_id = unique_id");
        exec("UPDATE expenditures SET Group_id = unique_id");
        exec("INSERT INTO comm_report_new (unique_id, Group_id, Committee_id, report_year, type_code, Sub_type_code, "
             "Sub_type_desc, start_date, end_date, form_version_Code, has_updated_info, previous_group_id) VALUES "
             "(1, 1, 1, 2025, 'DIS', 'QTR2', 'SECOND QUARTER', '2025-04-01', '2025-06-30', '2007', 1, 0)");
        open();
        chooseCommittee(1);
        ReportEngines::Install();
        long formVersion = 0;
        rebuilt = modMisc::CheckForReportUpdate(*ReportHeader::Read(1, 1), formVersion, true, false);
        findings = modGlobal::Query(QStringLiteral("SELECT count(*) FROM audit_items"))->field(0).toLong();
    }
    bool rebuilt = false;
    long findings = 0;
};

void BM_RoadOfAScreenReaderUser(benchmark::State& state)
{
    static RoadBooks books;
    if (!books.rebuilt) {
        state.SkipWithError("the quarter was not rebuilt");
        return;
    }
    auto dialogs = std::make_unique<tw::ui::ScriptedFileDialogService>();
    tw::ui::ScriptedFileDialogService* answers = dialogs.get();
    tw::ui::setFileDialogService(std::move(dialogs));
    const QString file = books.dir.path() + "/Contribution Information.csv";
    std::map<std::string, double> steps;
    int findings = 0, listed = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        {
            frmAuditList audit;
            audit.setCommitteeID(1);
            audit.setReportID(1);
            audit.Load();
            audit.show();
            Clock::time_point done = Settle();
            steps["audit results"] += secondsSince(start, done);
            findings = rowsOf(audit, "lvAuditList");
            audit.close();
        }
        Settle();
        start = Clock::now();
        frmFormList lists;
        dataList(lists, "optContList");
        Clock::time_point done = Settle();
        steps["contributions applied"] += secondsSince(start, done);
        listed = rowsOf(lists, "lvForms");
        answers->expect(file);
        start = Clock::now();
        if (auto* exportButton = control<QPushButton>(lists, "cmdExport"))
            exportButton->click();
        done = Settle();
        steps["exported"] += secondsSince(start, done);
        lists.close();
        Settle();
    }
    for (const auto& [step, seconds] : steps)
        state.counters[step + " ms"] = seconds * 1000 / double(state.iterations());
    state.counters["findings"] = findings;
    state.counters["contributions"] = listed;
    if (findings != books.findings || findings == 0)
        state.SkipWithError("the audit results do not show every finding");
    if (QFileInfo(file).size() < qint64(listed) * 40)
        state.SkipWithError("the file does not hold the list");
    tw::ui::setFileDialogService(nullptr);
}
BENCHMARK(BM_RoadOfAScreenReaderUser)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2);

int RunMeasured(int argc, char** argv, const QString& cpu)
{
    if (!cpu.isEmpty()) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu.toInt(), &set);
        sched_setaffinity(0, sizeof set, &set);
    }
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0);   // a blinking cursor would never let the program be quiet
    app.installEventFilter(&activity());
    tw::ui::setMessageService(std::make_unique<tw::ui::ScriptedMessageService>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    modGlobal::gCommitteeInfo.reset();
    ReportTablesBuilder::SetFactory({});
    modGlobal::ReleaseGlobals();
    return 0;
}

// ---- the run: the display, the bus, the screen reader, and the program twice -----------------------

QString found(const QString& program)
{
    if (program.startsWith(u'/'))
        return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

void say(const QString& text) { std::printf("%s\n", qPrintable(text)); std::fflush(stdout); }

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : QStringLiteral("?");
}

struct Helper {
    QProcess process;
    QString name;
    ~Helper() { stop(); }
    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
};

// The first line the helper writes, waited for up to 20 s.
QString firstLine(Helper& h)
{
    QElapsedTimer t;
    t.start();
    while (!h.process.canReadLine() && t.elapsed() < 20000)
        h.process.waitForReadyRead(200);
    return QString::fromUtf8(h.process.readLine()).trimmed();
}

struct Figures {
    double ms = 0, cpuMs = 0;
    double commandsMs = 0, afterMs = 0, afterCpuMs = 0;
    QString error;
};
using Results = std::map<QString, Figures>;

// Runs the program once in `mode`, its output shown as it comes; what it measured, by benchmark.
Results RunProgram(const QString& mode, const QStringList& args, const QProcessEnvironment& env, const QString& json)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{mode, QStringLiteral("--benchmark_out=") + json, QStringLiteral("--benchmark_out_format=json")} + args);
    p.waitForFinished(-1);
    Results out;
    QFile f(json);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).object().value(u"benchmarks").toArray()) {
        const QJsonObject b = v.toObject();
        Figures& fig = out[b.value(u"name").toString().section(u'/', 0, 0)];
        fig.ms = b.value(u"real_time").toDouble();
        fig.cpuMs = b.value(u"cpu_time").toDouble();
        fig.commandsMs = b.value(u"commands ms").toDouble();
        fig.afterMs = b.value(u"after ms").toDouble();
        fig.afterCpuMs = b.value(u"after cpu ms").toDouble();
        fig.error = b.value(u"error_message").toString();
    }
    return out;
}

int RunWithAndWithoutTheBus(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString cpu;
    QStringList passed;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(u"--cpu="))
            cpu = a.mid(6);
        else
            passed << a;
    }
    const QString listener = twtest::buildPath("TW_BENCH_SOURCE_DIR") + QStringLiteral("/listwindows_listener.py");
    struct Need {
        QString program, package;
    };
    const Need needs[] = {{QStringLiteral("Xvfb"), QStringLiteral("xvfb")},
                          {QStringLiteral("dbus-daemon"), QStringLiteral("dbus-daemon")},
                          {QStringLiteral("/usr/libexec/at-spi-bus-launcher"), QStringLiteral("at-spi2-core")},
                          {QStringLiteral("/usr/libexec/at-spi2-registryd"), QStringLiteral("at-spi2-core")},
                          {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3-pyatspi")}};
    QStringList missing;
    for (const Need& n : needs)
        if (found(n.program).isEmpty())
            missing << n.program + QStringLiteral(" (") + n.package + u')';
    if (missing.isEmpty() && QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
        missing << QStringLiteral("pyatspi (python3-pyatspi)");
    if (!missing.isEmpty()) {
        say(QStringLiteral("tw_bench_listwindows: skipped: the accessibility bus needs ") + missing.join(QStringLiteral(", "))
            + QStringLiteral(". bench/listwindows.sh installs what bench/listwindows.packages lists, then runs this."));
        return 0;
    }

    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM",
                          "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"})
        base.remove(QLatin1String(v));
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    Helper x, bus, reader;
    x.process.setProcessEnvironment(base);
    x.process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                             QStringLiteral("1280x1024x24")});
    const QString display = firstLine(x);
    if (display.isEmpty()) {
        say(QStringLiteral("tw_bench_listwindows: Xvfb did not start"));
        return 1;
    }
    base.insert(QStringLiteral("DISPLAY"), u':' + display);
    bus.process.setProcessEnvironment(base);
    bus.process.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address=1")});
    const QString address = firstLine(bus);
    if (address.isEmpty()) {
        say(QStringLiteral("tw_bench_listwindows: the session bus did not start"));
        return 1;
    }
    QProcessEnvironment withBus = base;
    withBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    reader.process.setProcessEnvironment(withBus);
    reader.process.start(QStringLiteral("/usr/bin/python3"), {listener});
    if (firstLine(reader) != u"listening") {
        say(QStringLiteral("tw_bench_listwindows: the screen reader did not start: ") + QString::fromUtf8(reader.process.readAllStandardError()));
        return 1;
    }
    say(QStringLiteral("tw_bench_listwindows: started for this run: Xvfb on :%1 (pid %2), a private session bus %3 "
                       "(dbus-daemon pid %4, which starts at-spi2's bus and registry), and a screen reader listening on it "
                       "(listwindows_listener.py, pid %5). The program runs on the xcb platform%6.")
            .arg(display)
            .arg(x.process.processId())
            .arg(address.section(u',', 0, 0))
            .arg(bus.process.processId())
            .arg(reader.process.processId())
            .arg(cpu.isEmpty() ? QString() : QStringLiteral(", pinned to core ") + cpu));

    if (!cpu.isEmpty())
        passed.prepend(QStringLiteral("--cpu=") + cpu);
    QProcessEnvironment without = base;
    without.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus at all: Qt then neither finds nor starts one.
    without.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + runtime.path() + QStringLiteral("/none"));
    withBus.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    withBus.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));

    const QString loadBefore = loadAverage();
    say(QStringLiteral("\n== without an accessibility bus (load average %1)").arg(loadBefore));
    const Results off = RunProgram(QStringLiteral("--bus=off"), passed, without, runtime.path() + QStringLiteral("/off.json"));
    say(QStringLiteral("\n== with the accessibility bus and the screen reader listening (load average %1)").arg(loadAverage()));
    const Results on = RunProgram(QStringLiteral("--bus=on"), passed, withBus, runtime.path() + QStringLiteral("/on.json"));
    const QString loadAfter = loadAverage();

    reader.process.terminate();
    reader.process.waitForFinished(5000);
    const QString heard = QString::fromUtf8(reader.process.readAllStandardOutput()).trimmed();

    say(QStringLiteral("\nms (CPU ms) from the command to a settled program; of it, the commands themselves, then what came "
                       "after them (CPU after)"));
    say(QStringLiteral("%1 %2 %3").arg(QStringLiteral("window"), -28).arg(QStringLiteral("without the bus"), -34).arg(QStringLiteral("with the bus")));
    for (const auto& [name, with] : on) {
        const Figures w = off.count(name) ? off.at(name) : Figures{};
        auto fig = [](const Figures& f) {
            if (!f.error.isEmpty())
                return f.error;
            QString t = QStringLiteral("%1 (%2)").arg(f.ms, 0, 'f', 0).arg(f.cpuMs, 0, 'f', 0);
            if (f.commandsMs > 0)
                t += QStringLiteral(": %1 + %2 (%3)").arg(f.commandsMs, 0, 'f', 0).arg(f.afterMs, 0, 'f', 0).arg(f.afterCpuMs, 0, 'f', 0);
            return t;
        };
        say(QStringLiteral("%1 %2 %3").arg(name, -28).arg(fig(w), -34).arg(fig(with)));
    }
    say(QStringLiteral("load average before %1, after %2; the screen reader %3").arg(loadBefore, loadAfter, heard));
    return 0;
}

}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bus=on" || a == "--bus=off") {
            QString cpu;
            std::vector<char*> rest{argv[0]};
            for (int j = 1; j < argc; ++j) {
                const std::string b = argv[j];
                if (b.rfind("--cpu=", 0) == 0)
                    cpu = QString::fromStdString(b.substr(6));
                else if (j != i)
                    rest.push_back(argv[j]);
            }
            int n = int(rest.size());
            rest.push_back(nullptr);
            return RunMeasured(n, rest.data(), cpu);
        }
    }
    return RunWithAndWithoutTheBus(argc, argv);
}
