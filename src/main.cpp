/*
 * Passes the command line to runApplication and returns its result.
 */
#include "desktop/korvu_application.h"

int main(int argc, char *argv[])
{
    return korvu::runApplication(argc, argv);
}
