#pragma once
// What a render device sent to SDL over a frame, in order: texture copies (with their rotation),
// triangles, clips. Benchmarks write it out to replay the same work in a bare SDL program.
#include <SDL.h>

#include <vector>

#include "engine/render/RenderDevice.h"

namespace eng {

struct CopyLog {
    struct Step {
        enum Kind : char { Copy = 'C', Triangles = 'G', Clip = 'K', NoClip = 'N' } kind = Copy;
        int texture = -1;  // into textures; -1: none (plain triangles)
        SDL_Rect src{};    // Copy: the texture's part; Clip: the clip
        SDL_FRect dst{};
        double angle = 0;
        SDL_FPoint centre{};
        int flip = 0;
        Rgba8 tint;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    Rgba8 clear;
    std::vector<SDL_Point> textures;  // sizes, by first use
    std::vector<const SDL_Texture*> textureKeys;
    std::vector<Step> steps;
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    int textureId(const SDL_Texture* t, int w, int h) {
        if (!t) return -1;
        for (size_t i = 0; i < textureKeys.size(); ++i)
            if (textureKeys[i] == t) return static_cast<int>(i);
        textureKeys.push_back(t);
        textures.push_back({w, h});
        return static_cast<int>(textures.size() - 1);
    }
    void clearAll() {
        textures.clear();
        textureKeys.clear();
        steps.clear();
        vertices.clear();
        indices.clear();
    }
};

}  // namespace eng
