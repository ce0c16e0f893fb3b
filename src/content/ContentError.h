#pragma once

#include <string>

// Why loading the content stopped: which file, which record and what is wrong with it.
struct ContentError {
    std::string file;
    // 1-based position of the record among the children of `data`; 0 when the file itself is at fault.
    int record = 0;
    std::string recordId;
    // 0 when unknown.
    int line = 0;
    std::string problem;

    // One line for the log and the start-up error screen.
    std::string Message() const;
};
