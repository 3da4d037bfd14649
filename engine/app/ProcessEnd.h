#pragma once
// Ending the program at once when a run is over and everything it keeps is written: the
// operating system takes back the memory, the window, the GL context and the sound device faster
// than the program can tear them down one by one (at a phone's window size the world's and the
// renderer's teardown and the libraries' exit handlers took ~30-40 ms, more than all the work of
// the first frame's drawing).

namespace eng {

// False in a build with a leak checker: there the ordinary teardown runs, so that the check at
// exit still sees everything.
bool processMayEndNow();

// Flushes the C and C++ standard streams and ends the process with `code`, running no
// destructors and no exit handlers.
[[noreturn]] void endProcessNow(int code);

}  // namespace eng
