#pragma once
// The three kinds of garage car, each obtained its own way: normal cars by the paid random draw,
// video cars by rewarded videos, VIP cars freely.
enum class GarageKind { Normal, Video, VIP };
