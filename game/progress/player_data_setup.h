#pragma once
// Start-of-run set-up of the player's storage: data directory, preferences and the data store.
#include <iosfwd>
#include <string>

namespace engine {
class Engine;
class Object;
class Persistence;
}  // namespace engine

namespace game {

class SaveLoadData;

/// Directory name used with the platform's private data directory (SDL_GetPrefPath("", this)).
inline constexpr const char* kAppDataName = "tagfield";

/// Opens the data directory, `dataDir` when not empty (`--data-dir`, created if missing), else the
/// platform's private directory, and adds its engine::Persistence (storage and preferences) to
/// `engine`. Problems go to `err` as one line each, and so do later ones through the services'
/// StorageReport. Returns null when no directory could be opened.
engine::Persistence* OpenPlayerStorage(engine::Engine& engine, const std::string& dataDir, std::ostream& err);

/// Adds the data store and a preferences auto-save to `servicesObject` (the persistent services
/// object). The store loads or creates the record at once.
SaveLoadData& AddPlayerDataStore(engine::Object& servicesObject);

/// Both steps for the program: storage, then a "PlayerServices" object in the persistent scene that
/// carries the store. Call before the first scene load. Returns false (reason on `err`) when the data
/// directory cannot be opened; the caller should then stop with exit status 1.
bool SetUpPlayerData(engine::Engine& engine, const std::string& dataDir, std::ostream& err);

}  // namespace game
