#pragma once
// The floor a benchmark measures the program against: the sqlite3 shell running SQL over the same
// data file into a CSV file (`sqlite3 -csv DATAFILE SQL > OUT`), with its wall and CPU time.
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

struct SqliteFloor {
    double wall = 0;   // seconds
    double cpu = 0;    // seconds, user and system
    bool ok = false;

    static SqliteFloor Run(const QString& dataFile, const QString& sql, const QString& out)
    {
        SqliteFloor f;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const QByteArray outPath = QFile::encodeName(out);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const QByteArray db = QFile::encodeName(dataFile), query = sql.toUtf8();
        char* args[] = {const_cast<char*>("sqlite3"), const_cast<char*>("-csv"), const_cast<char*>(db.constData()),
                        const_cast<char*>(query.constData()), nullptr};
        timespec start{}, end{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        pid_t pid = 0;
        if (posix_spawnp(&pid, "sqlite3", &actions, nullptr, args, environ) == 0) {
            int status = 0;
            rusage use{};
            if (wait4(pid, &status, 0, &use) == pid) {
                clock_gettime(CLOCK_MONOTONIC, &end);
                f.wall = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
                f.cpu = seconds(use.ru_utime) + seconds(use.ru_stime);
                f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
        }
        posix_spawn_file_actions_destroy(&actions);
        return f;
    }

private:
    static double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }
};

// A step measured beside its floor, iteration by iteration: the sums, and the counters they give
// (the step's CPU, the floor's wall and CPU time, and the step's as multiples of them).
struct BesideTheFloor {
    double wall = 0, cpu = 0, floorWall = 0, floorCpu = 0;

    void addFloor(const SqliteFloor& f)
    {
        floorWall += f.wall;
        floorCpu += f.cpu;
    }
    // Runs the floor once more and adds it; false (nothing added) when sqlite3 failed.
    bool runFloor(const QString& dataFile, const QString& sql, const QString& out)
    {
        const SqliteFloor f = SqliteFloor::Run(dataFile, sql, out);
        if (f.ok)
            addFloor(f);
        return f.ok;
    }
    void addStep(double wallSeconds, double cpuSeconds)
    {
        wall += wallSeconds;
        cpu += cpuSeconds;
    }
    template <class State>
    void report(State& state) const
    {
        const double n = double(state.iterations());
        state.counters["cpu ms"] = cpu / n * 1000;
        state.counters["floor ms"] = floorWall / n * 1000;
        state.counters["floor cpu ms"] = floorCpu / n * 1000;
        state.counters["x floor"] = floorWall > 0 ? wall / floorWall : 0;
        state.counters["x floor cpu"] = floorCpu > 0 ? cpu / floorCpu : 0;
    }
};
