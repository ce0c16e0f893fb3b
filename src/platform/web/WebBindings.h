#pragma once

#include <cstdint>

// The browser side of the web backend: functions of the JavaScript libraries in js/, linked into
// the game by the web build. Strings are UTF-8 and NUL-terminated; pointers are into wasm memory.
extern "C" {

// js/canvas.js
void ft_canvas_attach();
int ft_canvas_width();
int ft_canvas_height();
void ft_canvas_clear(float r, float g, float b, float a);
void ft_canvas_reset(int depth);
void ft_canvas_fonts_load(const char* assetRoot);
int ft_canvas_fonts_pending();
int ft_canvas_sprite_load(const char* file, int width, int height);
int ft_canvas_sprite_state(int id);
void ft_canvas_sprite_free(int id);
void ft_canvas_draw(int id, float a, float b, float c, float d, float tx, float ty, float w, float h, float r,
                    float g, float bl, float al, float fill, int clockwise, int radial);
void ft_canvas_fill(float a, float b, float c, float d, float tx, float ty, float w, float h, float r,
                    float g, float bl, float al, float fill, int clockwise, int radial);
void ft_canvas_text(const char* text, const char* font, float size, float a, float b, float c, float d,
                    float tx, float ty, float r, float g, float bl, float al);
float ft_canvas_measure_text(const char* text, const char* font, float size);
void ft_canvas_measure_font(const char* font, float size, float* ascentDescentLine);
void ft_canvas_push_clip(float x, float y, float w, float h);
void ft_canvas_pop_clip();
void ft_canvas_begin_offscreen(int width, int height, float r, float g, float b, float a);
void ft_canvas_end_offscreen(std::uint8_t* rgba);
int ft_canvas_screen_width();
int ft_canvas_screen_height();
void ft_canvas_read_screen(std::uint8_t* rgba);

// js/page.js
void ft_page_attach();
int ft_page_fullscreen();
void ft_page_set_fullscreen(int fullscreen);
void ft_page_set_text_input(int enabled);
int ft_page_processors();
int ft_page_memory_mb();
int ft_page_prefers_reduced_motion();
// The web service address the site's settings name (to be freed by the caller), or null for none.
char* ft_page_service_address();
// PNG or JPEG of an RGBA image; returns the byte count written to *out (malloc'd), 0 on failure.
int ft_page_encode_image(const std::uint8_t* rgba, int width, int height, int jpeg, int quality,
                         std::uint8_t** out);

// js/audio.js
int ft_audio_open(int framesPerBlock);
int ft_audio_running();

// js/http.js
void ft_http_post(int id, const char* url, const char* headersJson, const char* body, int bodyLength,
                  int timeoutMs, int maxBytes);
void ft_http_cancel(int id);

// js/storage.js: values are kept under a prefix of their own.
int ft_storage_get(const char* key, char** value);
int ft_storage_set(const char* key, const char* value);
int ft_storage_delete(const char* key);
int ft_storage_clear();

// js/host.js
int ft_host_present();
void ft_host_call(const char* function, const char* argumentsJson);
void ft_host_crypto_hmac(const std::uint8_t* key, int keyLength, const std::uint8_t* message,
                         int messageLength, std::uint8_t* digest);
void ft_host_announce(const char* json);
}
