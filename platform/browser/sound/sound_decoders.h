#pragma once
// The two decoders, compiled as C apart from the program (their own code is not held to the
// program's warnings). Each returns frames decoded, 0 or less on failure; the samples are
// interleaved and freed with FreeDecoded.
#include <stddef.h>

#ifdef __cplusplus
namespace wx::browser {
extern "C" {
#endif

int DecodeVorbis(const unsigned char* data, size_t size, int* channels, int* rate, short** samples);
long long DecodeFlac(const unsigned char* data, size_t size, int* channels, int* rate,
                     unsigned* bitsPerSample, float** samples);
void FreeDecoded(void* samples);

#ifdef __cplusplus
}
}  // namespace wx::browser
#endif
