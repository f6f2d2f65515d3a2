#pragma once
// The calls between a web view and the web engine's module (WebEngine.cpp), which is loaded with the engine and its
// libraries when the first web view is shown rather than at start-up. Internal to the window layer.

#include <cstdint>

extern "C" {

/// What the engine tells its view. Called on the engine's own thread; `owner` is what the view gave at open.
struct OrvWebEngineEvents {
    /// A new picture of the page: premultiplied BGRA rows (Cairo's ARGB32), `stride` bytes apart, valid during the
    /// call only.
    void (*frame)(void* owner, const std::uint8_t* pixels, int width, int height, int stride);
    /// A load ended: `failure` is null when the page arrived, else what went wrong.
    void (*loaded)(void* owner, const char* address, const char* failure);
};

struct OrvWebEngine;

/// A page of `width` by `height` pixels at `scale` pixels per point, its events sent to `owner`; null (with a
/// reason in `why`, `whySize` bytes) when the engine cannot run here.
OrvWebEngine* orv_web_engine_open(
    const OrvWebEngineEvents*, void* owner, int width, int height, double scale, char* why, int whySize);
/// Loads an address, giving up after `timeoutSeconds` without an answer. Any earlier load is replaced.
void orv_web_engine_load(OrvWebEngine*, const char* address, double timeoutSeconds);
void orv_web_engine_resize(OrvWebEngine*, int width, int height, double scale);
/// Whether the page may scroll inside its frame (by the wheel or by its own overflow).
void orv_web_engine_set_scrolling(OrvWebEngine*, bool enabled);
/// A pointer at (x, y) in points of the page: `button` 0 for a move, else 1 (primary) pressed or released.
void orv_web_engine_pointer(OrvWebEngine*, double x, double y, int button, bool pressed, std::uint32_t timeMs);
/// The certificate in the PEM file is accepted for `host` alone, as if a trusted authority had issued it.
bool orv_web_engine_trust_certificate(OrvWebEngine*, const char* pemPath, const char* host);
/// Ends the page; no event reaches the owner once this returns.
void orv_web_engine_close(OrvWebEngine*);
}
