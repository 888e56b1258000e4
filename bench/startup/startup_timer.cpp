// Start-up time of X programs as a person sees it: from the moment the
// process is started to the moment every given window title is on a mapped
// window of that process that has drawn its first picture (the X Damage
// extension reports the first drawing into each window the program
// creates; a mapped window that has not drawn yet shows nothing of its
// own). The time to the windows' mapping is printed beside it. Each program
// runs several times, interleaved with the others, and is then ended; the
// medians of the times and of the peak resident memory are printed.
//
//   startup_timer [--runs N] [--hold MS] [--timeout MS] --title TEXT... PROGRAM...
//
// The programs are started without arguments in the current folder, with
// their output thrown away. DISPLAY must name a running X server, with a
// window manager when the windows are to be framed as on a desktop.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The programs inherit this environment through posix_spawn, so they open their windows on the
// same DISPLAY that the timer polls.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int runs = 15;
    int holdMs = 500;      // how long a program runs on after its windows are shown
    int timeoutMs = 20000; // a program whose windows do not appear by then fails the run
    std::vector<std::string> titles;
    std::vector<std::string> programs;
};

struct Run {
    double mappedMs = 0;  // every title on a viewable window
    double startupMs = 0; // ... and each of those windows drawn into
    double peakRssMb = 0;
};

// xcb allocates its replies with malloc and leaves them to the caller, so they have to be released
// with free, not delete.
template <typename T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

class Display {
public:
    Display()
    {
        int screenIndex = 0;
        conn_ = xcb_connect(nullptr, &screenIndex);
        if (xcb_connection_has_error(conn_)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
        for (int i = 0; i < screenIndex && it.rem; ++i)
            xcb_screen_next(&it);
        root_ = it.data->root;
        pidAtom_ = intern("_NET_WM_PID");
        nameAtom_ = intern("_NET_WM_NAME");
        utf8Atom_ = intern("UTF8_STRING");
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn_, &xcb_damage_id);
        if (!damage || !damage->present) return;
        Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
            conn_, xcb_damage_query_version(conn_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        if (!version) return;
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // Every top-level window is created as a child of the root: each is
        // watched from its creation, before it can be mapped and drawn into.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
        damageReady_ = true;
    }
    ~Display() { xcb_disconnect(conn_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool ok() const { return !xcb_connection_has_error(conn_) && root_ != 0 && damageReady_; }

    // Forgets the windows seen so far; their events still queued are dropped.
    void resetDrawing()
    {
        handleEvents();
        for (const auto& [window, damage] : damages_)
            xcb_damage_destroy(conn_, damage);
        damages_.clear();
        drawn_.clear();
        xcb_flush(conn_);
    }

    // Watches the windows created since the last call and notes those drawn
    // into (at the time the event is read).
    void handleEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
                const xcb_damage_damage_t damage = xcb_generate_id(conn_);
                xcb_damage_create(conn_, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                damages_[window] = damage;
            } else if (type == damageEvent_) {
                drawn_.insert(reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable);
            }
            std::free(event);
        }
        xcb_flush(conn_);
    }

    // The titles of the windows of process pid that have been drawn into.
    std::vector<std::string> drawnTitles(pid_t pid) { return titlesOf(pid, {drawn_.begin(), drawn_.end()}); }

    // The titles of the viewable windows that belong to process pid.
    std::vector<std::string> shownTitles(pid_t pid)
    {
        // Top-level windows, the window manager's frames and what they hold.
        std::vector<xcb_window_t> all;
        std::vector<xcb_window_t> level{root_};
        for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
            level = children(level);
            all.insert(all.end(), level.begin(), level.end());
        }
        std::vector<xcb_get_window_attributes_cookie_t> attrCookies;
        attrCookies.reserve(all.size());
        for (xcb_window_t w : all)
            attrCookies.push_back(xcb_get_window_attributes(conn_, w));
        std::vector<xcb_window_t> viewable;
        for (size_t i = 0; i < all.size(); ++i) {
            Reply<xcb_get_window_attributes_reply_t> a(
                xcb_get_window_attributes_reply(conn_, attrCookies[i], nullptr));
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) viewable.push_back(all[i]);
        }
        return titlesOf(pid, viewable);
    }

private:
    std::vector<std::string> titlesOf(pid_t pid, const std::vector<xcb_window_t>& windows)
    {
        std::vector<xcb_get_property_cookie_t> pidCookies;
        std::vector<xcb_get_property_cookie_t> nameCookies;
        for (xcb_window_t w : windows) {
            pidCookies.push_back(xcb_get_property(conn_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1));
            nameCookies.push_back(xcb_get_property(conn_, 0, w, nameAtom_, utf8Atom_, 0, 256));
        }
        std::vector<std::string> titles;
        for (size_t i = 0; i < windows.size(); ++i) {
            Reply<xcb_get_property_reply_t> p(xcb_get_property_reply(conn_, pidCookies[i], nullptr));
            Reply<xcb_get_property_reply_t> n(xcb_get_property_reply(conn_, nameCookies[i], nullptr));
            if (!p || xcb_get_property_value_length(p.get()) != 4) continue;
            const uint32_t owner = *static_cast<const uint32_t*>(xcb_get_property_value(p.get()));
            if (pid_t(owner) != pid || !n) continue;
            titles.emplace_back(static_cast<const char*>(xcb_get_property_value(n.get())),
                                size_t(xcb_get_property_value_length(n.get())));
        }
        return titles;
    }

private:
    // The 0 for only_if_exists makes the server create an atom that no client has used yet, so the
    // atoms are valid for programs started later.
    xcb_atom_t intern(const char* name)
    {
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            conn_, xcb_intern_atom(conn_, 0, uint16_t(std::strlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Sends every tree query before reading the replies, as shownTitles does with its own. A
    // parent that has gone in the meantime adds no children.
    std::vector<xcb_window_t> children(const std::vector<xcb_window_t>& parents)
    {
        std::vector<xcb_query_tree_cookie_t> cookies;
        cookies.reserve(parents.size());
        for (xcb_window_t w : parents)
            cookies.push_back(xcb_query_tree(conn_, w));
        std::vector<xcb_window_t> kids;
        for (auto cookie : cookies) {
            Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(conn_, cookie, nullptr));
            if (!r) continue;
            const xcb_window_t* first = xcb_query_tree_children(r.get());
            kids.insert(kids.end(), first, first + xcb_query_tree_children_length(r.get()));
        }
        return kids;
    }

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
    xcb_atom_t utf8Atom_ = XCB_ATOM_NONE;
    uint8_t damageEvent_ = 0;
    bool damageReady_ = false;
    std::map<xcb_window_t, xcb_damage_damage_t> damages_;
    std::set<xcb_window_t> drawn_;
};

// Titles must match byte for byte, in any order, and further windows do no harm. One window
// satisfies a title that is wanted twice. An empty wanted list would be true at once, which main
// rules out.
bool allShown(const std::vector<std::string>& shown, const std::vector<std::string>& wanted)
{
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& title) {
        return std::find(shown.begin(), shown.end(), title) != shown.end();
    });
}

// Ends the program and returns its peak resident memory in megabytes.
double endProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    rusage usage{};
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    for (;;) {
        int status = 0;
        // Gives 0 while the program still runs, and its pid once it has ended, with usage filled
        // in. An error other than an interruption ends the loop with usage still zero.
        const pid_t r = wait4(pid, &status, WNOHANG, &usage);
        if (r == pid || (r < 0 && errno != EINTR)) break;
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this wait may block; it reaps the process and fills in
            // usage.
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Linux gives ru_maxrss in kilobytes: 51200 becomes 50 MB.
    return double(usage.ru_maxrss) / 1024.0;
}

std::optional<Run> runOnce(Display& display, const std::string& program, const Options& options)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char> path(program.begin(), program.end());
    path.push_back('\0');
    char* argv[] = {path.data(), nullptr};

    display.resetDrawing();
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, path.data(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "startup_timer: cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return std::nullopt;
    }

    const auto since = [start] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const auto deadline = start + std::chrono::milliseconds(options.timeoutMs);
    std::optional<double> mappedMs;
    std::optional<double> drawnMs;
    while (Clock::now() < deadline) {
        display.handleEvents();
        if (!mappedMs && allShown(display.shownTitles(pid), options.titles)) mappedMs = since();
        if (mappedMs && allShown(display.drawnTitles(pid), options.titles)) {
            drawnMs = since();
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_timer: %s ended before its windows were shown\n", program.c_str());
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!drawnMs) {
        std::fprintf(stderr, "startup_timer: the windows of %s did not %s\n", program.c_str(),
                     mappedMs ? "draw" : "appear");
        endProgram(pid);
        return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(options.holdMs));
    Run run;
    run.mappedMs = *mappedMs;
    run.startupMs = *drawnMs;
    run.peakRssMb = endProgram(pid);
    return run;
}

// Sorts its own copy, so the caller's order is kept. At least one value is needed, which main
// ensures by refusing fewer than one run. For 10, 20, 30, 40 the result is 25; for three values it
// is the middle one.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns the exit status for a wrong command line, 2, distinct from the 1 of a failed run.
int usage()
{
    std::fprintf(stderr,
                 "usage: startup_timer [--runs N] [--hold MS] [--timeout MS] --title TEXT... PROGRAM...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue)
            options.runs = std::atoi(argv[++i]);
        else if (arg == "--hold" && hasValue)
            options.holdMs = std::atoi(argv[++i]);
        else if (arg == "--timeout" && hasValue)
            options.timeoutMs = std::atoi(argv[++i]);
        else if (arg == "--title" && hasValue)
            options.titles.emplace_back(argv[++i]);
        else if (arg.rfind("--", 0) == 0)
            return usage();
        else
            options.programs.push_back(arg);
    }
    if (options.runs < 1 || options.titles.empty() || options.programs.empty()) return usage();

    Display display;
    if (!display.ok()) {
        std::fprintf(stderr, "startup_timer: cannot open the X display, or it lacks the Damage extension\n");
        return 1;
    }

    std::map<std::string, std::vector<Run>> runs;
    for (int r = 0; r < options.runs; ++r) {
        for (const std::string& program : options.programs) {
            const std::optional<Run> run = runOnce(display, program, options);
            if (!run) return 1;
            runs[program].push_back(*run);
            // Let the server take the windows down before the next start.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    std::vector<double> medians;
    for (const std::string& program : options.programs) {
        std::vector<double> times;
        std::vector<double> mapped;
        std::vector<double> rss;
        for (const Run& run : runs[program]) {
            times.push_back(run.startupMs);
            mapped.push_back(run.mappedMs);
            rss.push_back(run.peakRssMb);
        }
        medians.push_back(median(times));
        std::printf("startup %-12s median %7.1f ms (min %.1f, max %.1f) to all windows shown and drawn "
                    "(mapped at %.1f ms); peak RSS median %.1f MB; %d runs\n",
                    baseName(program).c_str(), medians.back(), *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()), median(mapped), median(rss), options.runs);
    }
    if (medians.size() >= 2 && medians[1] > 0)
        std::printf("startup ratio %s / %s = %.2f\n", baseName(options.programs[0]).c_str(),
                    baseName(options.programs[1]).c_str(), medians[0] / medians[1]);
    return 0;
}
