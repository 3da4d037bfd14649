#pragma once
// The texts a frame will show, laid out and rendered on a thread of its own while the renderer
// is made (the first frame's ~20 texts took 7-15 ms of the drawing thread). The fonts are not to
// be used from two threads at once: from start() to wait() only the batch's thread uses them.
#include <SDL.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace eng {

class FontLibrary;

class TextBatch {
  public:
    explicit TextBatch(FontLibrary& fonts);
    // Waits for the thread and frees every surface not taken.
    ~TextBatch();
    TextBatch(const TextBatch&) = delete;
    TextBatch& operator=(const TextBatch&) = delete;

    // The text's surface, white on transparent, as the fonts render it; the same text again:
    // nothing. Only before start().
    void add(const TextRequest& text);
    // Starts the thread on what was asked for.
    void start();
    // Waits for the thread to finish: the fonts are then the caller's thread's again.
    void wait();
    // The surface made for `text` (after wait()), handed over to the caller, who frees it; null
    // when it was not asked for, was already taken or could not be made.
    SDL_Surface* take(const TextRequest& text);

    size_t size() const { return jobs_.size(); }

  private:
    struct Job {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapWidth = 0;
        TextAlign align = TextAlign::Center;
        SDL_Surface* surface = nullptr;
        bool matches(const TextRequest& r) const {
            return r.text == text && r.pixelSize == pixelSize && r.bold == bold &&
                   r.wrapWidth == wrapWidth && r.align == align;
        }
    };
    void work();

    FontLibrary& fonts_;
    std::vector<Job> jobs_;
    std::thread thread_;
    bool started_ = false, done_ = false;
};

}  // namespace eng
