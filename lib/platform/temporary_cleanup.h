// Removing the temporary file of a rewrite in progress when the run ends before it can: on
// SIGINT, SIGTERM or SIGHUP, and on the fatal exit (which leaves through exit()). Only one
// temporary exists at a time.
#pragma once

namespace velk {

// Installs the handlers of the three signals (keeping a signal that the caller of velk
// ignores ignored), and the exit hook. A file-size limit makes writes fail instead of ending
// the process (SIGXFSZ is ignored), so that it is reported like a full disk. Call once at
// start-up; repeating it does no harm.
void install_temporary_cleanup();

// The temporary now open; removed if the run ends early. The path is copied.
void register_temporary(const char* path);
// The temporary was renamed or removed: nothing to clean up any more.
void forget_temporary();

// Keep the three signals waiting while a temporary is created and registered, or renamed
// and forgotten, so that none is ever left unregistered on disk. Not nested.
void hold_interrupts();
void release_interrupts();

}  // namespace velk
