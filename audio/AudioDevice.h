#pragma once
// The sound card, behind a C interface of our own: the functions live in the
// program's audio-device module (audio/device/), which links Qt Multimedia
// and is opened when the program first wants its sound card, after its
// windows' first pictures (OutputSink): from beside the program or its
// install, else from the copy the program carries. Qt Multimedia and the
// sound server's client libraries thus stay out of the program's start.

#include <cstdint>

extern "C" {

struct YorneAudioOutput;

// The default output, started for interleaved signed 16-bit samples at rate
// and channels with a buffer of bufferBytes; nullptr when there is no output
// device, it refuses the format or does not start.
YorneAudioOutput* yorne_audio_open(int rate, int channels, int bufferBytes);
// Bytes the output takes now without blocking; its whole buffer.
int64_t yorne_audio_bytes_free(const YorneAudioOutput* output);
int64_t yorne_audio_buffer_size(const YorneAudioOutput* output);
// Hands bytes on; how many were taken.
int64_t yorne_audio_write(YorneAudioOutput* output, const char* data, int64_t bytes);
// Nonzero once the output has failed for good (device gone, cannot open).
int yorne_audio_failed(const YorneAudioOutput* output);
// Stops and frees the output.
void yorne_audio_close(YorneAudioOutput* output);
}
