// Benchmark of the full reports: a catalogue of 100,000 albums, printed as a
// single-line report in title order to a file, with the console on a real
// terminal backend (a pseudo-terminal of 80 x 25) as in the program, and the
// same report on a headless console that only copies the screen, which
// shows what the walk and the text cost alone. Prints the processor seconds
// and the wall-clock seconds of each.
//
// Usage: report_bench [directory]   (BENCH_ALBUMS overrides the album count)
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "catalog/album_store.h"
#include "catalog/open_files.h"
#include "config/config_defaults.h"
#include "console/console.h"
#include "console/headless_backend.h"
#include "console/terminal_backend.h"
#include "platform/fake_env.h"
#include "platform/posix_env.h"
#include "platform/ticks.h"
#include "reports/report_writers.h"

namespace {

double ProcessSeconds() {
  struct timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Timing {
  double cpu = 0, wall = 0;
};

Timing Measure(const std::function<void()>& work) {
  double cpu = ProcessSeconds();
  auto wall = std::chrono::steady_clock::now();
  work();
  return {ProcessSeconds() - cpu,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count()};
}

// Album i with fields of the usual lengths; titles in a scattered order.
catalog::AlbumRecord NumberedAlbum(int i) {
  std::string n = std::to_string((static_cast<int64_t>(i) * 7919) % 1000003);
  catalog::AlbumRecord a;
  a.Set(catalog::kTitleField, "THE COLLECTED RECORDINGS VOLUME " + n);
  a.Set(catalog::kArtistField, "ORCHESTRA AND CHORUS NUMBER " + std::to_string(i % 5000));
  a.Set(catalog::kProgramDateField, std::to_string(1950 + i % 76));
  a.Set(catalog::kClassField, "CLASSICAL");
  a.Set(catalog::kLabelField, "LABEL " + std::to_string(i % 400));
  a.Set(catalog::kCatalogNoField, "CAT " + n);
  a.Set(catalog::kMediumField, "COMPACT DISK");
  if (i % 3 == 0) a.Set(catalog::kCommentField, "SECOND COPY");
  return a;
}

// Reads and drops everything the terminal is sent, until the pty closes.
class PtyDrain {
 public:
  explicit PtyDrain(int master) : master_(master), thread_([this] { Run(); }) {}
  ~PtyDrain() {
    stop_ = true;
    thread_.join();
  }

 private:
  void Run() {
    char buf[4096];
    while (!stop_) {
      struct pollfd p = {master_, POLLIN, 0};
      if (poll(&p, 1, 50) > 0 && read(master_, buf, sizeof buf) <= 0) return;
    }
  }
  int master_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The single-line report of the catalogue in `dir` on `con`.
Timing SingleLineReport(console::Console& con, platform::Env& env) {
  store::Store st(env, &con);
  catalog::CatalogFiles files;
  catalog::OpenCatalogFilesQuietly(st, files, env, "");
  config::ConfigRecord settings = config::DefaultSettings("");
  settings.printerPort = "REPORT.PRN";
  reports::ReportContext context{con, st, files, settings};
  // A full screen under the report's window, as the main screen is.
  con.FillArea(1, 1, 80, 25, 14, 1, 176);
  con.Present();
  Timing t = Measure([&] {
    reports::ReportOutput out(env, settings.printerPort);
    reports::SingleLineReport(context, out, 'T');
  });
  catalog::CloseCatalogFiles(st, files);
  return t;
}

void Row(const char* what, Timing t) {
  std::printf("%-58s %9.3f %9.3f\n", what, t.cpu, t.wall);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "discaria-rbench";
  std::filesystem::create_directories(dir);
  const char* countText = getenv("BENCH_ALBUMS");
  int count = countText ? atoi(countText) : 100000;

  platform::PosixEnv env(dir);
  {
    store::Store st(env, nullptr);
    catalog::CatalogFiles files;
    if (catalog::OpenCatalogFilesQuietly(st, files, env, "") != catalog::OpenResult::kOpen) {
      std::fprintf(stderr, "report_bench: cannot make a catalogue in %s\n", dir.c_str());
      return 1;
    }
    for (int i = 1; i <= count; ++i) catalog::StoreNewAlbum({st, files}, NumberedAlbum(i));
    catalog::CloseCatalogFiles(st, files);
  }

  std::printf("%d albums in %s\n", count, dir.c_str());
  std::printf("%-58s %9s %9s\n", "", "processor", "wall");

  int master = -1, slave = -1;
  struct winsize size = {25, 80, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::fprintf(stderr, "report_bench: no pseudo-terminal\n");
    return 1;
  }
  {
    PtyDrain drain(master);
    console::TerminalOptions options;
    options.inFd = options.outFd = slave;
    options.term = "xterm-256color";
    options.locale = "C.UTF-8";
    std::string error;
    std::unique_ptr<console::TerminalBackend> terminal =
        console::TerminalBackend::Open(options, &error);
    if (terminal == nullptr) {
      std::fprintf(stderr, "report_bench: %s\n", error.c_str());
      return 1;
    }
    platform::TickSource ticks(env);
    console::Console con(env, *terminal, ticks);
    Row("single-line report, title order, terminal (seconds)", SingleLineReport(con, env));
    terminal->Restore();
  }
  close(slave);
  close(master);

  platform::FakeEnv fake(dir);
  platform::TickSource fakeTicks(fake);
  console::HeadlessBackend headless(fake);
  console::Console quiet(fake, headless, fakeTicks);
  Row("the same, console without a terminal (seconds)", SingleLineReport(quiet, fake));
  return 0;
}
