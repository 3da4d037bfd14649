/*
 * Renders a list of texts on one worker thread and hands out the surfaces afterwards. The order is
 * add, start, wait, take: add is ignored once started, and take gives null until wait has set
 * done_. jobs_ has no lock; the join in wait is what lets the caller read the surfaces.
 */
#include "engine/render/TextBatch.h"

#include "engine/render/FontLibrary.h"

namespace eng {

TextBatch::TextBatch(FontLibrary& fonts) : fonts_(fonts) {}

TextBatch::~TextBatch() {
    // The worker writes into jobs_, so it must have ended before the surfaces are freed.
    wait();
    for (Job& j : jobs_)
        if (j.surface) SDL_FreeSurface(j.surface);
}

void TextBatch::add(const TextRequest& text) {
    if (started_ || text.text.empty()) return;
    for (const Job& j : jobs_)
        if (j.matches(text)) return;
    jobs_.push_back(
        {std::string(text.text), text.pixelSize, text.bold, text.wrapWidth, text.align, nullptr});
}

void TextBatch::start() {
    if (started_) return;
    started_ = true;
    if (!jobs_.empty()) thread_ = std::thread([this] { work(); });
}

void TextBatch::wait() {
    if (thread_.joinable()) thread_.join();
    done_ = started_;
}

void TextBatch::work() {
    FontLibrary::Layout layout;
    for (Job& j : jobs_) {
        fonts_.layout(j.text, j.pixelSize, j.bold, j.wrapWidth, layout);
        j.surface = fonts_.render(j.text, layout, j.align);
    }
}

SDL_Surface* TextBatch::take(const TextRequest& text) {
    if (!done_) return nullptr;
    for (Job& j : jobs_)
        if (j.surface && j.matches(text)) {
            SDL_Surface* s = j.surface;
            j.surface = nullptr;
            return s;
        }
    return nullptr;
}

}  // namespace eng
