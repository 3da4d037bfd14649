/*
 * Builds the sheet in two passes. The first loads, converts and crops the pictures and finds the
 * tallest scaled height, which sets one row height for the whole grid; the second scales each
 * picture into its cell and draws its caption. The pictures stay in memory between the passes, and
 * one that cannot be read ends the work before a file is written.
 */
#include "PhotoSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

namespace tools {

namespace {

// When this font cannot be opened the sheet is still made, without captions.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kCaptionHeight = 22;

// Lets the unique_ptr free its surface on the early error returns too.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

bool PhotoSheet::write(const std::vector<Photo>& photos, const std::string& outPng,
                       const PhotoSheetOptions& o, std::string* error) {
    if (photos.empty()) {
        if (error) *error = "no pictures";
        return false;
    }
    std::vector<Surface> images;
    int cellHeight = 0;
    for (const Photo& p : photos) {
        SDL_Surface* raw = IMG_Load(p.file.c_str());
        if (!raw) {
            if (error) *error = p.file + ": " + IMG_GetError();
            return false;
        }
        Surface s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
        // A crop needs both sides above zero; otherwise the whole picture is kept.
        if (p.cropW > 0 && p.cropH > 0) {
            Surface part(
                SDL_CreateRGBSurfaceWithFormat(0, p.cropW, p.cropH, 32, SDL_PIXELFORMAT_RGBA32));
            SDL_Rect from{p.cropX, p.cropY, p.cropW, p.cropH};
            // Without blending the pixels are copied with their alpha, not mixed into the new
            // surface.
            SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s.get(), &from, part.get(), nullptr);
            s = std::move(part);
        }
        // Height at the cell's width: a 400x300 picture in a 160 cell gives 300 * 160 / 400 = 120.
        cellHeight = std::max(cellHeight, s->h * o.cellWidth / std::max(1, s->w));
        images.push_back(std::move(s));
    }
    const int columns = std::max(1, std::min<int>(o.columns, static_cast<int>(photos.size())));
    // Rounds up: 23 pictures in 10 columns give (23 + 9) / 10 = 3 rows.
    const int rows = (static_cast<int>(photos.size()) + columns - 1) / columns;
    const int rowHeight = cellHeight + kCaptionHeight;
    // One gap leads and one follows each cell: 10 columns of 160 with gap 6 are 6 + 10 * 166 =
    // 1666 wide.
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, o.gap + columns * (o.cellWidth + o.gap),
                                                 o.gap + rows * (rowHeight + o.gap), 32,
                                                 SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(sheet.get(), nullptr,
                 SDL_MapRGB(sheet->format, (o.background >> 16) & 0xff, (o.background >> 8) & 0xff,
                            o.background & 0xff));
    TTF_Font* font = (TTF_WasInit() || TTF_Init() == 0) ? TTF_OpenFont(kFont, 13) : nullptr;
    for (size_t i = 0; i < images.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int x = o.gap + col * (o.cellWidth + o.gap), y = o.gap + row * (rowHeight + o.gap);
        SDL_Surface* img = images[i].get();
        // Same formula as in the first pass, so no picture is taller than cellHeight; shorter ones
        // sit at the cell's top.
        SDL_Rect to{x, y, o.cellWidth, img->h * o.cellWidth / std::max(1, img->w)};
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(img, nullptr, sheet.get(), &to);
        if (!font || photos[i].caption.empty()) continue;
        Surface text(TTF_RenderUTF8_Blended(font, photos[i].caption.c_str(), {235, 235, 235, 255}));
        if (!text) continue;
        // Centred under the cell; a caption wider than the cell starts at its left edge and runs
        // over to the right.
        SDL_Rect at{x + std::max(0, (o.cellWidth - text->w) / 2), y + cellHeight + 3, text->w,
                    text->h};
        SDL_BlitSurface(text.get(), nullptr, sheet.get(), &at);
    }
    if (font) TTF_CloseFont(font);
    if (IMG_SavePNG(sheet.get(), outPng.c_str()) != 0) {
        if (error) *error = outPng + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace tools
