// SPDX-License-Identifier: Apache-2.0
#include "wizard/CQuillaneApp.h"

#include "platform/ProgramVersion.h"
#include "wizard/CQuillaneDlg.h"

#include <cstdlib>

namespace {

// An unset variable leaves the default. The whole text must be a decimal number above zero, so
// "250" gives 250 ms, while "250ms", "0", "-5" and an empty string leave the default. A number too
// big for long comes back from strtol as LONG_MAX and is taken.
void ReadMilliseconds(const char* name, std::chrono::milliseconds& value)
{
    const char* text = std::getenv(name);
    if (!text)
        return;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && number > 0)
        value = std::chrono::milliseconds(number);
}

} // namespace

CQuillaneApp::CQuillaneApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quillane"));
    setApplicationVersion(QString::fromLatin1(kProgramVersionText));
    setDesktopFileName(QStringLiteral("org.quillane.quillane"));
    // Only Exit ends the program, not a message box that closes while the window is hidden.
    setQuitOnLastWindowClosed(false);
}

// Each variable overrides one timeout; the others keep DeviceTimeouts' defaults.
DeviceTimeouts CQuillaneApp::TimeoutsFromEnvironment()
{
    DeviceTimeouts timeouts;
    ReadMilliseconds("QUILLANE_SEARCH_QUIET_MS", timeouts.searchQuiet);
    ReadMilliseconds("QUILLANE_RECEIVE_MS", timeouts.receive);
    return timeouts;
}

// This blocks until the dialog closes and returns its exec result.
int CQuillaneApp::run()
{
    CQuillaneDlg dialog(TimeoutsFromEnvironment());
    return dialog.exec();
}
