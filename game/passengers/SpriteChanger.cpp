#include "game/passengers/SpriteChanger.h"

void SpriteChanger::ChangeSprite() {}
