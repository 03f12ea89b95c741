// Emscripten's OpenAL (over Web Audio) ships al.h and alc.h only. These are the extension
// names the sound backend uses, with OpenAL Soft's values: float buffers (AL_EXT_float32),
// which it supports, and the loopback device, which it does not offer; asked for it, the
// backend finds the extension missing and says so.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
// Web Audio's OpenAL has no effect sends, and refuses a context asked for without them; the
// request stands as ALC_MONO_SOURCES, a hint it accepts and ignores.
#define ALC_MAX_AUXILIARY_SENDS 0x1010

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean (*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
