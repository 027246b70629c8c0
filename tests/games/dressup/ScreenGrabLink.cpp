// The shell kit's screen grab, built into this binary so the tests can write what the child sees
// (set PEMLO_GAME_SHOTS to a folder) for a look by eye.
#include "tests/app/core/kit/ScreenGrab.cpp"
