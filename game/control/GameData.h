#pragma once
// The process's data service: the one GameDataManager in the world, made (and kept across scene
// loads) on first use.
class GameDataManager;

GameDataManager& GameData();
