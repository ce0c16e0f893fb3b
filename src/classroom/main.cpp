/*
 * Passes the command-line arguments, without the program name, to ServiceCommands::Run.
 */
#include "classroom/ServiceCommands.h"

int main(int argc, char** argv) {
    return Classroom::ServiceCommands::Run(std::vector<std::string>(argv + 1, argv + argc));
}
