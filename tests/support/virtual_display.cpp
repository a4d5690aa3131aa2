/*
 * Forks a child that turns into Xvfb, then blocks on a pipe until the server has written its
 * display number, which goes into DISPLAY.
 */
#include "support/virtual_display.h"

#include "platform/base/assert.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace lumora {

VirtualDisplay::VirtualDisplay()
{
    // The server picks a free display number and writes it to the pipe once it takes clients.
    int ends[2];
    LUMORA_ASSERT(pipe(ends) == 0, "No pipe for the X server");
    const std::string writeEnd = std::to_string(ends[1]);
    if (fork() == 0) {
        // Survives the exec, so the server ends even if the test crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", "2200x1700x24", "-noreset", nullptr);
        _exit(127);
    }
    // While the parent held a write end, the read below would never see the end of the pipe, and a
    // server that failed to start would hang the test.
    close(ends[1]);

    QByteArray number;
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';)
        number += digit;
    close(ends[0]);
    LUMORA_ASSERT(!number.isEmpty(), "Xvfb did not start");
    qputenv("DISPLAY", ':' + number);
}

} // namespace lumora
