#include "platform/service/Log.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("first-term %s\n", FT_VERSION);
            return 0;
        }
    }
    Platform::Log::Info("First Term starting");
    return 0;
}
