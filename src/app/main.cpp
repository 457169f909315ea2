/*
 * Passes the arguments to Run_Application and returns its exit code.
 */
#include "app/startup.h"

int main(int argc, char* argv[]) {
    return Run_Application(argc, argv);
}
