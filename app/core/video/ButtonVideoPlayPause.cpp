/*
 * Only registers the component type, which has no behaviour of its own.
 */
#include "app/core/video/ButtonVideoPlayPause.h"

ENGINE_REGISTER(ButtonVideoPlayPause)
