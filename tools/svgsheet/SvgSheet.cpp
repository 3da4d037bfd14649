/*
 * Lays a list of SVG files out as a grid on one SDL surface and saves it as a PNG. Each file gets
 * a cell with a backdrop, the picture centred on it and, when labels are on and the font opens,
 * its name underneath. A picture that fails to load leaves a coloured cell and the run goes on,
 * whereas an empty list, a failed sheet allocation or a failed save returns -1 with a message.
 */
#include "tools/svgsheet/SvgSheet.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "tools/svgsheet/SvgRaster.h"

namespace tools {

namespace {

constexpr int kLabelHeight = 18;
constexpr int kPad = 6;

void fillCell(SDL_Surface* sheet, const SDL_Rect& r, const SheetOptions& o) {
    if (!o.checker) {
        SDL_FillRect(sheet, &r,
                     SDL_MapRGB(sheet->format, (o.background >> 16) & 0xff,
                                (o.background >> 8) & 0xff, o.background & 0xff));
        return;
    }
    const int step = 10;
    for (int y = 0; y < r.h; y += step)
        for (int x = 0; x < r.w; x += step) {
            bool dark = ((x / step) + (y / step)) % 2 != 0;
            Uint8 v = dark ? 200 : 235;
            // Squares at the right and bottom edges are cut to fit: an area 168 wide ends in a
            // square 8 wide, so nothing spills into the gap between cells.
            SDL_Rect q{r.x + x, r.y + y, std::min(step, r.w - x), std::min(step, r.h - y)};
            SDL_FillRect(sheet, &q, SDL_MapRGB(sheet->format, v, v, v));
        }
}

}  // namespace

int SvgSheet::write(const std::vector<std::string>& files, const std::string& root,
                    const std::string& outPng, const SheetOptions& o, std::string* error) {
    if (files.empty()) {
        if (error) *error = "no SVG files";
        return -1;
    }
    // Fewer files than columns narrow the sheet, and the floor of 1 keeps the divisions by cols
    // valid.
    const int cols = std::max(1, std::min<int>(o.columns, static_cast<int>(files.size())));
    // Rounds up so a partly filled last row still gets space: 17 files in 8 columns give (17 + 7)
    // / 8 = 3 rows.
    const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
    const int cellW = o.cell + 2 * kPad;
    const int cellH = o.cell + 2 * kPad + (o.labels ? kLabelHeight : 0);
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, cols * cellW, rows * cellH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        if (error) *error = SDL_GetError();
        return -1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 40, 44));

    TTF_Font* font = nullptr;
    // If the font can't be opened, font stays null and the sheet is saved without names, though
    // cellH still includes the label strip.
    if (o.labels && (TTF_WasInit() || TTF_Init() == 0))
        font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);

    int drawn = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const int cx = static_cast<int>(i % cols) * cellW;
        const int cy = static_cast<int>(i / cols) * cellH;
        // The 2 pixel inset on each side lets the dark sheet colour show as a 4 pixel line between
        // neighbouring cells.
        SDL_Rect area{cx + 2, cy + 2, cellW - 4, o.cell + 2 * kPad - 4};
        fillCell(sheet, area, o);
        SDL_Surface* pic = SvgRaster::load(files[i], o.cell, o.cell);
        if (pic) {
            SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
            // Centres the picture in its square: with a cell of 160, one of 160x80 starts 6 + 40 =
            // 46 pixels below the cell top.
            SDL_Rect dst{cx + kPad + (o.cell - pic->w) / 2, cy + kPad + (o.cell - pic->h) / 2,
                         pic->w, pic->h};
            SDL_BlitSurface(pic, nullptr, sheet, &dst);
            SDL_FreeSurface(pic);
            ++drawn;
        } else {
            // Magenta marks a file that did not load; it is not counted in drawn.
            SDL_FillRect(sheet, &area, SDL_MapRGB(sheet->format, 255, 0, 255));
        }
        if (font) {
            std::string name = std::filesystem::relative(files[i], root).string();
            if (name.size() > 4 && name.ends_with(".svg")) name.resize(name.size() - 4);
            // Cuts from the front until the name fits, since the end of the path tells the
            // pictures apart better than shared folders.
            while (name.size() > 4) {
                int w = 0, h = 0;
                TTF_SizeUTF8(font, name.c_str(), &w, &h);
                if (w <= cellW - 4) break;
                name.erase(0, 1);
            }
            SDL_Surface* text = TTF_RenderUTF8_Blended(font, name.c_str(), {230, 230, 230, 255});
            if (text) {
                SDL_Rect dst{cx + 2, cy + o.cell + 2 * kPad + 1, text->w, text->h};
                SDL_BlitSurface(text, nullptr, sheet, &dst);
                SDL_FreeSurface(text);
            }
        }
    }
    if (font) TTF_CloseFont(font);
    int rc = IMG_SavePNG(sheet, outPng.c_str());
    SDL_FreeSurface(sheet);
    if (rc != 0) {
        if (error) *error = SDL_GetError();
        return -1;
    }
    return drawn;
}

}  // namespace tools
