/*
 * Builds an error's text from whichever parts of its location are known, ending with the problem.
 */
#include "content/ContentError.h"

std::string ContentError::Message() const {
    std::string message = "Content file '" + file + "'";
    // With record 0, a set recordId is left out too.
    if (record > 0) {
        message += ", record " + std::to_string(record);
        if (!recordId.empty()) {
            message += " (id '" + recordId + "')";
        }
    }
    if (line > 0) {
        message += ", line " + std::to_string(line);
    }
    return message + ": " + problem;
}
