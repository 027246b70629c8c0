// The engine tests' loopback HTTP server and pack writer, built into this test binary as well
// (they live with the engine's content tests).
#include "engine/content/PackBuilder.cpp"
#include "engine/content/TestHttpServer.cpp"
