// The black-box driver: runs one named scenario against a copy of Bix.exe in a fresh program folder.
// Usage: bix_blackbox <scenario> <Bix.exe> <folder for the scenarios' program folders>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/blackbox/scenarios_win32.h"

int main(int argc, char** argv) {
    using namespace bix::blackbox;
    // Unbuffered, so a scenario that crashes or times out still shows how far it came, and the first
    // line tells the test launcher that the program did start.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Scenario& s : scenarios()) std::printf("%s\n", s.name);
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: bix_blackbox <scenario> <Bix.exe> <work folder>\n");
        return 2;
    }
    for (const Scenario& s : scenarios()) {
        if (s.name != std::string(argv[1])) continue;
        std::printf("scenario %s\n", s.name);
        Checks checks;
        ProgramFolder folder(argv[3], s.name, argv[2]);
        s.run(checks, folder);
        std::printf("%s: %s\n", s.name, checks.failures() == 0 ? "passed" : "FAILED");
        return checks.failures() == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "no scenario named %s\n", argv[1]);
    return 2;
}
