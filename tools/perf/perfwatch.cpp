// Starts a program and watches it from outside: when its window appears and first shows a
// picture (through the X DAMAGE extension, so a frame is counted when it reaches the X
// server), how many frames it puts on screen, and its CPU time and memory at marks. Marks come
// at fixed times (--mark) or when the program prints a line "perf:NAME" (a scenario script's
// `say perf:NAME`). Everything is printed as one line per event:
//
//   start pid=N
//   window t=S                                  first top-level window mapped
//   frame t=S                                   first frame drawn into it
//   picture t=S                                 first frame that is not (nearly) black
//   mark t=S name=NAME cpu=S rss_kb=N hwm_kb=N frames=N damaged_px=N xcpu=S
//   exit t=S status=N cpu=S user=S sys=S maxrss_kb=N frames=N
//
// Times are seconds since the program was started; cpu is user + system time of the program,
// xcpu that of the X server when --xserver-pid is given. A "frame" is a burst of damage
// reports: reports closer than 3 ms apart belong to one presented frame.
//
// Usage: perfwatch [--no-x] [--mark SECONDS:NAME]... [--stop SECONDS] [--xserver-pid PID]
//                  [--echo] -- PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double CpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(f, line)) return -1.0;
    // The command name may hold spaces; the fields after it are plain.
    size_t close = line.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long StatusKb(pid_t pid, const char* key) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    size_t n = std::strlen(key);
    while (std::getline(f, line))
        if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

struct Options {
    bool useX = true;
    bool echo = false;
    std::vector<std::pair<double, std::string>> marks;
    double stopAt = -1.0;
    pid_t xserver = 0;
    std::vector<char*> command;
};

bool Parse(int argc, char** argv, Options& o) {
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--no-x")
            o.useX = false;
        else if (a == "--echo")
            o.echo = true;
        else if (a == "--mark" && i + 1 < argc) {
            std::string m = argv[++i];
            size_t colon = m.find(':');
            if (colon == std::string::npos) return false;
            o.marks.emplace_back(std::atof(m.substr(0, colon).c_str()), m.substr(colon + 1));
        } else if (a == "--stop" && i + 1 < argc)
            o.stopAt = std::atof(argv[++i]);
        else if (a == "--xserver-pid" && i + 1 < argc)
            o.xserver = pid_t(std::atol(argv[++i]));
        else
            return false;
    }
    for (; i < argc; ++i) o.command.push_back(argv[i]);
    o.command.push_back(nullptr);
    return o.command.size() > 1;
}

// Mean brightness of a window's picture, 0..1, sampled on a coarse grid.
double Brightness(Display* dpy, Window w) {
    XWindowAttributes attr{};
    if (!XGetWindowAttributes(dpy, w, &attr) || attr.width <= 0 || attr.height <= 0) return 0.0;
    XImage* img = XGetImage(dpy, w, 0, 0, unsigned(attr.width), unsigned(attr.height), AllPlanes, ZPixmap);
    if (!img) return 0.0;
    double sum = 0.0;
    int n = 0;
    for (int y = 0; y < attr.height; y += 8)
        for (int x = 0; x < attr.width; x += 8) {
            unsigned long p = XGetPixel(img, x, y);
            sum += double(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / (3.0 * 255.0);
            ++n;
        }
    XDestroyImage(img);
    return n ? sum / n : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: perfwatch [--no-x] [--mark SECONDS:NAME]... [--stop SECONDS] [--xserver-pid PID] "
                     "[--echo] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);

    Display* dpy = nullptr;
    int damageEvent = 0, damageError = 0;
    Window root = 0;
    if (opt.useX) {
        dpy = XOpenDisplay(nullptr);
        if (!dpy) {
            std::fprintf(stderr, "perfwatch: cannot open display %s\n", getenv("DISPLAY") ? getenv("DISPLAY") : "");
            return 2;
        }
        if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
            std::fprintf(stderr, "perfwatch: the X server has no DAMAGE extension\n");
            return 2;
        }
        root = DefaultRootWindow(dpy);
        XSelectInput(dpy, root, SubstructureNotifyMask);
        XSync(dpy, False);
    }

    int out[2];
    if (pipe(out) != 0) return 2;
    const double t0 = Now();
    pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        if (dpy) close(ConnectionNumber(dpy));
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execvp(opt.command[0], opt.command.data());
        std::perror("perfwatch: exec");
        _exit(127);
    }
    close(out[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::printf("start pid=%d\n", int(child));

    Window win = 0;
    bool sawFrame = false, sawPicture = false;
    long frames = 0;
    double lastDamage = -1.0;
    unsigned long long damagedPx = 0;
    size_t nextMark = 0;
    bool stopped = false;
    std::string pending;
    std::sort(opt.marks.begin(), opt.marks.end());

    auto mark = [&](const std::string& name) {
        double t = Now() - t0;
        std::printf("mark t=%.4f name=%s cpu=%.3f rss_kb=%ld hwm_kb=%ld frames=%ld damaged_px=%llu", t, name.c_str(),
                    CpuSeconds(child), StatusKb(child, "VmRSS:"), StatusKb(child, "VmHWM:"), frames, damagedPx);
        if (opt.xserver) std::printf(" xcpu=%.3f", CpuSeconds(opt.xserver));
        std::printf("\n");
    };

    int status = 0;
    rusage usage{};
    for (;;) {
        pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;

        pollfd fds[2];
        int n = 0;
        fds[n++] = {out[0], POLLIN, 0};
        if (dpy) fds[n++] = {ConnectionNumber(dpy), POLLIN, 0};
        poll(fds, nfds_t(n), 2);

        char buf[4096];
        for (;;) {
            ssize_t got = read(out[0], buf, sizeof buf);
            if (got <= 0) break;
            pending.append(buf, size_t(got));
        }
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.rfind("perf:", 0) == 0)
                mark(line.substr(5));
            else if (opt.echo)
                std::printf("out: %s\n", line.c_str());
        }

        while (dpy && XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            double t = Now() - t0;
            if (e.type == MapNotify && !win && e.xmap.event == root && !e.xmap.override_redirect) {
                win = e.xmap.window;
                std::printf("window t=%.4f\n", t);
                XDamageCreate(dpy, win, XDamageReportRawRectangles);
                XSync(dpy, False);
                // The program may have drawn before the damage watch began.
                if (Brightness(dpy, win) > 0.02) {
                    sawFrame = sawPicture = true;
                    std::printf("frame t=%.4f\npicture t=%.4f\n", Now() - t0, Now() - t0);
                }
            } else if (e.type == damageEvent + XDamageNotify) {
                auto* d = reinterpret_cast<XDamageNotifyEvent*>(&e);
                damagedPx += (unsigned long long)d->area.width * (unsigned long long)d->area.height;
                if (lastDamage < 0.0 || t - lastDamage > 0.003) ++frames;
                lastDamage = t;
                if (!sawFrame) {
                    sawFrame = true;
                    std::printf("frame t=%.4f\n", t);
                }
                if (!sawPicture && Brightness(dpy, win) > 0.02) {
                    sawPicture = true;
                    std::printf("picture t=%.4f\n", t);
                }
            }
        }

        double t = Now() - t0;
        while (nextMark < opt.marks.size() && t >= opt.marks[nextMark].first) mark(opt.marks[nextMark++].second);
        if (opt.stopAt >= 0.0 && t >= opt.stopAt && !stopped) {
            stopped = true;
            kill(child, SIGTERM);
        }
        if (stopped && t >= opt.stopAt + 3.0) kill(child, SIGKILL);
    }
    double t = Now() - t0;
    double user = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6;
    double sys = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("exit t=%.4f status=%d cpu=%.3f user=%.3f sys=%.3f maxrss_kb=%ld frames=%ld\n", t, code, user + sys,
                user, sys, long(usage.ru_maxrss), frames);
    if (dpy) XCloseDisplay(dpy);
    return 0;
}
