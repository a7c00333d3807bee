#pragma once
// What a reading thread leaves behind once its decode is over. glibc keeps the blocks a
// thread freed in that thread's own arena, so that a minute of pans on worker threads
// grows the program by hundreds of megabytes it no longer uses; and code that ran before
// a call into an SSE-only library may leave the upper halves of the 256-bit vector
// registers dirty, which makes every SSE instruction of that library slower until they
// are cleared: Qt's fill of an image (QImage::fill, as the row sink clears its part)
// stores with 256-bit registers and returns without clearing them, after which libwebp
// decodes 1.6 times slower on this machine's processors.

namespace ravnalo::pictures {

// Gives the memory freed by the decodes back to the system (every arena's free pages).
void giveBackFreedMemory();

// Caps glibc's arenas at two (the main one and one the reading threads share): a trim
// alone leaves each thread's arena holding what it grew to. Takes effect for threads that
// have no arena yet; called once, before the first picture is read.
void shareReadersArena();

// Clears the upper halves of the vector registers where the processor has them; call it
// right before a library whose vector code is SSE only (libwebp).
void clearUpperVectorHalves();

} // namespace ravnalo::pictures
